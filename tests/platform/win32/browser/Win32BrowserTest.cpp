// The WebBrowser control hosted in a real window. Wine renders no pages here,
// so the tests cover creation, placement, navigation, the container's answers
// to the control, and that every reference is given back.
#include "platform/win32/browser/Win32Browser.h"
#include "platform/win32/browser/BrowserEvents.h"
#include "platform/win32/browser/BrowserSite.h"
#include "tests/platform/win32/protocol/ProtocolFixture.h"

#include <exdispid.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using win32::BrowserEvents;
using win32::BrowserSite;
using win32::PageProtocolHandler;
using win32::Win32Browser;

const wchar_t kPostPlatformKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\User Agent\\Post Platform";

bool UserAgentTokenPresent() {
    // The buffer starts with a character other than the terminator, so the check below can only
    // succeed on data that was really read.
    wchar_t data[8] = L"x";
    DWORD size = sizeof data;
    return RegGetValueW(HKEY_CURRENT_USER, kPostPlatformKey, L"eBook", RRF_RT_REG_SZ, nullptr, data,
                        &size) == ERROR_SUCCESS &&
           data[0] == L'\0';
}

// Lets the windows and the control on this thread do their work for about the given time. The
// queue is emptied at least once, even for 0, and PeekMessageW does not block when it is empty.
void PumpMessages(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Gives up the processor between rounds instead of spinning until the time is over.
        Sleep(1);
    } while (GetTickCount() < end);
}

class Win32BrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        // The dialog test at the end expects to find this same icon on the browser's dialog.
        windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
        windowClass.lpszClassName = L"KelvraBrowserTest";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, L"KelvraBrowserTest", L"Reader window",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        PumpMessages(50);
    }
    void TearDown() override {
        // The window goes first and its messages are handled before the counts are read, so that
        // releases still under way can finish.
        DestroyWindow(window_);
        PumpMessages(50);
        // The browser of the test body is already destroyed here, so a count other than 0 means a
        // reference that was not given back.
        EXPECT_EQ(BrowserSite::LiveObjects(), 0);
        EXPECT_EQ(BrowserEvents::LiveObjects(), 0);
        EXPECT_FALSE(UserAgentTokenPresent());
        CoUninitialize();
    }

    // The control's own window, inside ours.
    HWND ControlWindow(Win32Browser& browser) {
        // Stays null when the control does not offer IOleWindow, and the result is then null too.
        // The interface is released before returning; the window handle is not owned by the
        // caller.
        IOleWindow* control = nullptr;
        HWND handle = nullptr;
        if (SUCCEEDED(browser.Control()->QueryInterface(IID_IOleWindow,
                                                        reinterpret_cast<void**>(&control)))) {
            control->GetWindow(&handle);
            control->Release();
        }
        return handle;
    }

    HWND window_ = nullptr;
};

TEST_F(Win32BrowserTest, IsCreatedPlacedNavigatedAndLetGoOf) {
    // Held by pointer so that the test can destroy the browser midway and look at the control
    // afterwards.
    auto browser = std::make_unique<Win32Browser>(window_, RECT{0, 40, 640, 480});
    EXPECT_TRUE(UserAgentTokenPresent());

    HWND control = ControlWindow(*browser);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(IsChild(window_, control));
    // Takes left, top, width and height, whereas the constructor's RECT holds edges: the 320 here
    // is a width, and the right edge lies at 330.
    browser->SetBounds(10, 40, 320, 200);
    RECT placed;
    GetWindowRect(control, &placed);
    // GetWindowRect answers in screen coordinates. The rectangle is converted as two points into
    // the parent's client area, where SetBounds counts from.
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.top, 40);
    EXPECT_EQ(placed.right - placed.left, 320);
    EXPECT_EQ(placed.bottom - placed.top, 200);

    browser->GoOnline();
    browser->Navigate2(L"about:blank");
    PumpMessages(200);
    browser->Stop();
    browser->Refresh();
    browser->GoBack();
    browser->GoForward();
    // Without a document these do nothing, and nothing waits for the user.
    browser->FocusDocument();
    browser->PrintPage();
    browser->ShowFindDialog();

    IWebBrowser2* webBrowser = browser->Control();
    // This extra reference keeps the control alive past the browser. The Release below must then
    // return 0, which proves that the browser gave back all of its own.
    webBrowser->AddRef();
    browser.reset();
    PumpMessages(100);
    EXPECT_EQ(webBrowser->Release(), 0u);
}

TEST_F(Win32BrowserTest, NavigateReachesThePageProtocol) {
    // The archive image and the protocol have to be in place before the browser navigates to a
    // page address.
    SetArchiveImage(SampleImage());
    RegisterProtocolClassObject();
    RegisterPageProtocol();
    // Taken as a baseline, because the counter may already have been raised by other tests in the
    // same process.
    const long made = PageProtocolHandler::CreatedObjects();
    {
        Win32Browser browser(window_, RECT{0, 0, 640, 480});
        browser.Navigate(PageBase + L"A.HTM");
        // Waits in steps of 10 milliseconds, 200 at most or about two seconds, and ends as soon as
        // a handler has been created.
        for (int i = 0; i < 200 && PageProtocolHandler::CreatedObjects() == made; ++i)
            PumpMessages(10);
        EXPECT_GT(PageProtocolHandler::CreatedObjects(), made);
        EXPECT_EQ(browser.LocationURL(), PageBase + L"A.HTM");
        browser.Stop();
    }
    // The browser is gone by now; pumping gives late releases a chance to run before the protocol
    // is withdrawn.
    PumpMessages(100);
    UnregisterPageProtocol();
    ReleasePageProtocol();
    RevokeProtocolClassObject();
    // The mode and the image are shared with other tests and would outlive this one.
    ProtocolMode = 0;
    ClearArchiveImage();
}

TEST_F(Win32BrowserTest, AnswersTheControlAsTheReaderWants) {
    Win32Browser browser(window_, RECT{0, 0, 640, 480});
    IOleClientSite* site = browser.ClientSite();

    // The control reads its ambient properties through the site's IDispatch, so the test asks in
    // the same way.
    IDispatch* ambient = nullptr;
    ASSERT_EQ(site->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ambient)), S_OK);
    DISPPARAMS none = {};
    VARIANT value;
    VariantInit(&value);
    EXPECT_EQ(ambient->Invoke(win32::kDispidAmbientDownloadControl, IID_NULL, 0,
                              DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(value.vt, VT_I4);
    // The whole value, 0x70, is compared, so an additional flag would fail the test as well.
    EXPECT_EQ(value.lVal, 0x10 | 0x20 | 0x40); // images, videos, background sounds
    ambient->Release();

    IDocHostUIHandler* handler = nullptr;
    ASSERT_EQ(site->QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&handler)),
              S_OK);
    DOCHOSTUIINFO info = {};
    info.cbSize = sizeof info;
    // Filled with set bits beforehand, so that the 0 below proves GetHostInfo wrote the field and
    // did not merely leave it.
    info.dwFlags = 0xFFFF;
    EXPECT_EQ(handler->GetHostInfo(&info), S_OK);
    EXPECT_EQ(info.dwFlags, 0u);

    POINT point = {5, 6};
    MSG key = {};
    key.message = WM_KEYDOWN;
    // With no callback assigned, both calls answer S_FALSE, which leaves the menu and the key to
    // the control.
    EXPECT_EQ(handler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &point, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(handler->TranslateAccelerator(&key, nullptr, 0), S_FALSE);

    const void* seenPoint = nullptr;
    const void* seenMessage = nullptr;
    // Once a callback returns kBrowserHandled, the same calls answer S_OK and the control does
    // nothing further.
    browser.OnShowContextMenu = [&](std::uint32_t, const void* p, void*, void*) {
        seenPoint = p;
        return kBrowserHandled;
    };
    browser.OnTranslateAccelerator = [&](const void* m, const void*, std::uint32_t) {
        seenMessage = m;
        return kBrowserHandled;
    };
    EXPECT_EQ(handler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &point, nullptr, nullptr), S_OK);
    EXPECT_EQ(handler->TranslateAccelerator(&key, nullptr, 0), S_OK);
    // The addresses are compared, not the contents: the callbacks receive the control's own
    // structures and no copies.
    EXPECT_EQ(seenPoint, &point);
    EXPECT_EQ(seenMessage, &key);
    handler->Release();
}

TEST_F(Win32BrowserTest, TheEventSinkPassesTheControlsEventsOn) {
    Win32Browser browser(window_, RECT{0, 0, 640, 480});
    std::vector<std::pair<int, std::int16_t>> states;
    std::wstring completed = L"(none)";
    browser.OnCommandStateChange = [&](int command, std::int16_t enable) {
        states.push_back({command, enable});
    };
    browser.OnDocumentComplete = [&](void*, const std::wstring& url) { completed = url; };

    // Called the way the control calls its DWebBrowserEvents2 sinks. (Wine's
    // control cannot list its sinks, so the test makes its own.)
    BrowserEvents* sink = new BrowserEvents(browser);
    VARIANT stateArgs[2]; // last argument first: Enable, Command
    VariantInit(&stateArgs[0]);
    stateArgs[0].vt = VT_BOOL;
    stateArgs[0].boolVal = VARIANT_TRUE;
    VariantInit(&stateArgs[1]);
    stateArgs[1].vt = VT_I4;
    stateArgs[1].lVal = 2;
    DISPPARAMS stateParams = {stateArgs, nullptr, 2, 0};
    sink->Invoke(DISPID_COMMANDSTATECHANGE, IID_NULL, 0, DISPATCH_METHOD, &stateParams, nullptr,
                 nullptr, nullptr);

    VARIANT url;
    VariantInit(&url);
    url.vt = VT_BSTR;
    url.bstrVal = SysAllocString(L"http://kelvra-pages-invalid/A.HTM");
    VARIANT completeArgs[2]; // URL by reference, then the document
    VariantInit(&completeArgs[0]);
    // The address arrives as a reference to another variant, so the sink has to follow pvarVal to
    // reach the string.
    completeArgs[0].vt = VT_VARIANT | VT_BYREF;
    completeArgs[0].pvarVal = &url;
    VariantInit(&completeArgs[1]);
    completeArgs[1].vt = VT_DISPATCH;
    // A null document must not keep the event from being passed on.
    completeArgs[1].pdispVal = nullptr;
    DISPPARAMS completeParams = {completeArgs, nullptr, 2, 0};
    sink->Invoke(DISPID_DOCUMENTCOMPLETE, IID_NULL, 0, DISPATCH_METHOD, &completeParams, nullptr,
                 nullptr, nullptr);
    // Frees the string only after the call. The argument merely points to this variant, so
    // clearing this one is enough.
    VariantClear(&url);
    // Gives back the reference from the creation; TearDown then expects no sink to be left.
    sink->Release();

    // The complete list is compared, so an event passed on twice would fail too.
    EXPECT_EQ(states, (std::vector<std::pair<int, std::int16_t>>{{2, VARIANT_TRUE}}));
    EXPECT_EQ(completed, L"http://kelvra-pages-invalid/A.HTM");
}

TEST_F(Win32BrowserTest, NamesTheApplicationInTheBrowsersDialogs) {
    Win32Browser browser(window_, RECT{0, 0, 640, 480});
    browser.applicationTitle = [] { return std::wstring(L"My eBook"); };
    // The reader's window is made active first, so that the dialog later takes the activation over
    // from it.
    SetActiveWindow(window_);
    PumpMessages(50);
    // This is the window class Windows uses for dialog boxes. The test makes such a window itself,
    // so no modal loop waits for the user.
    HWND dialog = CreateWindowExW(0, L"#32770", L"Microsoft Internet Explorer",
                                  WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 200, 100, window_,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(dialog, nullptr);
    SetActiveWindow(dialog);
    // The caption and icon are read only after the activation messages have been handled.
    PumpMessages(50);
    wchar_t caption[64] = {};
    GetWindowTextW(dialog, caption, 64);
    EXPECT_STREQ(caption, L"My eBook");
    // The handles can be compared directly because LoadIcon returns the same shared handle for a
    // system icon each time.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, ICON_BIG, 0)),
              LoadIcon(nullptr, IDI_APPLICATION));
    DestroyWindow(dialog);
}

} // namespace
