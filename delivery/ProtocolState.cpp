// The program-wide values of page delivery, shared by every platform.
#include "delivery/PageProtocol.h"

std::wstring PageBase;
std::uint8_t ProtocolMode = 0;
