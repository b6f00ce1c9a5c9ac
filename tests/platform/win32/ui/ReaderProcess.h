#pragma once
// Test helpers for driving the reader program as a separate process: start
// it, find its windows, wait, and ask the test driver for a screenshot.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// A started program; ended by force when the test is done with it.
class ReaderProcess {
  public:
    explicit ReaderProcess(const std::string& path);
    // A path as the system names it (any letters), through the wide functions.
    explicit ReaderProcess(const std::wstring& path);
    ~ReaderProcess();
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    DWORD Id() const { return info_.dwProcessId; }
    bool Running() const;
    // Waits for the end; returns the exit code, or -1 on timeout.
    long WaitForExit(DWORD timeoutMs);

    // Visible top-level windows of the process of a window class.
    std::vector<HWND> Windows(const char* className) const;

  private:
    PROCESS_INFORMATION info_{};
};

// Polls `condition` every 50 ms until it holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);

std::string ClassOf(HWND hwnd);
std::string TextOf(HWND hwnd);
// Texts of the child windows of a window (a message box's text and button).
std::vector<std::string> ChildTexts(HWND hwnd);

// Asks the test driver for a picture of the whole display, saved as
// <build>/artifacts/<name>.png; returns false without a driver.
bool TakeScreenshot(const std::string& name);
