// Modifier key state on Linux: the system has no query of its own; the
// toolkit port (platform/gtk/Keyboard.cpp) sets a source that reads its events.
#include "sys/Keyboard.h"

namespace sys {

bool SystemCtrlKeyDown() {
    return false;
}

} // namespace sys
