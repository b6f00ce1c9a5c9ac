// Whether the settings' texts are UTF-8: the same on every system; each
// system's WideText.cpp converts by it.
#include "sys/WideText.h"

namespace sys {

namespace {
bool settingsTextUtf8 = false;
} // namespace

void SetSettingsTextUtf8(bool utf8) {
    settingsTextUtf8 = utf8;
}

bool SettingsTextUtf8() {
    return settingsTextUtf8;
}

} // namespace sys
