/*
 * Logs browser operations in call order and keeps the latest address and bounds, so tests can
 * check what was asked of the browser without loading a page.
 */
#include "tests/support/RecordingBrowser.h"

void TRecordingBrowser::Record(const char* operation, const std::wstring& address) {
    calls.push_back({operation, address});
}

void TRecordingBrowser::Navigate(const std::wstring& address) {
    Record("Navigate", address);
    location = address;
}

void TRecordingBrowser::Navigate2(const std::wstring& address) {
    Record("Navigate2", address);
    location = address;
}

void TRecordingBrowser::SetBounds(int left, int top, int width, int height) {
    bounds = {left, top, width, height};
}

std::vector<std::wstring> TRecordingBrowser::Navigations() const {
    std::vector<std::wstring> addresses;
    // The names must match those passed to Record by the two navigation methods, or their
    // addresses would be left out.
    for (const Call& call : calls)
        if (call.operation == "Navigate" || call.operation == "Navigate2")
            addresses.push_back(call.address);
    return addresses;
}
