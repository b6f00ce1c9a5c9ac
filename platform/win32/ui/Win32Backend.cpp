/*
 * Connects the class library to Win32: it pumps the thread's messages, creates the peers of the
 * controls, measures text and keeps the fonts and brushes they share. RunLoop and ProcessMessages
 * hand what they fetch to Dispatch, which tries the form's shortcuts, the browser, Tab and the
 * dialog keys before the window procedure. Posted actions and timer ticks come in through a hidden
 * window whose user data points back to the backend. Sizes measured in device pixels are converted
 * with ToLibrary before the library sees them.
 */
#include "platform/win32/ui/Win32Backend.h"

#include "platform/win32/browser/BrowserFactory.h"
#include "platform/win32/browser/Win32Browser.h"
#include "platform/win32/ui/Dpi.h"
#include "platform/win32/ui/KeyStroke.h"

#include "platform/win32/ui/DialogKeys.h"
#include "platform/win32/ui/Win32Peers.h"
#include "sys/WideText.h"
#include "ui/Application.h"
#include "ui/Boundary.h"
#include "ui/Forms.h"
#include "ui/NativeBackend.h"
#include "ui/Timer.h"

#include <commctrl.h>

namespace win32 {

namespace {

constexpr UINT kRunPosted = WM_APP + 1;
constexpr char kMessageWindowClass[] = "KelvraMessages";

// The screen's device context with a font selected, for measuring text.
struct ScreenFont {
    // Takes a font it does not own; the destructor puts the old one back before it releases the
    // DC.
    explicit ScreenFont(HFONT font) : dc(GetDC(nullptr)), old(SelectObject(dc, font)) {}
    ~ScreenFont() {
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
    }
    // A copy would release the same DC twice.
    ScreenFont(const ScreenFont&) = delete;
    ScreenFont& operator=(const ScreenFont&) = delete;

    // Must stay declared before old: members are initialised in this order, and old is obtained
    // from dc.
    HDC dc;
    HGDIOBJ old;
};

} // namespace

COLORREF ColorRef(ui::TColor color) {
    return static_cast<COLORREF>(ui::ColorToRGB(color) & 0xFFFFFF);
}

HCURSOR CursorHandle(ui::TCursor cursor) {
    LPCSTR id = IDC_ARROW;
    switch (cursor) {
    case ui::TCursor::crHourGlass:
        id = IDC_WAIT;
        break;
    case ui::TCursor::crHandPoint:
        id = IDC_HAND;
        break;
    case ui::TCursor::crHSplit:
        id = IDC_SIZEWE;
        break;
    case ui::TCursor::crVSplit:
        id = IDC_SIZENS;
        break;
    case ui::TCursor::crIBeam:
        id = IDC_IBEAM;
        break;
    default:
        break;
    }
    return LoadCursorA(nullptr, id);
}

FrameStyle FormFrameStyle(const ui::TForm& form) {
    const ui::TBorderIcons icons = form.BorderIcons();
    // Clipping the children keeps the form's own background fill from painting over their windows.
    DWORD style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    DWORD exStyle = WS_EX_CONTROLPARENT;
    switch (form.BorderStyle()) {
    case ui::TFormBorderStyle::bsNone:
        style |= WS_POPUP;
        break;
    case ui::TFormBorderStyle::bsDialog:
        style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
        exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    case ui::TFormBorderStyle::bsSingle:
    case ui::TFormBorderStyle::bsSizeable:
        style |= WS_OVERLAPPED | WS_CAPTION;
        if (form.BorderStyle() == ui::TFormBorderStyle::bsSizeable)
            style |= WS_THICKFRAME;
        // Windows shows the minimise and maximise boxes only together with a system menu, so
        // without one both wishes are ignored.
        if (icons.systemMenu) {
            style |= WS_SYSMENU;
            if (icons.minimize)
                style |= WS_MINIMIZEBOX;
            if (icons.maximize)
                style |= WS_MAXIMIZEBOX;
        }
        break;
    }
    if (form.FormStyle() == ui::TFormStyle::fsStayOnTop)
        exStyle |= WS_EX_TOPMOST;
    return {style, exStyle};
}

Win32Backend::Win32Backend() {
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&init);
    Win32Peer::RegisterClasses();

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = MessageWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kMessageWindowClass;
    RegisterClassExA(&wc);
    messageWindow_ = CreateWindowExA(0, kMessageWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                     nullptr, wc.hInstance, nullptr);
    // Messages sent while the window is being created find no backend yet; MessageWindowProc
    // passes those to the default handling.
    SetWindowLongPtrA(messageWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Backend::~Win32Backend() {
    if (tooltip_)
        DestroyWindow(tooltip_);
    DestroyWindow(messageWindow_);
    // The handles given out by FontFor and BrushFor end here, so nothing may draw with them
    // afterwards.
    for (auto& [font, handle] : fonts_)
        DeleteObject(handle);
    for (auto& [color, brush] : brushes_)
        DeleteObject(brush);
}

// Posted actions and timer ticks arrive at a message-only window, so that the
// system's own modal loops (message boxes, menus) deliver them too.
LRESULT CALLBACK Win32Backend::MessageWindowProc(HWND hwnd, UINT msg, WPARAM wParam,
                                                 LPARAM lParam) {
    auto* self = reinterpret_cast<Win32Backend*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && msg == kRunPosted) {
        ui::RunAtBoundary([&] { self->RunOnePosted(); });
        return 0;
    }
    if (self && msg == WM_TIMER) {
        // The id given to StartTimer comes back as wParam.
        ui::RunAtBoundary([&] { ui::TimerElapsed(static_cast<ui::TimerId>(wParam)); });
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

std::unique_ptr<ui::Peer> Win32Backend::CreatePeer(ui::TControl& control) {
    std::unique_ptr<Win32Peer> peer;
    switch (control.Kind()) {
    case ui::ControlKind::Form:
        peer = NewFormPeer(control, *this);
        break;
    case ui::ControlKind::Panel:
        peer = NewPanelPeer(control, *this);
        break;
    case ui::ControlKind::SpeedButton:
        peer = NewSpeedButtonPeer(control, *this);
        break;
    case ui::ControlKind::Label:
        peer = NewLabelPeer(control, *this);
        break;
    case ui::ControlKind::Edit:
        peer = NewEditPeer(control, *this);
        break;
    case ui::ControlKind::Button:
        peer = NewButtonPeer(control, *this);
        break;
    case ui::ControlKind::ListBox:
        peer = NewListBoxPeer(control, *this);
        break;
    case ui::ControlKind::Splitter:
        peer = NewSplitterPeer(control, *this);
        break;
    case ui::ControlKind::Bevel:
        peer = NewBevelPeer(control, *this);
        break;
    case ui::ControlKind::Image:
        peer = NewImagePeer(control, *this);
        break;
    case ui::ControlKind::Memo:
        peer = NewMemoPeer(control, *this);
        break;
    case ui::ControlKind::TreeView:
        peer = NewTreeViewPeer(control, *this);
        break;
    case ui::ControlKind::TabControl:
        peer = NewTabControlPeer(control, *this);
        break;
    // No native window for this kind; the caller gets null.
    case ui::ControlKind::Custom:
        return nullptr;
    }
    // Called once the concrete peer is fully built, because a base class constructor could not
    // reach its overrides.
    peer->ApplyAll();
    return peer;
}

// Tab and Shift+Tab move the focus between the controls of a form. Only keys
// aimed at our own controls: hosted controls (the browser) handle theirs.
bool Win32Backend::MoveFocus(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || !Win32Peer::FromWindow(msg.hwnd))
        return false;
    // Ctrl+Tab is no focus move and goes on to the window.
    if (GetKeyState(VK_CONTROL) < 0)
        return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    HWND next = GetNextDlgTabItem(root, msg.hwnd, GetKeyState(VK_SHIFT) < 0);
    // When no other control can take the focus, the search may end where it began; the Tab is then
    // treated as an ordinary key.
    if (!next || next == msg.hwnd)
        return false;
    SetFocus(next);
    return true;
}

// A key for one of our windows, the page inside it too, goes to its form
// first: the window's own keys come before the browser's.
bool Win32Backend::OfferShortcut(const MSG& msg) {
    const ui::TKeyStroke stroke = KeyStrokeOf(msg);
    if (stroke.key == ui::TKey::kNone || !msg.hwnd)
        return false;
    // The root is looked up because the message may be aimed at a window deep inside the form. A
    // root that is no form of the library gets no shortcut.
    Win32Peer* peer = Win32Peer::FromWindow(GetAncestor(msg.hwnd, GA_ROOT));
    if (!peer || peer->Control().Kind() != ui::ControlKind::Form)
        return false;
    return static_cast<ui::TForm&>(peer->Control()).UserShortcut(stroke);
}

void Win32Backend::Dispatch(MSG& msg) {
    if (OfferShortcut(msg))
        return;
    // Keys inside a page go to the browser first: its own shortcuts and the
    // host's accelerator decision run there.
    if (TranslateBrowserMessage(msg))
        return;
    // Both run before TranslateMessage, so a Tab, Enter or Escape used here leaves no WM_CHAR
    // behind for the focused control.
    if (MoveFocus(msg) || PressDialogButton(msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void Win32Backend::RunLoop(const std::function<bool()>& done) {
    MSG msg;
    // The condition is tested only between messages, and GetMessageW blocks while there are none.
    // A change made outside a message therefore needs Wake to be noticed.
    while (!done()) {
        // Three outcomes despite the type: -1 for an error, 0 for WM_QUIT, anything else for a
        // message.
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0) {
            // Someone asked the thread to quit: end the application, which
            // every running loop obeys.
            if (ui::Application)
                ui::Application->Terminate();
            break;
        }
        Dispatch(msg);
    }
}

void Win32Backend::ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessageW returns WM_QUIT like any other message and removes it, so an outer RunLoop
        // would not see it; Terminate carries the request on.
        if (msg.message == WM_QUIT) {
            if (ui::Application)
                ui::Application->Terminate();
            break;
        }
        Dispatch(msg);
    }
}

void Win32Backend::WaitForMessage(std::uint32_t ms) {
    // Waits for new input or until the time is up, without fetching anything; the message stays in
    // the queue for ProcessMessages.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
}

void Win32Backend::Post(std::function<void()> action) {
    // Queued before its message is posted; each message runs one action, oldest first.
    posted_.push_back(std::move(action));
    PostMessageA(messageWindow_, kRunPosted, 0, 0);
}

void Win32Backend::RunOnePosted() {
    if (posted_.empty())
        return;
    // Taken off the queue before it runs, because an action may itself pump messages and come back
    // here. With A and B queued, a nested call during A runs B and not A again.
    std::function<void()> action = std::move(posted_.front());
    posted_.pop_front();
    ui::DispatchEvent(action);
}

void Win32Backend::Wake() {
    // WM_NULL does nothing by itself; it only makes a blocked GetMessageW return, so that RunLoop
    // tests its condition again.
    PostMessageA(messageWindow_, WM_NULL, 0, 0);
}

void Win32Backend::StartTimer(ui::TimerId id, std::uint32_t intervalMs) {
    // The system caps longer intervals at its maximum (about 24.8 days).
    SetTimer(messageWindow_, id, intervalMs, nullptr);
}

void Win32Backend::StopTimer(ui::TimerId id) {
    // A WM_TIMER already in the queue is not removed, so TimerElapsed can still be called with
    // this id afterwards.
    KillTimer(messageWindow_, id);
}

void Win32Backend::ShowMessageBox(const std::string& text, const std::string& caption,
                                  ui::MessageKind kind) {
    // A box dies with its owner, so only a window that stays until the user
    // is done may own it: the main window or a modal one. Any other active
    // window (the splash, which its timer destroys) would take the box with
    // it unread; then the box is modal to the whole thread and stays on top.
    HWND owner = GetActiveWindow();
    const Win32Peer* peer = Win32Peer::FromWindow(owner);
    // Stays null when no window is active or the active one is not a form; the box then has no
    // owner.
    const auto* form = peer ? dynamic_cast<const ui::TForm*>(&peer->Control()) : nullptr;
    const bool lasting =
        form && ((ui::Application && form == ui::Application->MainForm()) || form->Modal());
    if (!lasting)
        owner = nullptr;
    UINT flags = MB_OK | MB_SETFOREGROUND;
    // Without an owner, MB_TASKMODAL is what disables the thread's other top-level windows while
    // the box is open.
    if (!owner)
        flags |= MB_TASKMODAL | MB_TOPMOST;
    if (kind == ui::MessageKind::Error)
        flags |= MB_ICONERROR;
    MessageBoxW(owner, sys::PathToWide(text).c_str(), sys::PathToWide(caption).c_str(), flags);
}

namespace {

struct ModalCollect {
    std::vector<HWND>* disabled;
};

BOOL CALLBACK DisableWindow(HWND hwnd, LPARAM param) {
    auto* collect = reinterpret_cast<ModalCollect*>(param);
    // Windows already disabled are not recorded, which lets modal forms nest. If A disabled the
    // main window and B opens over A, B records only A; ending B enables A and leaves the main
    // window disabled.
    if (Win32Peer::FromWindow(hwnd) && IsWindowEnabled(hwnd)) {
        EnableWindow(hwnd, FALSE);
        collect->disabled->push_back(hwnd);
    }
    return TRUE;
}

} // namespace

void Win32Backend::BeginModal(ui::TForm& form) {
    std::vector<HWND>& disabled = disabledForModal_[&form];
    ModalCollect collect{&disabled};
    // The form needs its window by now to be spared; without a peer there is nothing to enable
    // again below.
    HWND own = form.GetPeer() ? static_cast<HWND>(form.GetPeer()->NativeHandle()) : nullptr;
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&collect));
    // The enumeration disabled the form's own window too. It is taken off the list so that
    // EndModal restores only the others.
    if (own) {
        EnableWindow(own, TRUE);
        std::erase(disabled, own);
    }
}

void Win32Backend::EndModal(ui::TForm& form) {
    auto found = disabledForModal_.find(&form);
    // Without a matching BeginModal there is nothing to restore.
    if (found == disabledForModal_.end())
        return;
    for (HWND hwnd : found->second)
        if (IsWindow(hwnd))
            EnableWindow(hwnd, TRUE);
    disabledForModal_.erase(found);
}

void Win32Backend::SetAppCursor(ui::TCursor cursor) {
    // Stored before the cursor changes, for peers that ask AppCursor.
    appCursor_ = cursor;
    if (cursor != ui::TCursor::crDefault) {
        SetCursor(CursorHandle(cursor));
        return;
    }
    // Let the window under the mouse choose its cursor again.
    POINT point;
    GetCursorPos(&point);
    // Setting the mouse where it already is makes the system ask the window below for its cursor.
    SetCursorPos(point.x, point.y);
}

ui::TSize Win32Backend::ScreenSize() {
    return {ToLibrary(GetSystemMetrics(SM_CXSCREEN)), ToLibrary(GetSystemMetrics(SM_CYSCREEN))};
}

namespace {

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info)) {
        auto& areas = *reinterpret_cast<std::vector<ui::TRect>*>(data);
        // Converted to library pixels: at 144 DPI a right edge of 1920 becomes 1280. Monitors left
        // of or above the primary one have negative coordinates.
        const ui::TRect area{ToLibrary(info.rcWork.left), ToLibrary(info.rcWork.top),
                             ToLibrary(info.rcWork.right), ToLibrary(info.rcWork.bottom)};
        // The primary monitor goes to the front, whatever order the system lists them in.
        areas.insert(info.dwFlags & MONITORINFOF_PRIMARY ? areas.begin() : areas.end(), area);
    }
    return TRUE;
}

} // namespace

std::vector<ui::TRect> Win32Backend::WorkAreas() {
    std::vector<ui::TRect> areas;
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    if (areas.empty())
        return ui::Backend::WorkAreas();
    return areas;
}

int Win32Backend::TextWidth(const ui::TFont& font, std::string_view text) {
    ScreenFont screen(FontFor(font));
    const std::wstring wide = sys::TextToWide(std::string(text));
    SIZE size{};
    // The length is passed along and the result is in device pixels; at 144 DPI a width of 100 is
    // returned as 67.
    GetTextExtentPoint32W(screen.dc, wide.data(), static_cast<int>(wide.size()), &size);
    return ToLibrary(size.cx);
}

// Like TextWidth, but the bytes are decoded as UTF-8.
int Win32Backend::Utf8TextWidth(const ui::TFont& font, std::string_view utf8) {
    const std::wstring text = sys::Utf8ToWide(std::string(utf8));
    ScreenFont screen(FontFor(font));
    SIZE size{};
    GetTextExtentPoint32W(screen.dc, text.data(), static_cast<int>(text.size()), &size);
    return ToLibrary(size.cx);
}

int Win32Backend::TextHeight(const ui::TFont& font) {
    ScreenFont screen(FontFor(font));
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen.dc, &metrics);
    // Ascent plus descent, without the extra spacing a font suggests between lines.
    return ToLibrary(metrics.tmHeight);
}

ui::TRect Win32Backend::FrameInsets(const ui::TForm& form) {
    FrameStyle frame = FormFrameStyle(form);
    // An empty client area grows outwards by the frame, so left and top turn negative: {-8, -31,
    // 8, 8} gives insets of 8, 31, 8 and 8 at 96 DPI.
    RECT rect{0, 0, 0, 0};
    AdjustWindowRectEx(&rect, frame.style, FALSE, frame.exStyle);
    return {ToLibrary(-rect.left), ToLibrary(-rect.top), ToLibrary(rect.right),
            ToLibrary(rect.bottom)};
}

// Each distinct font is created once and kept until the backend ends; callers must not delete the
// handle.
HFONT Win32Backend::FontFor(const ui::TFont& font) {
    for (auto& [known, handle] : fonts_)
        if (known == font)
            return handle;
    LOGFONTA lf{};
    // A negative height asks for the size of the characters, not of the line cell. At 144 DPI a
    // font of 12 pixels becomes -18.
    lf.lfHeight = -ToDevice(font.PixelHeight());
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic;
    lf.lfUnderline = font.underline;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (font.name == "MS Sans Serif") {
        // The classic dialog font stands for the system's message font.
        NONCLIENTMETRICSA metrics{};
        metrics.cbSize = sizeof(metrics);
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        lstrcpynA(lf.lfFaceName, metrics.lfMessageFont.lfFaceName, LF_FACESIZE);
    } else {
        // Cuts a longer name to 31 characters and the closing zero, the room lfFaceName has.
        lstrcpynA(lf.lfFaceName, font.name.c_str(), LF_FACESIZE);
    }
    HFONT handle = CreateFontIndirectA(&lf);
    fonts_.emplace_back(font, handle);
    return handle;
}

// Cached like the fonts: the brush stays the backend's and is shared by all who ask for that
// colour.
HBRUSH Win32Backend::BrushFor(ui::TColor color) {
    auto found = brushes_.find(color);
    if (found != brushes_.end())
        return found->second;
    HBRUSH brush = CreateSolidBrush(ColorRef(color));
    brushes_[color] = brush;
    return brush;
}

HWND Win32Backend::Tooltip() {
    // Created at the first request, then shared.
    if (!tooltip_) {
        tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        // A maximum width also makes the tooltip break long hints into several lines; the 400 is
        // in device pixels.
        SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
    }
    return tooltip_;
}

} // namespace win32

// The browser factory is installed before the backend exists, and so before this backend can
// create a peer.
std::unique_ptr<ui::Backend> ui::CreateNativeBackend() {
    // The windows' browser controls get the hosted system WebBrowser.
    win32::InstallBrowserFactory();
    return std::make_unique<win32::Win32Backend>();
}
