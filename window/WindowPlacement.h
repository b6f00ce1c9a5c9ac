#pragma once
// Where a resizable book's window was left: its normal (restored) bounds and
// whether it was maximised, kept per book and used at the next start.
#include "ui/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace reader {

struct WindowPlacement {
    ui::TRect bounds; // outer bounds in the normal state, screen coordinates
    bool maximised = false;
    bool operator==(const WindowPlacement&) const = default;
};

// Stored as "left top width height maximised" (maximised 0 or 1). A text
// that is not exactly that, or a size below kSmallestWindow, gives nothing.
std::optional<WindowPlacement> PlacementFromText(const std::string& text);
std::string PlacementText(const WindowPlacement& placement);

inline constexpr int kSmallestWindow = 100;

// The bounds moved, and if need be shrunk, into the work area nearest to
// them: the one they overlap most, else the one closest to their centre. A
// monitor that is gone must not leave the window where nobody sees it.
// Without work areas the bounds stay as they are.
ui::TRect KeptOnScreen(const ui::TRect& bounds, const std::vector<ui::TRect>& workAreas);

} // namespace reader
