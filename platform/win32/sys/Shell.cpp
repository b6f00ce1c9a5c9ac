// The shell's file operations on Windows.
#include "sys/Files.h"

#include <windows.h>

#include <shellapi.h> // needs windows.h first

namespace sys {

bool ShellFileOperation(unsigned operation, const char* from, const char* to, unsigned flags) {
    SHFILEOPSTRUCTA request{};
    request.hwnd = nullptr;
    request.wFunc = operation;
    request.pFrom = from;
    request.pTo = to;
    request.fFlags = static_cast<FILEOP_FLAGS>(flags);
    return SHFileOperationA(&request) == 0;
}

} // namespace sys
