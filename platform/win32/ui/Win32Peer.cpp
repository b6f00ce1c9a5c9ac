// What every peer of the Win32 backend does: its window, bounds, visibility,
// enabling, font, text and hint; the messages of a parent for its children;
// and the mouse on controls drawn by the backend.
#include "platform/win32/ui/Win32Peer.h"

#include "platform/win32/ui/Dpi.h"
#include "sys/WideText.h"
#include "ui/Application.h"
#include "ui/Boundary.h"

#include <windowsx.h>

namespace win32 {

namespace {

// Ties a window back to its peer: Attach sets this property, FromWindow reads it, and both
// WM_DESTROY and the destructor remove it, so that messages arriving later find no peer and get
// the default handling.
constexpr char kPeerProperty[] = "KelvraPeer";

} // namespace

// Null when there is no parent or the parent has no peer yet. A WS_CHILD window cannot be created
// without a parent window, so the parent's peer has to be made before its children's.
HWND ParentWindow(const ui::TControl& control) {
    if (!control.Parent() || !control.Parent()->GetPeer())
        return nullptr;
    return static_cast<HWND>(control.Parent()->GetPeer()->NativeHandle());
}

std::wstring WideWindowText(HWND hwnd) {
    // One extra character for the terminating null, which GetWindowTextW writes but does not
    // count. For "Open" the length is 4, the buffer 5, and the returned 4 trims the string back;
    // an empty window text gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string WindowText(HWND hwnd) {
    return sys::WideToText(WideWindowText(hwnd));
}

// Has to run before the first window of these classes is created; later calls return at once.
void Win32Peer::RegisterClasses() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    for (LPCWSTR name : {kFormClass, kPanelClass, kPaintClass}) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        // Without CS_DBLCLKS, the second press of a quick pair reaches panels and painted controls
        // as another WM_LBUTTONDOWN, so fast clicking loses no clicks. The redraw styles repaint
        // the whole window on a resize, which centred captions and edges need.
        wc.style = name == kFormClass ? CS_DBLCLKS : CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        if (name == kFormClass)
            wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
        if (!wc.hIcon && name == kFormClass)
            wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
        RegisterClassExW(&wc);
    }
}

Win32Peer* Win32Peer::FromWindow(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    return static_cast<Win32Peer*>(GetPropA(hwnd, kPeerProperty));
}

Win32Peer::Win32Peer(Win32Backend& backend, ui::TControl& control)
    : backend_(backend), control_(control) {}

void Win32Peer::CreateChildWindow(LPCWSTR className, DWORD style, DWORD exStyle) {
    // The property is set only after CreateWindowExW returns, so messages sent during creation go
    // to DefWindowProcW and do not reach a peer that is still being constructed. The window starts
    // without WS_VISIBLE unless `style` adds it; ApplyAll shows it.
    Attach(CreateWindowExW(exStyle, className, sys::TextToWide(control_.Caption()).c_str(),
                           WS_CHILD | WS_CLIPSIBLINGS | style, ToDevice(control_.Left()),
                           ToDevice(control_.Top()), ToDevice(control_.Width()),
                           ToDevice(control_.Height()), ParentWindow(control_), nullptr,
                           GetModuleHandleA(nullptr), nullptr));
}

void Win32Peer::Attach(HWND hwnd) {
    hwnd_ = hwnd;
    if (hwnd_)
        SetPropA(hwnd_, kPeerProperty, this);
}

Win32Peer::~Win32Peer() {
    if (!hwnd_)
        return;
    // The tooltip window knows a tool by the pair hwnd and uId, so both are filled in as in
    // ApplyHint, and this must happen while the window still exists and GetParent works.
    if (hasTool_) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = GetParent(hwnd_);
        tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
        SendMessageW(backend_.Tooltip(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // Removed before DestroyWindow, whose messages would otherwise be dispatched into a peer that
    // is already partly destroyed.
    RemovePropA(hwnd_, kPeerProperty);
    DestroyWindow(hwnd_);
}

void Win32Peer::ApplyAll() {
    if (!hwnd_)
        return;
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(backend_.FontFor(control_.Font())),
                 FALSE);
    EnableWindow(hwnd_, control_.Enabled());
    ApplyText();
    UpdateOwn(ui::Change::Style);
    UpdateOwn(ui::Change::Items);
    ApplyHint();
    // Bounds and visibility come last, so the window first appears in its place with font, text
    // and items already set.
    Update(ui::Change::Bounds);
    Update(ui::Change::Visible);
}

void Win32Peer::Update(ui::Change what) {
    // The kind sees the change first, and returning true ends it here. An override may also do its
    // part and return false, as SpeedButtonPeer does for Hint, to let the common handling follow.
    if (!hwnd_ || UpdateOwn(what))
        return;
    switch (what) {
    case ui::Change::Bounds:
        ApplyBounds();
        break;
    case ui::Change::Visible:
        ShowWindow(hwnd_, control_.Visible() ? SW_SHOWNA : SW_HIDE);
        break;
    case ui::Change::Enabled:
        EnableWindow(hwnd_, control_.Enabled());
        InvalidateRect(hwnd_, nullptr, TRUE);
        break;
    case ui::Change::Caption:
    case ui::Change::Text:
    case ui::Change::Lines:
        ApplyText();
        break;
    case ui::Change::Font:
        SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(backend_.FontFor(control_.Font())),
                     TRUE);
        InvalidateRect(hwnd_, nullptr, TRUE);
        break;
    case ui::Change::Hint:
        ApplyHint();
        break;
    // These have no common handling; a kind that cares about them acts in UpdateOwn.
    case ui::Change::Items:
    case ui::Change::ItemIndex:
    case ui::Change::Extent:
        break;
    case ui::Change::Style:
    case ui::Change::Color:
    case ui::Change::Picture:
    case ui::Change::Cursor:
        InvalidateRect(hwnd_, nullptr, TRUE);
        break;
    }
}

void Win32Peer::ApplyBounds() {
    // SetWindowPos sends its size and move messages before it returns, so code run by them can see
    // from this flag that the change came from the library and not from the user.
    syncing_ = true;
    SetWindowPos(hwnd_, nullptr, ToDevice(control_.Left()), ToDevice(control_.Top()),
                 ToDevice(control_.Width()), ToDevice(control_.Height()),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    syncing_ = false;
}

std::wstring Win32Peer::WideTextToShow() const {
    return sys::TextToWide(WindowTextToShow());
}

void Win32Peer::ApplyText() {
    const std::wstring text = WideTextToShow();
    // An unchanged text is not set again, which spares the window needless change notifications.
    // The repaint below happens either way, since a drawn control may show more than its window
    // text.
    if (WideWindowText(hwnd_) != text) {
        settingText_ = true;
        SetWindowTextW(hwnd_, text.c_str());
        settingText_ = false;
    }
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Peer::ApplyHint() {
    if (control_.Kind() == ui::ControlKind::Form)
        return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // uId is a window handle here, and the tooltip subclasses that window to see its mouse
    // messages itself, so nothing has to be relayed to it.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(hwnd_);
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    std::wstring hint = sys::TextToWide(control_.Hint());
    tool.lpszText = hint.data();
    const bool wanted = control_.ShowHint() && !hint.empty();
    HWND tip = backend_.Tooltip();
    // hasTool_ records whether the tool was really added: after a failed add it stays false, and
    // the next call tries again. An empty hint or ShowHint off removes an existing tool.
    if (wanted && !hasTool_)
        hasTool_ = SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
    else if (wanted)
        SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    else if (hasTool_) {
        SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        hasTool_ = false;
    }
}

void Win32Peer::Repaint() {
    if (hwnd_)
        RedrawWindow(hwnd_, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Win32Peer::SetFocus() {
    if (hwnd_)
        ::SetFocus(hwnd_);
}

void Win32Peer::BringToFront() {
    if (hwnd_)
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

LRESULT CALLBACK Win32Peer::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Our windows are Unicode, but the tree's and the tabs' notifications
    // are read as ANSI ones, as they always were (their texts are set and
    // read through messages of their own).
    if (msg == WM_NOTIFYFORMAT && lParam == NF_QUERY)
        return NFR_ANSI;
    if (Win32Peer* peer = FromWindow(hwnd)) {
        LRESULT result = 0;
        ui::RunAtBoundary([&] { result = peer->Handle(msg, wParam, lParam); });
        return result;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Messages a parent (form or panel) handles for its native children.
bool Win32Peer::HandleForChild(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_COMMAND: {
        // lParam is null for menu and accelerator commands; these have no child and are left to
        // HandleOwn. For a control, the high word is the notification code: wParam 0x03000064
        // gives 0x0300, EN_CHANGE, from the control with id 0x64.
        Win32Peer* child = FromWindow(reinterpret_cast<HWND>(lParam));
        if (!child)
            return false;
        result = 0;
        child->Command(HIWORD(wParam));
        return true;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        Win32Peer* child = FromWindow(header->hwndFrom);
        result = 0;
        return child && child->Notify(*header, result);
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        Win32Peer* child = FromWindow(reinterpret_cast<HWND>(lParam));
        if (!child)
            return false;
        HDC dc = reinterpret_cast<HDC>(wParam);
        // Button-type controls get this parent's colour, the others their own. The text background
        // and the returned brush must use the same colour, or the text would stand in a
        // differently coloured box. The system does not free the brush.
        const ui::TColor back = msg == WM_CTLCOLORBTN ? control_.Color() : child->control_.Color();
        SetTextColor(dc, ColorRef(child->control_.Font().color));
        SetBkColor(dc, ColorRef(back));
        result = reinterpret_cast<LRESULT>(backend_.BrushFor(back));
        return true;
    }
    case WM_SETCURSOR: {
        // Outside the client area the default handling sets the cursor, such as the sizing arrows
        // on a border. Inside it, the application's cursor wins over that of the control under the
        // mouse; if both are crDefault, the window's usual cursor stays.
        if (LOWORD(lParam) != HTCLIENT)
            return false;
        ui::TCursor cursor = backend_.AppCursor();
        if (cursor == ui::TCursor::crDefault)
            if (Win32Peer* under = FromWindow(reinterpret_cast<HWND>(wParam)))
                cursor = under->MouseCursor();
        if (cursor == ui::TCursor::crDefault)
            return false;
        SetCursor(CursorHandle(cursor));
        result = TRUE;
        return true;
    }
    default:
        return false;
    }
}

LRESULT Win32Peer::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    // An event handler may destroy this peer: after one runs, only the
    // local copy of the window handle is used.
    HWND hwnd = hwnd_;
    LRESULT result = 0;
    // Messages from children are tried first, then the kind's own handling, and only what both
    // decline goes on. Returning at once matters, because either may have run a handler that
    // destroyed this peer.
    if (HandleForChild(msg, wParam, lParam, result) || HandleOwn(msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT fills everything
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        RECT client;
        GetClientRect(hwnd_, &client);
        // Drawn off screen first, so that hovering does not flicker.
        HDC memory = CreateCompatibleDC(dc);
        // Made compatible with the window's DC, not with `memory`: a new memory DC holds a
        // monochrome bitmap, and one made to match it would lose the colours.
        HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
        HGDIOBJ old = SelectObject(memory, bitmap);
        Paint(memory, client);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        // The bitmap must be out of the DC before it can be deleted.
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_CLOSE:
        return 0; // a form's peer passes it on; nothing else closes
    case WM_QUERYENDSESSION:
        return TRUE; // the reader never holds a logout up
    // A zero wParam means the session goes on after all, and then nothing is done.
    case WM_ENDSESSION:
        // The session ends: the process may be ended as soon as this returns,
        // so what must outlive it is kept now, without a message box.
        if (wParam && ui::Application)
            ui::Application->EndSession();
        return 0;
    case WM_DESTROY:
        RemovePropA(hwnd_, kPeerProperty);
        // Windows destroys child windows along with their parent, so this can come before the
        // peer's destructor. With the handle null, the destructor and the later updates do
        // nothing, while the local copy still serves the default handling below.
        hwnd_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// ------------------------------------------------------- painted controls

PaintedPeer::PaintedPeer(Win32Backend& backend, ui::TControl& control)
    : Win32Peer(backend, control) {
    // The kind's overrides are not in effect yet in this constructor, so the window starts with
    // the plain caption; ApplyAll later sets the text that WindowTextToShow gives.
    CreateChildWindow(kPaintClass, 0, 0);
}

PaintedPeer::~PaintedPeer() {
    // ReleaseCapture sends WM_CAPTURECHANGED at once. By now a derived class's HandleOwn is out of
    // reach, which is why SplitterPeer releases the capture in its own destructor.
    if (hwnd_ && GetCapture() == hwnd_)
        ReleaseCapture();
}

ui::TColor PaintedPeer::BackColor() const {
    return control_.Parent() ? control_.Parent()->Color() : control_.Color();
}

// Letting go outside the control cancels the click. SplitterPeer overrides this to accept a drop
// anywhere.
void PaintedPeer::Released(POINT, bool inside) {
    if (inside)
        control_.UserClick(); // last: the handler may destroy this control
}

// Mouse on a drawn control: hover look, press and click.
bool PaintedPeer::HandleOwn(UINT msg, WPARAM, LPARAM lParam, LRESULT& result) {
    // The coordinates are signed: under capture the mouse can be left of or above the window. An
    // lParam of 0x000AFFFF means x = -1, y = 10, which is outside; read as unsigned, x would be
    // 65535.
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT client;
    result = 0;
    switch (msg) {
    case WM_MOUSEMOVE: {
        GetClientRect(hwnd_, &client);
        const bool inside = PtInRect(&client, point) != 0;
        if (inside != hot_) {
            hot_ = inside;
            if (inside) {
                // A leave request is used up by one WM_MOUSELEAVE, so it is made anew on each
                // entry; without it the hover look would stay after the mouse has gone.
                TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, 0};
                TrackMouseEvent(&track);
            }
            InvalidateRect(hwnd_, nullptr, FALSE);
        }
        return true;
    }
    case WM_MOUSELEAVE:
        hot_ = false;
        InvalidateRect(hwnd_, nullptr, FALSE);
        return true;
    case WM_LBUTTONDOWN:
        pressed_ = true;
        // Capture keeps moves and the release coming here while the mouse is outside, so hot_
        // follows it and the release is not missed.
        SetCapture(hwnd_);
        InvalidateRect(hwnd_, nullptr, FALSE);
        return true;
    // Also reached when another window takes the capture during a press; clearing pressed_ makes a
    // later release do nothing.
    case WM_CAPTURECHANGED:
        pressed_ = false;
        InvalidateRect(hwnd_, nullptr, FALSE);
        return true;
    case WM_LBUTTONUP: {
        if (!pressed_)
            return true;
        pressed_ = false;
        GetClientRect(hwnd_, &client);
        const bool inside = PtInRect(&client, point) != 0;
        InvalidateRect(hwnd_, nullptr, FALSE);
        // ReleaseCapture runs the WM_CAPTURECHANGED case before it returns. SplitterPeer relies on
        // this order: its drag bar is taken away before Released moves the splitter.
        if (GetCapture() == hwnd_)
            ReleaseCapture();
        Released(point, inside);
        return true;
    }
    default:
        return false;
    }
}

} // namespace win32
