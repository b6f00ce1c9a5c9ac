// TEmbeddedWB on Windows: the class library lays the control out, and the
// installed factory puts the WebBrowser control into the parent's window.
#include "platform/win32/browser/BrowserFactory.h"
#include "platform/win32/browser/BrowserSite.h"
#include "platform/win32/browser/Win32Browser.h"
#include "tests/support/HeadlessBackend.h"
#include "ui/EmbeddedWB.h"
#include "ui/FormDefinition.h"

#include <gtest/gtest.h>

namespace {

using win32::BrowserSite;
using win32::InstallBrowserFactory;
using win32::Win32Browser;

// Forms get a real window; everything else stays headless.
class WindowPeer final : public HeadlessPeer {
  public:
    // The window is borrowed: the test creates and destroys it, and the peer only hands out the
    // handle.
    WindowPeer(ui::TControl& control, HWND window) : HeadlessPeer(control), window_(window) {}
    void* NativeHandle() override { return window_; }

  private:
    HWND window_;
};

class WindowedBackend final : public HeadlessBackend {
  public:
    // Set this before a form gets its peer: CreatePeer copies the handle at that moment, and a
    // later change does not reach an existing peer.
    HWND window = nullptr;
    std::unique_ptr<ui::Peer> CreatePeer(ui::TControl& control) override {
        if (control.Kind() == ui::ControlKind::Form)
            return std::make_unique<WindowPeer>(control, window);
        return HeadlessBackend::CreatePeer(control);
    }
};

// The panel takes the top 50 of the 480 pixels and the browser the remaining 430, which is where
// the expected top edge of 50 in the test comes from.
const ui::FormDefinition kReaderForm = {
    "Form1",
    {{"Width", "640"}, {"Height", "480"}, {"BorderStyle", "bsNone"}},
    {
        {"Panel1", "TPanel", "", ui::TAlign::alTop, {0, 0, 640, 50}, {}},
        {"webbrowser1", "TEmbeddedWB", "", ui::TAlign::alClient, {0, 50, 640, 430}, {}},
    }};

class ReaderForm : public ui::TForm {
  public:
    explicit ReaderForm(ui::TComponent* owner) : TForm(owner, kReaderForm) {}
    // The base constructor runs before this initializer, so the lookup can see the controls built
    // from kReaderForm.
    TEmbeddedWB* webBrowser = Find<TEmbeddedWB>("webbrowser1");
};

TEST(EmbeddedWBWin32Test, TheFormsBrowserLivesInTheFormsWindow) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    HWND window = CreateWindowExW(0, L"STATIC", L"Reader", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  640, 480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    {
        // The block ends the application and its backend before the window is destroyed and COM is
        // shut down.
        WindowedBackend backend;
        backend.window = window;
        ui::TApplication application(backend);
        InstallBrowserFactory();

        ReaderForm* form = new ReaderForm(&application);
        form->webBrowser->Navigate2(L"about:blank"); // before the window exists
        form->Show();
        // The cast gives null for any other kind of browser, so the assertion also proves that the
        // installed factory made this one.
        auto* browser = dynamic_cast<Win32Browser*>(form->webBrowser->Browser());
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->Parent(), window);
        EXPECT_EQ(browser->Bounds().top, 50);
        EXPECT_EQ(browser->Bounds().right - browser->Bounds().left, form->webBrowser->Width());

        // The top edge stays at 50, so a client height of 300 leaves the browser 250 pixels tall
        // with its bottom edge at 300.
        form->SetClientHeight(300);
        EXPECT_EQ(browser->Bounds().bottom, 300);
        // Deleting the form ahead of its owner takes the browser with it, so the next line can
        // check that no site object is left.
        delete form;
        EXPECT_EQ(BrowserSite::LiveObjects(), 0);
        // The factory was installed outside this application object, so it is taken out again for
        // the tests that follow.
        SetBrowserFactory(nullptr);
    }
    DestroyWindow(window);
    CoUninitialize();
}

} // namespace
