#pragma once
// The state of the keyboard's modifier keys as the current input message saw it.
#include <functional>

namespace sys {

// True when the Ctrl key was held down at the time of the keyboard message
// being handled. Windows asks the thread's key state (GetKeyState); other
// systems have no such query and answer through the source below.
bool CtrlKeyDown();

// Replaces how CtrlKeyDown finds its answer; an empty function restores the
// system's own way. A port whose toolkit carries modifiers in its events (GTK)
// sets a source that reads the event being handled; tests set a fixed answer.
void SetCtrlKeyStateSource(std::function<bool()> source);

// The system's own answer, used when no source is set; one per system
// (platform/win32/sys/Keyboard.cpp, platform/posix/Keyboard.cpp).
bool SystemCtrlKeyDown();

} // namespace sys
