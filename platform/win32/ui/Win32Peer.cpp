#include "platform/win32/ui/Win32Peer.h"

#include "platform/win32/ui/Dpi.h"

#include "platform/win32/ui/Painting.h"
#include "sys/WideText.h"
#include "platform/win32/ui/Win32Trees.h"
#include "ui/Application.h"
#include "ui/Boundary.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

#include <commctrl.h>
#include <windowsx.h>

namespace win32ui {

namespace {

constexpr char kPeerProperty[] = "KelvraPeer";
constexpr char kFormClass[] = "KelvraForm";
constexpr char kPanelClass[] = "KelvraPanel";
constexpr char kPaintClass[] = "KelvraPaint";

ui::TForm& AsForm(ui::TControl& c) {
    return static_cast<ui::TForm&>(c);
}

bool IsForm(const ui::TControl& c) {
    return c.Kind() == ui::ControlKind::Form;
}

// A form without a border (the splash picture) is never activated: nobody
// types into it, and under Wine an activated window becomes one the window
// manager handles, whose hiding then waits for the manager's answer (two
// seconds on a display without one).
bool TakesNoFocus(const ui::TForm& form) {
    return form.BorderStyle() == ui::TFormBorderStyle::bsNone;
}

HWND ParentHandle(const ui::TControl& control) {
    if (!control.Parent() || !control.Parent()->GetPeer())
        return nullptr;
    return static_cast<HWND>(control.Parent()->GetPeer()->NativeHandle());
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

std::string WindowText(HWND hwnd) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

struct Creation {
    LPCSTR className;
    DWORD style;
    DWORD exStyle;
};

Creation CreationFor(ui::TControl& control) {
    const DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
    switch (control.Kind()) {
    case ui::ControlKind::Form: {
        FrameStyle frame = FormFrameStyle(AsForm(control));
        return {kFormClass, frame.style, frame.exStyle};
    }
    case ui::ControlKind::Panel:
        return {kPanelClass, child | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case ui::ControlKind::Edit:
        return {WC_EDITA, child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ui::ControlKind::Button: {
        auto& button = static_cast<ui::TButton&>(control);
        return {WC_BUTTONA,
                child | WS_TABSTOP | (button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0};
    }
    case ui::ControlKind::ListBox:
        return {WC_LISTBOXA,
                child | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                WS_EX_CLIENTEDGE};
    case ui::ControlKind::TreeView:
        return {WC_TREEVIEWA,
                child | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                    TVS_SHOWSELALWAYS,
                WS_EX_CLIENTEDGE};
    case ui::ControlKind::TabControl:
        return {WC_TABCONTROLA, child | WS_TABSTOP | TCS_FOCUSNEVER, 0};
    case ui::ControlKind::Memo: {
        auto& memo = static_cast<ui::TMemo&>(control);
        DWORD style = child | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (memo.ReadOnly())
            style |= ES_READONLY;
        if (memo.Alignment() == ui::TAlignment::taCenter)
            style |= ES_CENTER;
        else if (memo.Alignment() == ui::TAlignment::taRightJustify)
            style |= ES_RIGHT;
        if (!memo.WordWrap())
            style |= ES_AUTOHSCROLL;
        const auto bars = memo.ScrollBars();
        if (bars == ui::TScrollStyle::ssVertical || bars == ui::TScrollStyle::ssBoth)
            style |= WS_VSCROLL;
        if (bars == ui::TScrollStyle::ssHorizontal || bars == ui::TScrollStyle::ssBoth)
            style |= WS_HSCROLL;
        return {WC_EDITA, style, memo.Border() ? static_cast<DWORD>(WS_EX_CLIENTEDGE) : 0u};
    }
    default: // tool buttons, labels, bevels, pictures, splitters: drawn by us
        return {kPaintClass, child, 0};
    }
}

} // namespace

void Win32Peer::RegisterClasses() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    for (LPCSTR name : {kFormClass, kPanelClass, kPaintClass}) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.style = name == kFormClass ? CS_DBLCLKS : CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        if (name == kFormClass)
            wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
        if (!wc.hIcon && name == kFormClass)
            wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
        RegisterClassExA(&wc);
    }
}

Win32Peer* Win32Peer::FromWindow(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    return static_cast<Win32Peer*>(GetPropA(hwnd, kPeerProperty));
}

Win32Peer::Win32Peer(Win32Backend& backend, ui::TControl& control)
    : backend_(backend), control_(control) {
    Creation how = CreationFor(control);
    HWND parent = ParentHandle(control);
    int x = ToDevice(control.Left()), y = ToDevice(control.Top());
    if (IsForm(control)) {
        // A form other than the main one belongs to the main window, so it
        // stays above it and leaves the taskbar to it.
        ui::TForm* main = ui::Application ? ui::Application->MainForm() : nullptr;
        if (main && main != &control && main->GetPeer())
            parent = static_cast<HWND>(main->GetPeer()->NativeHandle());
        if (AsForm(control).Position() == ui::TPosition::poDefault)
            x = y = CW_USEDEFAULT;
    }
    // A list box is a Unicode window, so that lines in UTF-8 show every script;
    // lines in the program's text reach it through the ANSI messages.
    if (control.Kind() == ui::ControlKind::ListBox)
        hwnd_ = CreateWindowExW(how.exStyle, WC_LISTBOXW, L"", how.style, x, y,
                                ToDevice(control.Width()), ToDevice(control.Height()), parent,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    else
        hwnd_ = CreateWindowExA(how.exStyle, how.className, control.Caption().c_str(), how.style, x,
                                y, ToDevice(control.Width()), ToDevice(control.Height()), parent,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!hwnd_)
        return;
    SetPropA(hwnd_, kPeerProperty, this);
    if (control.Kind() == ui::ControlKind::Edit || control.Kind() == ui::ControlKind::Memo)
        SetWindowSubclass(hwnd_, EditSubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
    ApplyAll();
}

Win32Peer::~Win32Peer() {
    if (!hwnd_)
        return;
    if (hasTool_) {
        TOOLINFOA tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = GetParent(hwnd_);
        tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
        SendMessageA(backend_.Tooltip(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    RemovePropA(hwnd_, kPeerProperty);
    if (control_.Kind() == ui::ControlKind::Edit || control_.Kind() == ui::ControlKind::Memo)
        RemoveWindowSubclass(hwnd_, EditSubclassProc, 1);
    DestroyWindow(hwnd_);
}

void Win32Peer::ApplyAll() {
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(backend_.FontFor(control_.Font())),
                 FALSE);
    EnableWindow(hwnd_, control_.Enabled());
    ApplyText();
    ApplyItems();
    ApplyTree(ui::Change::Items);
    ApplyHint();
    if (IsForm(control_))
        ApplyFormStyle();
    ApplyBounds();
    ApplyVisible();
}

void Win32Peer::Update(ui::Change what) {
    if (!hwnd_)
        return;
    switch (what) {
    case ui::Change::Bounds:
        ApplyBounds();
        break;
    case ui::Change::Visible:
        ApplyVisible();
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
        if (control_.Kind() == ui::ControlKind::SpeedButton ||
            control_.Kind() == ui::ControlKind::ListBox)
            ApplyText();
        break;
    case ui::Change::Items:
    case ui::Change::ItemIndex:
    case ui::Change::Extent:
        ApplyItems();
        ApplyTree(what);
        break;
    case ui::Change::Style:
        if (IsForm(control_))
            ApplyFormStyle();
        if (control_.Kind() == ui::ControlKind::Memo)
            SendMessageA(hwnd_, EM_SETREADONLY, static_cast<ui::TMemo&>(control_).ReadOnly(), 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
        break;
    case ui::Change::Color:
    case ui::Change::Picture:
    case ui::Change::Cursor:
        InvalidateRect(hwnd_, nullptr, TRUE);
        break;
    }
}

void Win32Peer::ApplyBounds() {
    if (IsForm(control_) && (IsZoomed(hwnd_) || IsIconic(hwnd_)))
        return; // the system places a maximised or minimised window
    syncing_ = true;
    SetWindowPos(hwnd_, nullptr, ToDevice(control_.Left()), ToDevice(control_.Top()),
                 ToDevice(control_.Width()), ToDevice(control_.Height()),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    syncing_ = false;
}

void Win32Peer::ApplyVisible() {
    if (!IsForm(control_)) {
        ShowWindow(hwnd_, control_.Visible() ? SW_SHOWNA : SW_HIDE);
        return;
    }
    auto& form = AsForm(control_);
    if (!form.Visible()) {
        ShowWindow(hwnd_, SW_HIDE);
        return;
    }
    int show = TakesNoFocus(form) ? SW_SHOWNOACTIVATE : SW_SHOW;
    if (form.WindowState() == ui::TWindowState::wsMaximized)
        show = SW_SHOWMAXIMIZED;
    else if (form.WindowState() == ui::TWindowState::wsMinimized)
        show = SW_SHOWMINIMIZED;
    ShowWindow(hwnd_, show);
    SyncFormBounds();
    if (form.FormStyle() != ui::TFormStyle::fsStayOnTop)
        RaiseStayOnTopForms();
}

namespace {

BOOL CALLBACK RaiseIfStayOnTop(HWND hwnd, LPARAM) {
    Win32Peer* peer = Win32Peer::FromWindow(hwnd);
    if (peer && IsWindowVisible(hwnd) && peer->Control().Kind() == ui::ControlKind::Form &&
        static_cast<ui::TForm&>(peer->Control()).FormStyle() == ui::TFormStyle::fsStayOnTop) {
        // Out of the top band and back in: a change of order that the
        // window system passes on to the display.
        const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
        SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, flags);
    }
    return TRUE;
}

} // namespace

// A window shown later goes under the forms that stay on top. The system
// keeps that order itself; without a window manager (Wine on a bare X
// display) the newest window would cover them, so the order is restated.
void Win32Peer::RaiseStayOnTopForms() {
    EnumThreadWindows(GetCurrentThreadId(), RaiseIfStayOnTop, 0);
}

void Win32Peer::ApplyFormStyle() {
    auto& form = AsForm(control_);
    FrameStyle frame = FormFrameStyle(form);
    const LONG_PTR keep = GetWindowLongPtrA(hwnd_, GWL_STYLE) &
                          (WS_VISIBLE | WS_DISABLED | WS_MAXIMIZE | WS_MINIMIZE);
    SetWindowLongPtrA(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(frame.style) | keep);
    SetWindowLongPtrA(hwnd_, GWL_EXSTYLE, frame.exStyle & ~static_cast<DWORD>(WS_EX_TOPMOST));
    syncing_ = true;
    SetWindowPos(hwnd_,
                 form.FormStyle() == ui::TFormStyle::fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0,
                 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    syncing_ = false;
    if (IsWindowVisible(hwnd_)) {
        const auto state = form.WindowState();
        if (state == ui::TWindowState::wsMaximized && !IsZoomed(hwnd_))
            ShowWindow(hwnd_, SW_MAXIMIZE);
        else if (state == ui::TWindowState::wsMinimized && !IsIconic(hwnd_))
            ShowWindow(hwnd_, SW_MINIMIZE);
        else if (state == ui::TWindowState::wsNormal && (IsZoomed(hwnd_) || IsIconic(hwnd_)))
            ShowWindow(hwnd_, SW_RESTORE);
    }
}

void Win32Peer::ApplyText() {
    std::string text;
    switch (control_.Kind()) {
    case ui::ControlKind::Edit:
        text = static_cast<ui::TEdit&>(control_).Text();
        break;
    case ui::ControlKind::Memo:
        text = JoinLines(static_cast<ui::TMemo&>(control_).Lines());
        break;
    case ui::ControlKind::SpeedButton:
    case ui::ControlKind::ListBox:
        // Drawn by the program, so the window text is free for the name that
        // assistive tools read.
        text = control_.AccessibleName().empty() ? control_.Caption() : control_.AccessibleName();
        break;
    default:
        text = control_.Caption();
        break;
    }
    if (WindowText(hwnd_) != text) {
        settingText_ = true;
        SetWindowTextA(hwnd_, text.c_str());
        settingText_ = false;
    }
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Peer::ApplyItems() {
    if (control_.Kind() != ui::ControlKind::ListBox)
        return;
    auto& list = static_cast<ui::TListBox&>(control_);
    SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
    SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : list.Items()) {
        if (list.Utf8Items()) {
            const std::wstring wide = sys::Utf8ToWide(item);
            SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        } else {
            SendMessageA(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
    }
    SendMessageA(hwnd_, LB_SETITEMHEIGHT, 0, ToDevice(list.ItemHeight()));
    SendMessageA(hwnd_, LB_SETHORIZONTALEXTENT, ToDevice(list.HorizontalExtent()), 0);
    SendMessageA(hwnd_, LB_SETCURSEL, list.ItemIndex(), 0);
    SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Peer::ApplyTree(ui::Change what) {
    if (control_.Kind() == ui::ControlKind::TreeView) {
        auto& tree = static_cast<ui::TTreeView&>(control_);
        if (what == ui::Change::Items)
            FillTree(hwnd_, tree, treeRows_);
        SelectTreeRow(hwnd_, tree, treeRows_);
    } else if (control_.Kind() == ui::ControlKind::TabControl) {
        auto& tabs = static_cast<ui::TTabControl&>(control_);
        if (what == ui::Change::Items)
            FillTabs(hwnd_, tabs);
        else
            SelectTab(hwnd_, tabs);
    }
}

void Win32Peer::ApplyHint() {
    if (IsForm(control_))
        return;
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(hwnd_);
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    std::string hint = control_.Hint();
    tool.lpszText = hint.data();
    const bool wanted = control_.ShowHint() && !hint.empty();
    HWND tip = backend_.Tooltip();
    if (wanted && !hasTool_)
        hasTool_ = SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
    else if (wanted)
        SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    else if (hasTool_) {
        SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        hasTool_ = false;
    }
}

void Win32Peer::SyncFormBounds() {
    if (syncing_ || !IsWindowVisible(hwnd_) || IsIconic(hwnd_))
        return;
    RECT rect;
    GetWindowRect(hwnd_, &rect);
    syncing_ = true;
    // The state first, so that the form keeps its normal bounds apart.
    AsForm(control_).UserWindowState(IsZoomed(hwnd_) ? ui::TWindowState::wsMaximized
                                                     : ui::TWindowState::wsNormal);
    control_.SetBounds(ToLibrary(rect.left), ToLibrary(rect.top), ToLibrary(rect.right - rect.left),
                       ToLibrary(rect.bottom - rect.top));
    syncing_ = false;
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
    if (!hwnd_)
        return;
    const bool noFocus = IsForm(control_) && TakesNoFocus(AsForm(control_));
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | (noFocus ? SWP_NOACTIVATE : 0));
    if (IsForm(control_) && !noFocus)
        SetForegroundWindow(hwnd_);
}

ui::TColor Win32Peer::BackColor() const {
    return control_.Parent() ? control_.Parent()->Color() : control_.Color();
}

LRESULT CALLBACK Win32Peer::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (Win32Peer* peer = FromWindow(hwnd)) {
        LRESULT result = 0;
        ui::RunAtBoundary([&] { result = peer->Handle(msg, wParam, lParam); });
        return result;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Messages a parent (form or panel) handles for its native children.
bool Win32Peer::HandleCommon(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_COMMAND: {
        Win32Peer* child = FromWindow(reinterpret_cast<HWND>(lParam));
        if (!child)
            return false;
        const int code = HIWORD(wParam);
        ui::TControl& c = child->control_;
        result = 0;
        if (c.Kind() == ui::ControlKind::Button && code == BN_CLICKED)
            c.UserClick();
        else if (c.Kind() == ui::ControlKind::ListBox && code == LBN_SELCHANGE)
            static_cast<ui::TListBox&>(c).UserSelect(
                static_cast<int>(SendMessageA(child->hwnd_, LB_GETCURSEL, 0, 0)));
        else if (c.Kind() == ui::ControlKind::Edit && code == EN_CHANGE && !child->settingText_)
            static_cast<ui::TEdit&>(c).UserEdited(WindowText(child->hwnd_));
        return true;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        Win32Peer* child = FromWindow(header->hwndFrom);
        return child && HandleTreeNotify(child->control_, *header, result);
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        Win32Peer* child = FromWindow(reinterpret_cast<HWND>(lParam));
        if (!child)
            return false;
        HDC dc = reinterpret_cast<HDC>(wParam);
        const ui::TColor back = msg == WM_CTLCOLORBTN ? control_.Color() : child->control_.Color();
        SetTextColor(dc, ColorRef(child->control_.Font().color));
        SetBkColor(dc, ColorRef(back));
        result = reinterpret_cast<LRESULT>(backend_.BrushFor(back));
        return true;
    }
    case WM_SETCURSOR: {
        if (LOWORD(lParam) != HTCLIENT)
            return false;
        ui::TCursor cursor = backend_.AppCursor();
        if (cursor == ui::TCursor::crDefault) {
            Win32Peer* under = FromWindow(reinterpret_cast<HWND>(wParam));
            if (under)
                cursor = under->control_.Cursor();
            if (under && cursor == ui::TCursor::crDefault &&
                under->control_.Kind() == ui::ControlKind::Splitter) {
                const ui::TAlign align = under->control_.Align();
                cursor = align == ui::TAlign::alLeft || align == ui::TAlign::alRight
                             ? ui::TCursor::crHSplit
                             : ui::TCursor::crVSplit;
            }
        }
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
    if (HandleCommon(msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT fills everything
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        Paint(dc);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_CLOSE:
        if (IsForm(control_))
            AsForm(control_).UserClose();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE; // the reader never holds a logout up
    case WM_ENDSESSION:
        // The session ends: the process may be ended as soon as this returns,
        // so what must outlive it is kept now, without a message box.
        if (wParam && ui::Application)
            ui::Application->EndSession();
        return 0;
    case WM_MOVE:
    case WM_SIZE:
        if (IsForm(control_))
            SyncFormBounds();
        break;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (!IsForm(control_) && control_.Kind() != ui::ControlKind::Panel) {
            HandleMouse(msg, lParam);
            return 0;
        }
        if (msg == WM_LBUTTONUP) {
            control_.UserClick();
            return 0;
        }
        break;
    case WM_DESTROY:
        RemovePropA(hwnd_, kPeerProperty);
        hwnd_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void Win32Peer::Paint(HDC dc) {
    RECT client;
    GetClientRect(hwnd_, &client);
    // Drawn off screen first, so that hovering does not flicker.
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    PaintState state{BackColor(), hot_, pressed_};
    PaintControl(memory, client, control_, state, backend_);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// Mouse on a drawn control: hover look, press and click, splitter drag.
void Win32Peer::HandleMouse(UINT msg, LPARAM lParam) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT client;
    GetClientRect(hwnd_, &client);
    const bool splitter = control_.Kind() == ui::ControlKind::Splitter;
    const bool horizontal =
        control_.Align() == ui::TAlign::alLeft || control_.Align() == ui::TAlign::alRight;
    // Where the splitter bar would go: where the mouse is in the parent, less
    // where in the bar the drag began.
    auto barPosition = [&] {
        POINT inParent = point;
        MapWindowPoints(hwnd_, GetParent(hwnd_), &inParent, 1);
        return (horizontal ? inParent.x : inParent.y) - dragOffset_;
    };
    switch (msg) {
    case WM_MOUSEMOVE: {
        if (splitter && dragging_) {
            const int position = barPosition();
            if (position != dragPosition_) {
                DrawDragBar(); // off at the old place, on at the new one
                dragPosition_ = position;
                DrawDragBar();
            }
        }
        const bool inside = PtInRect(&client, point) != 0;
        if (inside != hot_) {
            hot_ = inside;
            if (inside) {
                TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, 0};
                TrackMouseEvent(&track);
            }
            InvalidateRect(hwnd_, nullptr, FALSE);
        }
        break;
    }
    case WM_MOUSELEAVE:
        hot_ = false;
        InvalidateRect(hwnd_, nullptr, FALSE);
        break;
    case WM_LBUTTONDOWN:
        pressed_ = true;
        dragOffset_ = horizontal ? point.x : point.y;
        SetCapture(hwnd_);
        InvalidateRect(hwnd_, nullptr, FALSE);
        if (splitter) {
            dragging_ = true;
            dragPosition_ = ToDevice(horizontal ? control_.Left() : control_.Top());
            DrawDragBar();
        }
        break;
    case WM_CAPTURECHANGED:
        pressed_ = false;
        if (dragging_) {
            DrawDragBar();
            dragging_ = false;
        }
        InvalidateRect(hwnd_, nullptr, FALSE);
        break;
    case WM_LBUTTONUP: {
        if (!pressed_)
            break;
        pressed_ = false;
        const bool inside = PtInRect(&client, point) != 0;
        InvalidateRect(hwnd_, nullptr, FALSE);
        if (dragging_) {
            DrawDragBar();
            dragging_ = false;
        }
        if (GetCapture() == hwnd_)
            ReleaseCapture();
        if (splitter) {
            static_cast<ui::TSplitter&>(control_).UserDrag(ToLibrary(barPosition()));
        } else if (inside) {
            control_.UserClick(); // last: the handler may destroy this control
        }
        break;
    }
    default:
        break;
    }
}

// Inverts the splitter bar's shape at the drag position, over the parent and
// its children; drawing it twice takes it away again.
void Win32Peer::DrawDragBar() {
    HWND parent = GetParent(hwnd_);
    HDC dc = GetDCEx(parent, nullptr, DCX_CACHE);
    const bool horizontal =
        control_.Align() == ui::TAlign::alLeft || control_.Align() == ui::TAlign::alRight;
    const int width = ToDevice(control_.Width()), height = ToDevice(control_.Height());
    if (horizontal)
        PatBlt(dc, dragPosition_, ToDevice(control_.Top()), width, height, DSTINVERT);
    else
        PatBlt(dc, ToDevice(control_.Left()), dragPosition_, width, height, DSTINVERT);
    ReleaseDC(parent, dc);
}

LRESULT CALLBACK Win32Peer::EditSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR, DWORD_PTR data) {
    auto* peer = reinterpret_cast<Win32Peer*>(data);
    if (msg == WM_CHAR && peer->control_.Kind() == ui::ControlKind::Edit) {
        char key = 0;
        ui::RunAtBoundary([&] {
            key = static_cast<ui::TEdit&>(peer->control_).UserKeyPress(static_cast<char>(wParam));
        });
        if (key == 0 || key == '\r')
            return 0; // swallowed (and no beep for Enter in a one-line field)
        wParam = static_cast<unsigned char>(key);
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

} // namespace win32ui
