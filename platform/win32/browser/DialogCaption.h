#pragma once
// The browser's own dialogs carry the program's name instead of the browser's.
#include <string>

namespace win32 {

// Removes the first "Microsoft " and then replaces the first "Internet
// Explorer" with the application title.
std::wstring ReplacedDialogCaption(std::wstring caption, const std::wstring& applicationTitle);

} // namespace win32
