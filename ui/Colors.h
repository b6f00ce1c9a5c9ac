#pragma once
// Colours of the class library: the colour type, names and conversions of
// format/Colors.h, spelled as the class library's own (ui::TColor,
// ui::clBtnFace, ...), and what only a display needs.
#include "format/Colors.h"

#include <cstdint>

namespace ui {

using namespace format::colors;

// The RGB value of a colour: system colours become the system's current
// colour for their index, every other value stays as it is.
std::uint32_t ColorToRGB(TColor color);

} // namespace ui
