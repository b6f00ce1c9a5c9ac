// Facts about the running program on Windows, and the start of other programs.
#include "sys/Process.h"

#include "sys/WideText.h"

#include <windows.h>

#include <shellapi.h>

namespace sys {

std::string CommandLineParameter(const char* commandLine, int index) {
    const char* p = commandLine ? commandLine : "";
    for (int current = 0;; ++current) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p == '\0')
            return std::string();
        std::string parameter;
        bool quoted = false;
        for (; *p != '\0' && (quoted || (*p != ' ' && *p != '\t')); ++p) {
            if (*p == '"')
                quoted = !quoted;
            else
                parameter += *p;
        }
        if (current == index)
            return parameter;
    }
}

std::string FirstParameter() {
    // The wide command line: a parameter outside the ANSI code page (a path)
    // arrives whole, as UTF-8.
    return CommandLineParameter(WideToPath(GetCommandLineW()).c_str(), 1);
}

unsigned char ImageHeaderByte(unsigned offset) {
    return reinterpret_cast<const unsigned char*>(GetModuleHandleA(nullptr))[offset];
}

std::string RelocationRoot() {
    // The first character of the Windows folder is normally its drive letter.
    wchar_t windows[256] = {};
    GetWindowsDirectoryW(windows, 256);
    return WideToPath(std::wstring(1, windows[0])) + ":\\";
}

void MarkExecutable(const std::string&) {}

// The system keeps a running program's file from being deleted or replaced.
void HoldOwnExecutable() {}

void StartProgram(const std::string& path, const std::string& parameters) {
    const std::wstring widePath = PathToWide(path);
    const std::wstring wideParameters = PathToWide(parameters);
    ShellExecuteW(nullptr, L"open", widePath.c_str(),
                  wideParameters.empty() ? nullptr : wideParameters.c_str(), nullptr, SW_SHOW);
}

} // namespace sys
