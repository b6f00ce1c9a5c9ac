#pragma once
// The colours of the system's colour scheme, by the Windows colour index
// (COLOR_SCROLLBAR = 0 ... COLOR_MENUBAR = 30).
#include <cstdint>

namespace sys {

// The RGB value (0x00BBGGRR) of the scheme colour with this index; 0 for an
// index the system does not know.
std::uint32_t SystemColor(int index);

} // namespace sys
