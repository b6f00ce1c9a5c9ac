// Modifier key state on Windows: the thread's key state at the current message.
#include "sys/Keyboard.h"

#include <windows.h>

namespace sys {

bool SystemCtrlKeyDown() {
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

} // namespace sys
