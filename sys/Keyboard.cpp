// Modifier key state: the source a toolkit port or a test sets, else the
// system's own answer (platform/*/Keyboard.cpp).
#include "sys/Keyboard.h"

namespace sys {

namespace {

std::function<bool()>& Source() {
    static std::function<bool()> source;
    return source;
}

} // namespace

bool CtrlKeyDown() {
    return Source() ? Source()() : SystemCtrlKeyDown();
}

void SetCtrlKeyStateSource(std::function<bool()> source) {
    Source() = std::move(source);
}

} // namespace sys
