// Modifier key state on Linux: the toolkit port says what the current event carried.
#include "sys/Keyboard.h"

namespace sys {

namespace {

std::function<bool()>& Source() {
    static std::function<bool()> source;
    return source;
}

} // namespace

bool CtrlKeyDown() {
    return Source() ? Source()() : false;
}

void SetCtrlKeyStateSource(std::function<bool()> source) {
    Source() = std::move(source);
}

} // namespace sys
