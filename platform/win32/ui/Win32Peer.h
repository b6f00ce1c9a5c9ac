#pragma once
// What every peer of the Win32 backend does: its window, bounds, visibility,
// enabling, font, text and hint, and the messages a form or panel handles
// for its native children. One class per kind of control derives from it
// (Win32Form.cpp, Win32Panels.cpp, Win32StdCtrls.cpp, Win32Trees.cpp).
// NativeHandle() gives the HWND, so that platform controls (the browser) can
// put their windows inside.
#include "platform/win32/ui/Win32Backend.h"
#include "ui/Control.h"

#include <windows.h>

#include <commctrl.h>

namespace win32 {

// Window classes of the windows this backend draws itself: Unicode windows,
// so that a caption in any script survives (texts through sys::TextToWide).
inline constexpr wchar_t kFormClass[] = L"KelvraForm";
inline constexpr wchar_t kPanelClass[] = L"KelvraPanel";
inline constexpr wchar_t kPaintClass[] = L"KelvraPaint";

// The window of the control's parent, where the control's window goes.
HWND ParentWindow(const ui::TControl& control);
// The window's text, and the same as a settings text (sys::WideToText).
std::wstring WideWindowText(HWND hwnd);
std::string WindowText(HWND hwnd);

class Win32Peer : public ui::Peer {
  public:
    ~Win32Peer() override;

    void Update(ui::Change what) override;
    void Repaint() override;
    void SetFocus() override;
    void BringToFront() override;
    void* NativeHandle() override { return hwnd_; }

    HWND Handle() const { return hwnd_; }
    ui::TControl& Control() const { return control_; }
    // Applies every property once, right after the peer is made.
    void ApplyAll();
    // The peer of one of our windows, or null for other windows.
    static Win32Peer* FromWindow(HWND hwnd);
    // Registers the window classes of forms, panels and painted controls.
    static void RegisterClasses();

  protected:
    Win32Peer(Win32Backend& backend, ui::TControl& control);
    // Makes the control's window, a Unicode one, as a child of its parent's,
    // at its bounds.
    void CreateChildWindow(LPCWSTR className, DWORD style, DWORD exStyle);
    // Makes `hwnd` (null when it could not be made) this peer's window.
    void Attach(HWND hwnd);

    // Kind-specific updates; the base handles bounds, visibility, enabling,
    // text, font, hints and repainting. True when the change is dealt with
    // completely. ApplyAll offers Style and Items here too.
    virtual bool UpdateOwn(ui::Change what) { return false; }
    // The window text: the caption unless the kind says otherwise.
    virtual std::string WindowTextToShow() const { return control_.Caption(); }
    // The same as the window takes it: a settings text unless the kind says
    // otherwise.
    virtual std::wstring WideTextToShow() const;
    // Messages to this peer's own window (forms, panels, painted controls).
    // True when handled; `result` is then the answer.
    virtual bool HandleOwn(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        return false;
    }
    // Draws the window (forms, panels, painted controls), off screen.
    virtual void Paint(HDC dc, const RECT& client) {}
    // A WM_COMMAND notification from this control's window to its parent.
    virtual void Command(int code) {}
    // A WM_NOTIFY from this control's window; false when not one of its own.
    virtual bool Notify(const NMHDR& header, LRESULT& result) { return false; }
    // The cursor over the control when the application shows none of its own.
    virtual ui::TCursor MouseCursor() const { return control_.Cursor(); }

    void ApplyBounds();
    void ApplyText();

    Win32Backend& backend_;
    ui::TControl& control_;
    HWND hwnd_ = nullptr;
    bool syncing_ = false;     // the library is moving the window
    bool settingText_ = false; // the library is setting the window text

  private:
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    bool HandleForChild(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void ApplyHint();

    bool hasTool_ = false; // registered with the tooltip window
};

// A control drawn by this backend in a window of its own: the look under the
// mouse, pressing and clicking.
class PaintedPeer : public Win32Peer {
  protected:
    PaintedPeer(Win32Backend& backend, ui::TControl& control);
    ~PaintedPeer() override;
    bool HandleOwn(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Colour of what lies behind a control drawn without its own background.
    ui::TColor BackColor() const;
    // The left button went up after going down on the control.
    virtual void Released(POINT point, bool inside);

    bool hot_ = false;     // the mouse is over it
    bool pressed_ = false; // the left button went down on it
};

} // namespace win32
