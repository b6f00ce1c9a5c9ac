/*
 * Checks which texts convert to an integer and what each conversion does with a text it refuses.
 * One table drives both non-throwing conversions: a row pairs a text with its value, or with
 * nullopt when the text must be refused, so a single row covers success and fallback alike. The
 * second test takes the throwing conversion and compares the whole error message.
 */
#include "format/Convert.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

struct IntCase {
    const char* text;
    std::optional<int> value; // nullopt: not an integer
};

TEST(StrToInt, AcceptsDecimalAndHexNotations) {
    // Hex digits may fill all 32 bits, so $FFFFFFFF is -1, while decimal 2147483648 is one past
    // INT_MAX and refused. Leading zeros do not count towards the width: $000000001 is 1.
    const IntCase cases[] = {
        {"0", 0},
        {"7", 7},
        {" 7", 7},
        {"   42", 42},
        {"+5", 5},
        {"-0", 0},
        {"-12", -12},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"$300", 768},
        {"x300", 768},
        {"X300", 768},
        {"0x300", 768},
        {"0X300", 768},
        {"$ff", 255},
        {"$aBcD", 0xABCD},
        {"-$10", -16},
        {"+0x10", 16},
        {"$7FFFFFFF", INT_MAX},
        {"$FFFFFFFF", -1},
        {"$80000010", static_cast<int>(0x80000010u)},
        {"$000000001", 1},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"x", std::nullopt},
        {"0x", std::nullopt},
        {"-$", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$100000000", std::nullopt},
        {"300abc", std::nullopt},
        {"7 ", std::nullopt},
        {"1 2", std::nullopt},
        {"\t7", std::nullopt},
        {"- 5", std::nullopt},
        {"+-5", std::nullopt},
        {"$ 5", std::nullopt},
        {"0x-5", std::nullopt},
        {"$G", std::nullopt},
        {"0b101", std::nullopt},
        {"#FF0000", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"true", std::nullopt},
    };
    for (const IntCase& c : cases) {
        // No row has the value 12345, so finding it afterwards proves that a refused text such as
        // "300abc" left the output untouched.
        int value = 12345;
        const bool ok = format::TryStrToInt(c.text, value);
        EXPECT_EQ(ok, c.value.has_value()) << "'" << c.text << "'";
        EXPECT_EQ(value, c.value.value_or(12345)) << "'" << c.text << "'";
        EXPECT_EQ(format::StrToIntDef(c.text, -99), c.value.value_or(-99)) << "'" << c.text << "'";
    }
}

TEST(StrToInt, RaisesTheConversionErrorWithTheText) {
    EXPECT_EQ(format::StrToInt(" -0x1F"), -31);
    for (const char* text : {"300abc", "", "$", "#336699", "2147483648"}) {
        try {
            // A call that returns normally reaches the failure line, which records the text and
            // lets the loop go on.
            format::StrToInt(text);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

} // namespace
