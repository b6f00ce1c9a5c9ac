#pragma once
// Property values as form definitions write them ("True", "alTop",
// "clBtnFace", "$00FF00", "crHandPoint", ...). Each parser throws
// Exception "Invalid property value: <text>" for text it does not know.
#include "ui/Font.h"
#include "ui/Types.h"

#include <string_view>

namespace ui {

int ParseInt(std::string_view text);
bool ParseBool(std::string_view text);
// A colour constant name (clBtnFace, clRed, ...), a decimal number or a
// hexadecimal one after "$".
TColor ParseColor(std::string_view text);
TAlign ParseAlign(std::string_view text);
TCursor ParseCursor(std::string_view text);
TAlignment ParseAlignment(std::string_view text);
TScrollStyle ParseScrollStyle(std::string_view text);
TFormBorderStyle ParseFormBorderStyle(std::string_view text);
// A set such as "[biSystemMenu,biMinimize]".
TBorderIcons ParseBorderIcons(std::string_view text);
TPosition ParsePosition(std::string_view text);
TWindowState ParseWindowState(std::string_view text);
TFormStyle ParseFormStyle(std::string_view text);
TPanelBevel ParsePanelBevel(std::string_view text);
TBevelShape ParseBevelShape(std::string_view text);
TBevelStyle ParseBevelStyle(std::string_view text);
// Sets one font field: Name, Size, Height (pixels), Color, Style
// ("[fsBold,fsUnderline]").
void ApplyFontProperty(TFont& font, std::string_view field, std::string_view value);

} // namespace ui
