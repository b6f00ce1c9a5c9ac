/*
 * Checks how colour text becomes a colour value and how system colours become plain ones. A table
 * of names with their values drives the name lookup in several letter cases and supplies the
 * system colours for the last test. A second table mixes names, numbers and malformed text, and
 * compares the variant that returns false with the one that throws.
 */
#include "ui/Colors.h"
#include "format/Convert.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

// Plain values are 0x00BBGGRR, so clRed is 0x000000FF and clBlue 0x00FF0000. A set top bit marks a
// system colour whose index is in the low byte, as in 0x8000000F for clBtnFace.
struct NamedColor {
    const char* name;
    ui::TColor value;
};

// The colour names an eBook may use, with their values.
const NamedColor kNames[] = {
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", 0x8000000A},
    {"clActiveCaption", 0x80000002},
    {"clAppWorkSpace", 0x8000000C},
    {"clBackground", 0x80000001},
    {"clBtnFace", 0x8000000F},
    {"clBtnHighlight", 0x80000014},
    {"clBtnShadow", 0x80000010},
    {"clBtnText", 0x80000012},
    {"clCaptionText", 0x80000009},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", 0x8000001B},
    {"clGradientInactiveCaption", 0x8000001C},
    {"clGrayText", 0x80000011},
    {"clHighlight", 0x8000000D},
    {"clHighlightText", 0x8000000E},
    {"clHotLight", 0x8000001A},
    {"clInactiveBorder", 0x8000000B},
    {"clInactiveCaption", 0x80000003},
    {"clInactiveCaptionText", 0x80000013},
    {"clInfoBk", 0x80000018},
    {"clInfoText", 0x80000017},
    {"clMenu", 0x80000004},
    {"clMenuBar", 0x8000001E},
    {"clMenuHighlight", 0x8000001D},
    {"clMenuText", 0x80000007},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0x80000000},
    {"cl3DDkShadow", 0x80000015},
    {"cl3DLight", 0x80000016},
    {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006},
    {"clWindowText", 0x80000008},
};
// Stops the build when a row is lost or added without this count being changed too.
static_assert(std::size(kNames) == 52);

// Works on its own copy of the text. The cast matters because tolower and toupper are undefined
// for negative values other than EOF.
std::string Cased(std::string text, int (*change)(int)) {
    for (char& c : text)
        c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return text;
}

TEST(StringToColor, KnowsEveryNameInAnyLetterCase) {
    for (const NamedColor& named : kNames) {
        for (const std::string& name : {std::string(named.name), Cased(named.name, ::tolower),
                                        Cased(named.name, ::toupper)}) {
            // A value that no name has, so a lookup that returns true without storing a colour is
            // noticed.
            ui::TColor color = 0x12345678;
            EXPECT_TRUE(ui::IdentToColor(name, color)) << name;
            EXPECT_EQ(color, named.value) << name;
            EXPECT_EQ(ui::StringToColor(name), named.value) << name;
        }
    }
}

struct ColorText {
    const char* text;
    bool valid;
    ui::TColor value;
};

TEST(StringToColor, TakesNamesOrIntegersAndRejectsEverythingElse) {
    // Hexadecimal may start with $, 0x or x, but the # of HTML colours is refused. -1 wraps to
    // 0xFFFFFFFF, while $1FFFFFFFF needs 33 bits and is an error. Names must match whole, so
    // "clRedd" and "red" both fail.
    const ColorText cases[] = {
        {"clred", true, 0x000000FF},
        {"$FF0000", true, 0x00FF0000},
        {"0x0000ff", true, 0x000000FF},
        {"x8000000F", true, 0x8000000F},
        {"255", true, 0x000000FF},
        {"-1", true, 0xFFFFFFFF},
        {"#336699", false, 0},
        {"#FF0000", false, 0},
        {"red", false, 0},
        {"clRedd", false, 0},
        {"cl Red", false, 0},
        {"", false, 0},
        {"$1FFFFFFFF", false, 0},
    };
    for (const ColorText& c : cases) {
        ui::TColor color = 0x12345678;
        EXPECT_EQ(ui::TryStringToColor(c.text, color), c.valid) << c.text;
        // A failed conversion must leave the caller's variable as it was.
        EXPECT_EQ(color, c.valid ? c.value : 0x12345678) << c.text;
        if (c.valid) {
            EXPECT_EQ(ui::StringToColor(c.text), c.value) << c.text;
            continue;
        }
        try {
            ui::StringToColor(c.text);
            ADD_FAILURE() << "no error for '" << c.text << "'";
        } catch (const format::EConvertError& error) {
            // The message quotes the text as typed and speaks of an integer even for a misspelt
            // name.
            EXPECT_EQ(error.Message(),
                      "'" + std::string(c.text) + "' is not a valid integer value");
        }
    }
    ui::TColor color = 0;
    // Numbers are not names: only the StringToColor functions go on to try them.
    EXPECT_FALSE(ui::IdentToColor("$FF", color));
}

// Values without the top bit pass through unchanged, even 0x7FFFFFFF with every other bit set, and
// so do clNone and clDefault.
TEST(ColorToRGB, ResolvesSystemColoursOnly) {
    for (ui::TColor plain :
         {ui::clRed, ui::clCream, ui::clNone, ui::clDefault, ui::TColor(0x7FFFFFFF)})
        EXPECT_EQ(ui::ColorToRGB(plain), plain);
    for (const NamedColor& named : kNames) {
        if (named.value & 0x80000000) {
            // On Windows the colours depend on the user's scheme, so only the cleared high byte
            // can be checked for every name.
            EXPECT_EQ(ui::ColorToRGB(named.value) & 0xFF000000, 0u) << named.name;
        }
    }
#ifndef _WIN32
    // Without a Windows colour scheme, the classic one stands in.
    EXPECT_EQ(ui::ColorToRGB(ui::clBtnFace), 0x00C8D0D4u);
    EXPECT_EQ(ui::ColorToRGB(ui::clWindow), 0x00FFFFFFu);
    EXPECT_EQ(ui::ColorToRGB(ui::clWindowText), 0x00000000u);
    EXPECT_EQ(ui::ColorToRGB(ui::clInfoBk), 0x00E1FFFFu);
    // In blue, green, red order: red 0A, green 24, blue 6A, a dark blue.
    EXPECT_EQ(ui::ColorToRGB(ui::clHighlight), 0x006A240Au);
    EXPECT_EQ(ui::ColorToRGB(0x800000FF), 0u); // index 255 is not a scheme colour
#endif
}

} // namespace
