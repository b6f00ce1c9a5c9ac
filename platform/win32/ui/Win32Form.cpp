// Forms: top-level windows with the frame of their border style, stay-on-top
// and window state, and the user's moves copied back into the form.
#include "platform/win32/ui/Win32Peers.h"

#include "platform/win32/ui/Dpi.h"
#include "platform/win32/ui/Painting.h"
#include "sys/WideText.h"
#include "ui/Application.h"
#include "ui/Forms.h"

namespace win32 {

namespace {

// A form without a border (the splash picture) is never activated: nobody
// types into it, and under Wine an activated window becomes one the window
// manager handles, whose hiding then waits for the manager's answer (two
// seconds on a display without one).
bool TakesNoFocus(const ui::TForm& form) {
    return form.BorderStyle() == ui::TFormBorderStyle::bsNone;
}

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

// A window shown later goes under the forms that stay on top. The system
// keeps that order itself; without a window manager (Wine on a bare X
// display) the newest window would cover them, so the order is restated.
void RaiseStayOnTopForms() {
    EnumThreadWindows(GetCurrentThreadId(), RaiseIfStayOnTop, 0);
}

class FormPeer final : public Win32Peer {
  public:
    FormPeer(ui::TForm& form, Win32Backend& backend) : Win32Peer(backend, form), form_(form) {
        const FrameStyle frame = FormFrameStyle(form);
        // A form other than the main one belongs to the main window, so it
        // stays above it and leaves the taskbar to it.
        HWND owner = nullptr;
        ui::TForm* main = ui::Application ? ui::Application->MainForm() : nullptr;
        if (main && main != &form && main->GetPeer())
            owner = static_cast<HWND>(main->GetPeer()->NativeHandle());
        int x = ToDevice(form.Left()), y = ToDevice(form.Top());
        if (form.Position() == ui::TPosition::poDefault)
            x = y = CW_USEDEFAULT;
        Attach(CreateWindowExW(frame.exStyle, kFormClass, sys::TextToWide(form.Caption()).c_str(),
                               frame.style, x, y, ToDevice(form.Width()), ToDevice(form.Height()),
                               owner, nullptr, GetModuleHandleA(nullptr), nullptr));
    }

    void BringToFront() override {
        if (!hwnd_)
            return;
        const bool noFocus = TakesNoFocus(form_);
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | (noFocus ? SWP_NOACTIVATE : 0));
        if (!noFocus)
            SetForegroundWindow(hwnd_);
    }

  protected:
    bool UpdateOwn(ui::Change what) override {
        switch (what) {
        case ui::Change::Bounds:
            // The system places a maximised or minimised window.
            if (!IsZoomed(hwnd_) && !IsIconic(hwnd_))
                ApplyBounds();
            return true;
        case ui::Change::Visible:
            ApplyVisible();
            return true;
        case ui::Change::Style:
            ApplyStyle();
            return false; // and repainted
        default:
            return false;
        }
    }

    bool HandleOwn(UINT msg, WPARAM, LPARAM, LRESULT& result) override {
        result = 0;
        switch (msg) {
        case WM_CLOSE:
            form_.UserClose();
            return true;
        case WM_MOVE:
        case WM_SIZE:
            SyncBounds();
            return false; // the system's handling as well
        case WM_LBUTTONUP:
            form_.UserClick();
            return true;
        default:
            return false;
        }
    }

    void Paint(HDC dc, const RECT& client) override { Fill(dc, client, form_.Color(), backend_); }

  private:
    void ApplyVisible() {
        if (!form_.Visible()) {
            ShowWindow(hwnd_, SW_HIDE);
            return;
        }
        int show = TakesNoFocus(form_) ? SW_SHOWNOACTIVATE : SW_SHOW;
        if (form_.WindowState() == ui::TWindowState::wsMaximized)
            show = SW_SHOWMAXIMIZED;
        else if (form_.WindowState() == ui::TWindowState::wsMinimized)
            show = SW_SHOWMINIMIZED;
        ShowWindow(hwnd_, show);
        SyncBounds();
        if (form_.FormStyle() != ui::TFormStyle::fsStayOnTop)
            RaiseStayOnTopForms();
    }

    void ApplyStyle() {
        const FrameStyle frame = FormFrameStyle(form_);
        const LONG_PTR keep = GetWindowLongPtrA(hwnd_, GWL_STYLE) &
                              (WS_VISIBLE | WS_DISABLED | WS_MAXIMIZE | WS_MINIMIZE);
        SetWindowLongPtrA(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(frame.style) | keep);
        SetWindowLongPtrA(hwnd_, GWL_EXSTYLE, frame.exStyle & ~static_cast<DWORD>(WS_EX_TOPMOST));
        syncing_ = true;
        SetWindowPos(
            hwnd_, form_.FormStyle() == ui::TFormStyle::fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST,
            0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        syncing_ = false;
        if (IsWindowVisible(hwnd_)) {
            const auto state = form_.WindowState();
            if (state == ui::TWindowState::wsMaximized && !IsZoomed(hwnd_))
                ShowWindow(hwnd_, SW_MAXIMIZE);
            else if (state == ui::TWindowState::wsMinimized && !IsIconic(hwnd_))
                ShowWindow(hwnd_, SW_MINIMIZE);
            else if (state == ui::TWindowState::wsNormal && (IsZoomed(hwnd_) || IsIconic(hwnd_)))
                ShowWindow(hwnd_, SW_RESTORE);
        }
    }

    // The user moved, resized or maximised the window: the form follows.
    void SyncBounds() {
        if (syncing_ || !IsWindowVisible(hwnd_) || IsIconic(hwnd_))
            return;
        RECT rect;
        GetWindowRect(hwnd_, &rect);
        syncing_ = true;
        // The state first, so that the form keeps its normal bounds apart.
        form_.UserWindowState(IsZoomed(hwnd_) ? ui::TWindowState::wsMaximized
                                              : ui::TWindowState::wsNormal);
        form_.SetBounds(ToLibrary(rect.left), ToLibrary(rect.top),
                        ToLibrary(rect.right - rect.left), ToLibrary(rect.bottom - rect.top));
        syncing_ = false;
    }

    ui::TForm& form_;
};

} // namespace

std::unique_ptr<Win32Peer> NewFormPeer(ui::TControl& form, Win32Backend& backend) {
    return std::make_unique<FormPeer>(static_cast<ui::TForm&>(form), backend);
}

} // namespace win32
