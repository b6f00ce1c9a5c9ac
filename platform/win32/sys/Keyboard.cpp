// Modifier key state on Windows: the thread's key state at the current message.
#include "sys/Keyboard.h"

#include <windows.h>

namespace sys {

namespace {

std::function<bool()>& Source() {
    static std::function<bool()> source;
    return source;
}

} // namespace

bool CtrlKeyDown() {
    if (Source())
        return Source()();
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

void SetCtrlKeyStateSource(std::function<bool()> source) {
    Source() = std::move(source);
}

} // namespace sys
