/*
 * Translates colour names to 32-bit colour values and reads colour texts that hold either a name
 * or an integer. Both text readers try the name table first and fall back to the integer notation
 * of format/Convert.h; they differ in reporting failure, one by returning false, the other by
 * letting EConvertError through. The constant table is the single source for lookups and for the
 * list of names.
 */
#include "format/Colors.h"

#include "format/Convert.h"
#include "sys/Text.h"

#include <iterator>

namespace format::colors {

namespace {

struct ColorName {
    const char* name;
    TColor color;
};

// The row order is what ColorNames returns. Lookup takes the first match without regard to letter
// case, so a second row with the same name would never be reached.
constexpr ColorName kColorNames[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clActiveBorder", clActiveBorder},
    {"clActiveCaption", clActiveCaption},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clBackground", clBackground},
    {"clBtnFace", clBtnFace},
    {"clBtnHighlight", clBtnHighlight},
    {"clBtnShadow", clBtnShadow},
    {"clBtnText", clBtnText},
    {"clCaptionText", clCaptionText},
    {"clDefault", clDefault},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clGrayText", clGrayText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clHotLight", clHotLight},
    {"clInactiveBorder", clInactiveBorder},
    {"clInactiveCaption", clInactiveCaption},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clInfoBk", clInfoBk},
    {"clInfoText", clInfoText},
    {"clMenu", clMenu},
    {"clMenuBar", clMenuBar},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuText", clMenuText},
    {"clNone", clNone},
    {"clScrollBar", clScrollBar},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clWindowText", clWindowText},
};
// Stops the build when a row is added or lost without the count being changed on purpose.
static_assert(std::size(kColorNames) == 52);

} // namespace

std::vector<std::string> ColorNames() {
    std::vector<std::string> names;
    for (const ColorName& entry : kColorNames)
        names.push_back(entry.name);
    return names;
}

// Scans the table from the top and writes color only on a match, so a caller's value survives a
// miss.
bool IdentToColor(const std::string& ident, TColor& color) {
    const std::string wanted = LowerCaseAscii(ident);
    for (const ColorName& entry : kColorNames) {
        if (LowerCaseAscii(entry.name) == wanted) {
            color = entry.color;
            return true;
        }
    }
    return false;
}

bool TryStringToColor(const std::string& text, TColor& color) {
    if (IdentToColor(text, color))
        return true;
    int value = 0;
    if (!TryStrToInt(text, value))
        return false;
    // The cast restores the bit pattern: "$80000005" is read as a negative int and comes back as
    // 0x80000005, which is clWindow. Likewise "255" gives clRed.
    color = static_cast<TColor>(value);
    return true;
}

TColor StringToColor(const std::string& text) {
    TColor color = 0;
    // A misspelt name such as "clRedd" fails here and then in StrToInt, whose exception carries
    // the text.
    if (!IdentToColor(text, color))
        color = static_cast<TColor>(StrToInt(text));
    return color;
}

} // namespace format::colors
