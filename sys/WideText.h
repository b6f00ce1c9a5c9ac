#pragma once
// Conversion between the program's byte strings and wide text.
//
// Two kinds of byte strings meet here:
// - Texts of the book (settings, entry names, page names, messages) are in
//   the system's ANSI code page on Windows, UTF-8 on Linux. They become wide
//   text at the browser boundary (AnsiToWide, WideToAnsi).
// - Paths (the program's own file and folder, the temporary folder, the
//   extraction folder, the command line) are UTF-8 on every system, so that a
//   folder or file name outside the ANSI code page survives. Windows' sys/
//   functions convert them to UTF-16 for the system's wide functions.
#include <string>

namespace sys {

std::wstring AnsiToWide(const std::string& text);
std::string WideToAnsi(const std::wstring& text);

// Text in UTF-8 whatever the system (the text search's titles) as wide text.
std::wstring Utf8ToWide(const std::string& text);

std::wstring PathToWide(const std::string& path);
std::string WideToPath(const std::wstring& path);

// A text of the book (an entry name) as part of a path.
std::string TextToPath(const std::string& text);

} // namespace sys
