#pragma once
// The native window of one library control. NativeHandle() gives its HWND,
// so that platform controls (the browser) can put their windows inside.
#include "platform/win32/ui/Win32Backend.h"
#include "ui/Control.h"

#include <windows.h>

#include <commctrl.h>

#include <vector>

namespace win32ui {

class Win32Peer : public ui::Peer {
  public:
    Win32Peer(Win32Backend& backend, ui::TControl& control);
    ~Win32Peer() override;

    void Update(ui::Change what) override;
    void Repaint() override;
    void SetFocus() override;
    void BringToFront() override;
    void* NativeHandle() override { return hwnd_; }

    HWND Handle() const { return hwnd_; }
    ui::TControl& Control() const { return control_; }
    // The peer of one of our windows, or null for other windows.
    static Win32Peer* FromWindow(HWND hwnd);
    // Registers the window classes of forms, panels and painted controls.
    static void RegisterClasses();

  private:
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK EditSubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    bool HandleCommon(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void HandleMouse(UINT msg, LPARAM lParam);
    void Paint(HDC dc);
    void ApplyAll();
    void ApplyBounds();
    void ApplyVisible();
    void ApplyFormStyle();
    void ApplyText();
    void ApplyHint();
    void ApplyItems();
    void ApplyTree(ui::Change what);
    void SyncFormBounds();
    void DrawDragBar();
    static void RaiseStayOnTopForms();
    // Colour of what lies behind a control drawn without its own background.
    ui::TColor BackColor() const;

    Win32Backend& backend_;
    ui::TControl& control_;
    HWND hwnd_ = nullptr;
    bool syncing_ = false; // the library is moving the window
    bool settingText_ = false;
    std::vector<HTREEITEM> treeRows_; // tree view: the item of each index
    bool hot_ = false;                // the mouse is over it
    bool pressed_ = false;            // the left button went down on it
    bool hasTool_ = false;            // registered with the tooltip window
    int dragOffset_ = 0;              // splitter: where in the bar the drag began
    bool dragging_ = false;           // splitter: the drag bar is drawn
    int dragPosition_ = 0;            // splitter: where the drag bar is drawn
};

} // namespace win32ui
