// Byte strings and the browser's wide text on Linux: valid UTF-8 becomes its
// code points, and every byte string comes back unchanged.
#include "sys/WideText.h"

#include <gtest/gtest.h>

#ifndef _WIN32

namespace {

TEST(WideTextTest, Utf8BecomesItsCodePoints) {
    EXPECT_EQ(sys::AnsiToWide("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"),
              std::wstring(L"caf\u00E9 \u20AC \U0001F600"));
    EXPECT_EQ(sys::WideToAnsi(L"caf\u00E9 \u20AC \U0001F600"),
              "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
}

TEST(WideTextTest, EveryByteStringSurvivesTheRoundTrip) {
    const std::string cases[] = {
        "/tmp/caf\xE9/TMP1-2/", // a Latin-1 letter in a folder name
        "\xC3",                 // a sequence cut short
        "\xC3(",                // a lead byte without its follower
        "\xC0\x80",             // overlong form of NUL
        "\xE0\x80\xAF",         // overlong "/"
        "\xED\xB2\x80",         // a surrogate's encoding
        "\xF4\x90\x80\x80",     // beyond U+10FFFF
        "\xFF\xFE\x80\xBF",     // bytes that start nothing
        std::string("a\0b", 3), // NUL inside
        "plain ascii",
    };
    for (const std::string& bytes : cases) {
        const std::wstring wide = sys::AnsiToWide(bytes);
        EXPECT_EQ(sys::WideToAnsi(wide), bytes) << bytes;
    }
    // Escaped bytes are distinct from the letters they would stand for in Latin-1.
    EXPECT_NE(sys::AnsiToWide("\xE9"), sys::AnsiToWide("\xC3\xA9"));
}

} // namespace

#endif
