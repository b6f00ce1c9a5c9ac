/*
 * Starts a program, follows it through its process handle and finds its windows by walking the
 * desktop's top-level windows and keeping those with its process id. A failed start leaves the
 * process information zeroed, and the other methods take the null handle as "not running". Waiting
 * for something in the other process is done by polling, as its windows appear in their own time.
 * Screenshots are left to a driver outside, reached through files in a shared folder: a request is
 * written, and a done file answers it.
 */
#include "tests/platform/win32/ui/ReaderProcess.h"

#include <cstdlib>
#include <fstream>

ReaderProcess::ReaderProcess(const std::string& path) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    // Quoted, so that a path with spaces stays one argument. The call wants a writable buffer,
    // hence the string of its own.
    std::string commandLine = "\"" + path + "\"";
    if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info_))
        info_ = {};
}

ReaderProcess::ReaderProcess(const std::wstring& path) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info_))
        info_ = {};
}

ReaderProcess::~ReaderProcess() {
    if (!info_.hProcess)
        return;
    // A program still running is ended with code 99 and given five seconds to go, so that its file
    // is more likely free when the test removes its folder.
    if (Running()) {
        TerminateProcess(info_.hProcess, 99);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool ReaderProcess::Running() const {
    // A wait of 0 ms only asks: a timeout means the process has not ended.
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

long ReaderProcess::WaitForExit(DWORD timeoutMs) {
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return static_cast<long>(code);
}

namespace {

struct WindowSearch {
    DWORD process;
    std::string className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == search->process && IsWindowVisible(hwnd) && ClassOf(hwnd) == search->className)
        search->found.push_back(hwnd);
    // TRUE goes on with the next window; FALSE would end the search at the first match.
    return TRUE;
}

BOOL CALLBACK CollectText(HWND hwnd, LPARAM param) {
    reinterpret_cast<std::vector<std::string>*>(param)->push_back(TextOf(hwnd));
    return TRUE;
}

} // namespace

std::vector<HWND> ReaderProcess::Windows(const char* className) const {
    WindowSearch search{info_.dwProcessId, className, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms. The condition is tried before the clock, so it runs at least once even with a
        // timeout of 0.
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(50);
    }
    return true;
}

std::string ClassOf(HWND hwnd) {
    char name[256] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    return name;
}

std::string TextOf(HWND hwnd) {
    char text[1024] = {};
    GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

std::vector<std::string> ChildTexts(HWND hwnd) {
    std::vector<std::string> texts;
    EnumChildWindows(hwnd, CollectText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

bool TakeScreenshot(const std::string& name) {
    const char* shots = std::getenv("KELVRA_SHOT_DIR");
    if (!shots || !*shots)
        return false;
    std::string binary = KELVRA_BINARY_DIR;
    if (binary.size() > 2 && binary[1] == ':')
        binary = binary.substr(2); // Z: maps the Unix root
    const std::string dir = std::string("Z:") + shots;
    const std::string partial = dir + "/partial-" + name;
    {
        // The inner block closes the file before the rename, as an open file can't be moved.
        std::ofstream out(partial, std::ios::binary);
        out << binary << "/artifacts/" << name << ".png";
    }
    // Renamed whole, so that the driver never reads half a request.
    if (!MoveFileA(partial.c_str(), (dir + "/request-" + name).c_str()))
        return false;
    const std::string done = dir + "/done-" + name;
    return WaitUntil([&] { return GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES; },
                     10000);
}
