/*
 * Turns system colours into RGB by the index in their low byte.
 */
#include "ui/Colors.h"

#include "sys/SystemColors.h"

namespace ui {

std::uint32_t ColorToRGB(TColor color) {
    if (color & clSystemColor)
        return sys::SystemColor(static_cast<int>(color & 0xFF));
    return color;
}

} // namespace ui
