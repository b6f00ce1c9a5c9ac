/*
 * Returns the system colour for a GetSysColor index, as 0x00BBGGRR.
 */
#include "sys/SystemColors.h"

#include <windows.h>

namespace sys {

std::uint32_t SystemColor(int index) {
    return GetSysColor(index);
}

} // namespace sys
