/*
 * Reports the system's ANSI code page, and always UTF-8 for input.
 */
#include "sys/TextCodePage.h"

#include <windows.h>

namespace sys {

int TextCodePage() {
    return static_cast<int>(GetACP());
}

int InputTextCodePage() {
    return CP_UTF8;
}

} // namespace sys
