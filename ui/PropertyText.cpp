/*
 * Converts the text of form definition properties into numbers, enum values, colours, sets and
 * font fields. Most parsers are a fixed name table handed to Lookup, while sets go through
 * ForEachSetItem and numbers through std::from_chars. Matching is exact and case-sensitive, and
 * text that does not fit ends in an exception rather than a default. The parsers keep no state
 * between calls apart from their constant tables.
 */
#include "ui/PropertyText.h"

#include "ui/Colors.h"

#include "sys/Exception.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <utility>

namespace ui {
namespace {

// Being noreturn lets Lookup end with this call instead of a return value.
[[noreturn]] void Invalid(std::string_view text) {
    throw Exception("Invalid property value: " + std::string(text));
}

// The table size N is deduced from the array, so a new name needs no other change than its table
// row.
template <class T, std::size_t N>
T Lookup(std::string_view text, const std::pair<std::string_view, T> (&names)[N]) {
    for (const auto& [name, value] : names)
        if (name == text)
            return value;
    Invalid(text);
}

// Splits "[a,b]" into its items and calls `each` with every item.
template <class F> void ForEachSetItem(std::string_view text, F each) {
    // The length is tested first because front() and back() need non-empty text. "[]" passes and
    // yields no items.
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        Invalid(text);
    std::string_view items = text.substr(1, text.size() - 2);
    while (!items.empty()) {
        std::size_t comma = items.find(',');
        // Without a further comma the count is npos, which takes the rest of the text.
        std::string_view item = items.substr(0, comma);
        // Spaces around an item are dropped, so "[fsBold, fsItalic]" works. An empty item, as in
        // "[a,,b]", is still passed on, but a trailing comma adds none.
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        each(item);
        // Needed to end the loop: npos + 1 wraps to 0, so nothing would be removed and the last
        // item would repeat forever.
        if (comma == std::string_view::npos)
            break;
        items.remove_prefix(comma + 1);
    }
}

} // namespace

int ParseInt(std::string_view text) {
    int value = 0;
    int base = 10;
    std::string_view digits = text;
    // "$1F" is read in base 16 as 31, while "31" is read in base 10.
    if (!digits.empty() && digits.front() == '$') {
        base = 16;
        digits.remove_prefix(1);
    }
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The end check rejects trailing characters such as in "12px". The other tests catch empty
    // text, a lone "$" and values that do not fit an int. A leading minus is accepted; a plus or a
    // space is not.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        Invalid(text);
    return value;
}

bool ParseBool(std::string_view text) {
    static const std::pair<std::string_view, bool> names[] = {{"True", true}, {"False", false}};
    return Lookup(text, names);
}

TColor ParseColor(std::string_view text) {
    TColor color = 0;
    // Text starting with "cl" must be a known colour name; it is not tried as a number afterwards.
    if (text.starts_with("cl")) {
        if (!IdentToColor(std::string(text), color))
            Invalid(text);
        return color;
    }
    if (text.starts_with("$")) {
        // Parsed as unsigned because eight hex digits can exceed an int: "$FF00FF00" is
        // 4278255360, which ParseInt would refuse. "$00FF00" gives 65280.
        unsigned value = 0;
        auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
        if (text.size() < 2 || error != std::errc() || end != text.data() + text.size())
            Invalid(text);
        return static_cast<TColor>(value);
    }
    // Hexadecimal text was handled above, so only decimal numbers get through here, negative ones
    // included.
    return ParseInt(text);
}

TAlign ParseAlign(std::string_view text) {
    static const std::pair<std::string_view, TAlign> names[] = {
        {"alNone", TAlign::alNone}, {"alTop", TAlign::alTop},     {"alBottom", TAlign::alBottom},
        {"alLeft", TAlign::alLeft}, {"alRight", TAlign::alRight}, {"alClient", TAlign::alClient},
    };
    return Lookup(text, names);
}

TCursor ParseCursor(std::string_view text) {
    static const std::pair<std::string_view, TCursor> names[] = {
        {"crDefault", TCursor::crDefault},     {"crArrow", TCursor::crArrow},
        {"crHourGlass", TCursor::crHourGlass}, {"crHandPoint", TCursor::crHandPoint},
        {"crHSplit", TCursor::crHSplit},       {"crVSplit", TCursor::crVSplit},
        {"crIBeam", TCursor::crIBeam},
    };
    return Lookup(text, names);
}

// Alignment of text within a control, as TLabel and TMemo use it. The "ta" names are separate from
// the "al" names of ParseAlign, which place the control itself.
TAlignment ParseAlignment(std::string_view text) {
    static const std::pair<std::string_view, TAlignment> names[] = {
        {"taLeftJustify", TAlignment::taLeftJustify},
        {"taRightJustify", TAlignment::taRightJustify},
        {"taCenter", TAlignment::taCenter},
    };
    return Lookup(text, names);
}

TScrollStyle ParseScrollStyle(std::string_view text) {
    static const std::pair<std::string_view, TScrollStyle> names[] = {
        {"ssNone", TScrollStyle::ssNone},
        {"ssHorizontal", TScrollStyle::ssHorizontal},
        {"ssVertical", TScrollStyle::ssVertical},
        {"ssBoth", TScrollStyle::ssBoth},
    };
    return Lookup(text, names);
}

// TMemo reads its BorderStyle through this table too, so it accepts all four names but keeps only
// whether the value is bsNone.
TFormBorderStyle ParseFormBorderStyle(std::string_view text) {
    static const std::pair<std::string_view, TFormBorderStyle> names[] = {
        {"bsNone", TFormBorderStyle::bsNone},
        {"bsSingle", TFormBorderStyle::bsSingle},
        {"bsSizeable", TFormBorderStyle::bsSizeable},
        {"bsDialog", TFormBorderStyle::bsDialog},
    };
    return Lookup(text, names);
}

TBorderIcons ParseBorderIcons(std::string_view text) {
    // Starts with no icons, so the text lists exactly those wanted: "[biSystemMenu,biMinimize]"
    // leaves maximize false and "[]" leaves all three false.
    TBorderIcons icons{false, false, false};
    ForEachSetItem(text, [&](std::string_view item) {
        if (item == "biSystemMenu")
            icons.systemMenu = true;
        else if (item == "biMinimize")
            icons.minimize = true;
        else if (item == "biMaximize")
            icons.maximize = true;
        else
            Invalid(item);
    });
    return icons;
}

TPosition ParsePosition(std::string_view text) {
    static const std::pair<std::string_view, TPosition> names[] = {
        {"poDesigned", TPosition::poDesigned},
        {"poDefault", TPosition::poDefault},
        {"poScreenCenter", TPosition::poScreenCenter},
        {"poMainFormCenter", TPosition::poMainFormCenter},
    };
    return Lookup(text, names);
}

TWindowState ParseWindowState(std::string_view text) {
    static const std::pair<std::string_view, TWindowState> names[] = {
        {"wsNormal", TWindowState::wsNormal},
        {"wsMinimized", TWindowState::wsMinimized},
        {"wsMaximized", TWindowState::wsMaximized},
    };
    return Lookup(text, names);
}

TFormStyle ParseFormStyle(std::string_view text) {
    static const std::pair<std::string_view, TFormStyle> names[] = {
        {"fsNormal", TFormStyle::fsNormal},
        {"fsStayOnTop", TFormStyle::fsStayOnTop},
    };
    return Lookup(text, names);
}

TPanelBevel ParsePanelBevel(std::string_view text) {
    static const std::pair<std::string_view, TPanelBevel> names[] = {
        {"bvNone", TPanelBevel::bvNone},
        {"bvLowered", TPanelBevel::bvLowered},
        {"bvRaised", TPanelBevel::bvRaised},
    };
    return Lookup(text, names);
}

// The "bs" prefix is shared with the form border and bevel style tables, but no name occurs in two
// of them. Using the wrong parser therefore throws instead of giving a wrong value.
TBevelShape ParseBevelShape(std::string_view text) {
    static const std::pair<std::string_view, TBevelShape> names[] = {
        {"bsBox", TBevelShape::bsBox},           {"bsFrame", TBevelShape::bsFrame},
        {"bsTopLine", TBevelShape::bsTopLine},   {"bsBottomLine", TBevelShape::bsBottomLine},
        {"bsLeftLine", TBevelShape::bsLeftLine}, {"bsRightLine", TBevelShape::bsRightLine},
    };
    return Lookup(text, names);
}

TBevelStyle ParseBevelStyle(std::string_view text) {
    static const std::pair<std::string_view, TBevelStyle> names[] = {
        {"bsLowered", TBevelStyle::bsLowered},
        {"bsRaised", TBevelStyle::bsRaised},
    };
    return Lookup(text, names);
}

void ApplyFontProperty(TFont& font, std::string_view field, std::string_view value) {
    if (field == "Name") {
        font.name = std::string(value);
    } else if (field == "Size") {
        font.size = ParseInt(value);
        // Size clears a height set earlier, whereas Height leaves the size alone, so the order of
        // the two properties matters.
        font.height = 0;
    } else if (field == "Height") {
        // The sign is dropped: "-11" and "11" both give a height of 11.
        font.height = std::abs(ParseInt(value)); // definitions may write it negative
    } else if (field == "Color") {
        font.color = ParseColor(value);
    } else if (field == "Style") {
        // The set replaces the old style rather than adding to it: "[fsBold]" applied to an italic
        // font leaves it bold only, and "[]" makes it plain.
        font.bold = font.italic = font.underline = false;
        ForEachSetItem(value, [&](std::string_view item) {
            if (item == "fsBold")
                font.bold = true;
            else if (item == "fsItalic")
                font.italic = true;
            else if (item == "fsUnderline")
                font.underline = true;
            else
                Invalid(item);
        });
    } else {
        throw Exception("Property Font." + std::string(field) + " does not exist");
    }
}

} // namespace ui
