// Facts about the running program on Windows, and the start of other programs.
#include "sys/Process.h"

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
    return CommandLineParameter(GetCommandLineA(), 1);
}

unsigned char ImageHeaderByte(unsigned offset) {
    return reinterpret_cast<const unsigned char*>(GetModuleHandleA(nullptr))[offset];
}

std::string RelocationRoot() {
    // The first character of the Windows folder is normally its drive letter.
    char windows[256] = {};
    GetWindowsDirectoryA(windows, sizeof windows);
    return std::string(1, windows[0]) + ":\\";
}

void MarkExecutable(const std::string&) {}

// The system keeps a running program's file from being deleted or replaced.
void HoldOwnExecutable() {}

void StartProgram(const std::string& path, const std::string& parameters) {
    ShellExecuteA(nullptr, "open", path.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                  nullptr, SW_SHOW);
}

} // namespace sys
