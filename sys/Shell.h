#pragma once
// Handing a path or an address to the system's default handler for it.
#include <string>

namespace sys {

// Opens a web address, a mail address or a file with the system's handler
// (Windows: the shell's "open" with SW_SHOW; Linux: xdg-open). Does nothing
// for an empty path. Reports nothing: the handler shows its own errors.
// `ownerWindow` is the native handle of the window the request comes from
// (an HWND on Windows); it may be null.
void OpenWithShell(const std::string& path, void* ownerWindow);

} // namespace sys
