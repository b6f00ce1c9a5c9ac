#pragma once
// Enter and Escape in a form, as in a dialog: Enter presses the focused push
// button or else the form's default button, Escape its cancel button.
#include <windows.h>

namespace win32 {

// True when the key went to a button of the form that `msg` is aimed at.
bool PressDialogButton(const MSG& msg);

} // namespace win32
