/*
 * Registers the function that turns a TEmbeddedWB into a live browser. When the function runs, it
 * finds the parent's native window, converts the control's place to device pixels and builds a
 * Win32Browser there.
 */
#include "platform/win32/browser/BrowserFactory.h"

#include "platform/win32/browser/Win32Browser.h"
#include "platform/win32/ui/Dpi.h"
#include "sys/WideText.h"
#include "ui/Application.h"
#include "ui/Backend.h"
#include "ui/EmbeddedWB.h"

namespace win32 {

namespace {

// Gives an empty string when there is no application or title; the browser then falls back to its
// top-level window's caption.
std::wstring ApplicationTitle() {
    if (!ui::Application || ui::Application->Title().empty())
        return std::wstring();
    return sys::TextToWide(ui::Application->Title());
}

} // namespace

void InstallBrowserFactory() {
    SetBrowserFactory([](TEmbeddedWB& control) -> std::unique_ptr<TBrowser> {
        ui::TWinControl* parent = control.Parent();
        ui::Peer* parentPeer = parent ? parent->GetPeer() : nullptr;
        // Without a parent, a peer or a window handle there is nothing to host the control in, and
        // the caller gets null.
        HWND window = parentPeer ? static_cast<HWND>(parentPeer->NativeHandle()) : nullptr;
        if (!window)
            return nullptr;
        // Edges are converted, not sizes, so controls that share an edge share its device pixel
        // too.
        const RECT bounds = {win32::ToDevice(control.Left()), win32::ToDevice(control.Top()),
                             win32::ToDevice(control.Left() + control.Width()),
                             win32::ToDevice(control.Top() + control.Height())};
        auto browser = std::make_unique<Win32Browser>(window, bounds);
        // The function is stored, not its result, so a title changed later is picked up.
        browser->applicationTitle = ApplicationTitle;
        return browser;
    });
}

} // namespace win32
