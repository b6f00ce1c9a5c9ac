#pragma once
// Conversion between the program's byte strings (the system's ANSI code page;
// UTF-8 on Linux) and the wide text of the browser boundary.
#include <string>

namespace sys {

std::wstring AnsiToWide(const std::string& text);
std::string WideToAnsi(const std::wstring& text);

} // namespace sys
