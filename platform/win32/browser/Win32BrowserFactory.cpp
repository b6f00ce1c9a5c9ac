/*
 * Installs the callback that gives a TEmbeddedWB control its system browser. The callback finds
 * the native window of the control's parent, creates a TWin32Browser on it at the control's
 * position, and hands over a function that yields the application title as UTF-16 text.
 */
#include "platform/win32/browser/Win32BrowserFactory.h"

#include "delivery/EmbeddedWB.h"
#include "platform/win32/browser/Win32Browser.h"
#include "ui/Application.h"
#include "ui/Backend.h"

namespace {

std::wstring ApplicationTitle() {
    if (!ui::Application || ui::Application->Title().empty())
        return std::wstring();
    const std::string& title = ui::Application->Title();
    const int size =
        MultiByteToWideChar(CP_ACP, 0, title.data(), static_cast<int>(title.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, title.data(), static_cast<int>(title.size()), wide.data(), size);
    return wide;
}

} // namespace

void InstallWin32BrowserFactory() {
    SetBrowserFactory([](TEmbeddedWB& control) -> std::unique_ptr<TBrowser> {
        ui::TWinControl* parent = control.Parent();
        ui::Peer* parentPeer = parent ? parent->GetPeer() : nullptr;
        HWND window = parentPeer ? static_cast<HWND>(parentPeer->NativeHandle()) : nullptr;
        // Without a parent, a peer or a native handle there is no window to host the browser, so
        // the result is a null pointer.
        if (!window)
            return nullptr;
        // RECT holds edges, not sizes: Left 10 with Width 200 gives a right edge of 210.
        const RECT bounds = {control.Left(), control.Top(), control.Left() + control.Width(),
                             control.Top() + control.Height()};
        auto browser = std::make_unique<TWin32Browser>(window, bounds);
        browser->applicationTitle = ApplicationTitle;
        return browser;
    });
}
