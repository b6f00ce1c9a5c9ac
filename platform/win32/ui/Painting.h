#pragma once
// Drawing of the controls that have no system window class of their own:
// panels, flat tool buttons, labels, bevels, pictures and splitters.
#include "platform/win32/ui/Win32Backend.h"
#include "ui/Control.h"

#include <windows.h>

namespace win32ui {

struct PaintState {
    ui::TColor back; // what lies behind a control without its own background
    bool hot = false;
    bool pressed = false;
};

void PaintControl(HDC dc, const RECT& client, ui::TControl& control, const PaintState& state,
                  Win32Backend& backend);

} // namespace win32ui
