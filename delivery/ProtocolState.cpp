// The program-wide values of page delivery, shared by every platform.
#include "delivery/eProtocol.h"

std::wstring PageBase;
std::uint8_t ProtocolMode = 0;
