#pragma once
// A key or wheel message as the class library names it (ui::TKeyStroke).
#include "ui/Types.h"

#include <windows.h>

namespace win32 {

// kNone for every message that is not the press of a key the library
// names, or a turn of the wheel.
ui::TKeyStroke KeyStrokeOf(const MSG& message);

} // namespace win32
