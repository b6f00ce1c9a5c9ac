#pragma once
// A font as the program describes it; the backend turns it into a native one.
// "MS Sans Serif" is the classic dialog font: backends map it to the
// platform's normal dialog font of the same size.
#include "ui/Types.h"

#include <string>

namespace ui {

struct TFont {
    std::string name = "MS Sans Serif";
    int size = 8;   // points
    int height = 0; // character height in pixels at 96 dpi; when not 0 it wins over size
    TColor color = clWindowText;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // Character height in pixels at 96 dots per inch (8 points give 11 pixels).
    int PixelHeight() const { return height > 0 ? height : (size * 96 + 36) / 72; }
    bool operator==(const TFont&) const = default;
};

} // namespace ui
