// The shell's file operations on Windows.
#include "sys/Files.h"

#include "sys/WideText.h"

#include <windows.h>

#include <shellapi.h> // needs windows.h first

#include <string>

namespace sys {

namespace {

// A list of UTF-8 paths, each ending with a zero byte and the list with one
// more, as the same list in UTF-16.
std::wstring WidePathList(const char* list) {
    std::wstring wide;
    for (const char* path = list; path && *path; path += std::char_traits<char>::length(path) + 1)
        wide += PathToWide(path) + L'\0';
    wide += L'\0';
    return wide;
}

} // namespace

bool ShellFileOperation(unsigned operation, const char* from, const char* to, unsigned flags) {
    const std::wstring wideFrom = WidePathList(from);
    const std::wstring wideTo = WidePathList(to);
    SHFILEOPSTRUCTW request{};
    request.hwnd = nullptr;
    request.wFunc = operation;
    request.pFrom = wideFrom.c_str();
    request.pTo = wideTo.c_str();
    request.fFlags = static_cast<FILEOP_FLAGS>(flags);
    return SHFileOperationW(&request) == 0;
}

} // namespace sys
