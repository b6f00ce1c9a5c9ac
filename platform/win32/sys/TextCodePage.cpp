#include "sys/TextCodePage.h"

#include <windows.h>

namespace sys {

int TextCodePage() {
    return static_cast<int>(GetACP());
}

} // namespace sys
