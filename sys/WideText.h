#pragma once
// Conversion between the program's byte strings and wide text.
//
// Two kinds of byte strings meet here:
// - Texts of the book (settings, entry names, page names, messages) are in
//   the system's ANSI code page on Windows, UTF-8 on Linux. They become wide
//   text at the browser boundary (AnsiToWide, WideToAnsi).
// - The settings' texts (caption, About box, messages, toolbar and search
//   panel texts, the bookmark's key) are those too, unless the book's
//   settings are marked as UTF-8 (books made by ebook-pack): then they are
//   UTF-8 on every system. The windows take them through TextToWide.
// - Paths (the program's own file and folder, the temporary folder, the
//   extraction folder, the command line) are UTF-8 on every system, so that a
//   folder or file name outside the ANSI code page survives. Windows' sys/
//   functions convert them to UTF-16 for the system's wide functions.
#include <string>

namespace sys {

std::wstring AnsiToWide(const std::string& text);
std::string WideToAnsi(const std::wstring& text);

// Text in UTF-8 whatever the system (the text search's titles and query) as
// wide text and back.
std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);

// Whether the settings' texts are UTF-8 (set once the settings are read).
void SetSettingsTextUtf8(bool utf8);
bool SettingsTextUtf8();
// A settings text as wide text and back: UTF-8 when marked, else AnsiToWide.
std::wstring TextToWide(const std::string& text);
std::string WideToText(const std::wstring& text);

std::wstring PathToWide(const std::string& path);
std::string WideToPath(const std::wstring& path);

// A text of the book (an entry name) as part of a path.
std::string TextToPath(const std::string& text);

} // namespace sys
