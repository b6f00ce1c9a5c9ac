/*
 * Reads decimal and hexadecimal integers from text into 32-bit values. TryStrToInt does the
 * parsing in one pass over blanks, sign, prefix and digits; the other two call it and turn a
 * failure into an exception or a default.
 */
#include "format/Convert.h"

#include "sys/Text.h"
#include "sys/WideText.h"

#include <cstdint>

namespace format {

namespace {

// Length of the hexadecimal prefix at position i, or 0 when there is none.
std::size_t HexPrefixLength(const std::string& text, std::size_t i) {
    // A leading "0" is not a prefix by itself: "0x1F" is caught by the second test, while "01"
    // returns 0 and stays decimal.
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X'))
        return 1;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        return 2;
    return 0;
}

} // namespace

bool TryStrToInt(const std::string& text, int& value) {
    std::size_t i = 0;
    // Only spaces are skipped, and only in front; a trailing space fails later as a non-digit.
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    const std::size_t prefix = HexPrefixLength(text, i);
    const bool hex = prefix > 0;
    i += prefix;
    if (i == text.size())
        return false; // no digits at all: "", "-", "$", "0x"

    // Decimal allows 2^31 only with a minus sign; hexadecimal allows 32 bits.
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit =
            hex ? HexDigitValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        // Checking after each digit keeps magnitude below 2^36 at its highest, so even a very long
        // digit string cannot overflow the 64 bits.
        if (magnitude > limit)
            return false;
    }

    // Two's complement wrap-around: "$FFFFFFFF" and "-$1" are both -1.
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative)
        bits = 0u - bits;
    value = static_cast<int>(bits);
    return true;
}

int StrToInt(const std::string& text) {
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + sys::TextToPath(text) + "' is not a valid integer value");
    return value;
}

int StrToIntDef(const std::string& text, int defaultValue) {
    int value = defaultValue;
    return TryStrToInt(text, value) ? value : defaultValue;
}

} // namespace format
