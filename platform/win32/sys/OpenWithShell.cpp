// The shell's open operation on Windows.
#include "sys/Shell.h"

#include <windows.h>

#include <shellapi.h>

namespace sys {

void OpenWithShell(const std::string& path, void* ownerWindow) {
    if (path.empty())
        return;
    ShellExecuteA(static_cast<HWND>(ownerWindow), "open", path.c_str(), nullptr, nullptr, SW_SHOW);
}

} // namespace sys
