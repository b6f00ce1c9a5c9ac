#pragma once
// The class library's backend on the Win32 API: real windows for every
// control kind, the message loop, timers and message boxes.
#include "ui/Backend.h"

#include <windows.h>

#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace win32 {

class Win32Backend : public ui::Backend {
  public:
    Win32Backend();
    ~Win32Backend() override;

    // --- ui::Backend ---
    std::unique_ptr<ui::Peer> CreatePeer(ui::TControl& control) override;
    void RunLoop(const std::function<bool()>& done) override;
    void ProcessMessages() override;
    void WaitForMessage(std::uint32_t ms) override;
    void Post(std::function<void()> action) override;
    void Wake() override;
    void StartTimer(ui::TimerId id, std::uint32_t intervalMs) override;
    void StopTimer(ui::TimerId id) override;
    void ShowMessageBox(const std::string& text, const std::string& caption,
                        ui::MessageKind kind) override;
    void BeginModal(ui::TForm& form) override;
    void EndModal(ui::TForm& form) override;
    void SetAppCursor(ui::TCursor cursor) override;
    ui::TSize ScreenSize() override;
    std::vector<ui::TRect> WorkAreas() override;
    int TextWidth(const ui::TFont& font, std::string_view text) override;
    int Utf8TextWidth(const ui::TFont& font, std::string_view utf8) override;
    int TextHeight(const ui::TFont& font) override;
    ui::TRect FrameInsets(const ui::TForm& form) override;

    // --- For the peers ---
    HFONT FontFor(const ui::TFont& font);
    HBRUSH BrushFor(ui::TColor color);
    ui::TCursor AppCursor() const { return appCursor_; }
    // The tooltip window that shows every control's hint.
    HWND Tooltip();

  private:
    static LRESULT CALLBACK MessageWindowProc(HWND, UINT, WPARAM, LPARAM);
    void RunOnePosted();
    void Dispatch(MSG& msg);
    bool MoveFocus(const MSG& msg);
    bool OfferShortcut(const MSG& msg);

    HWND messageWindow_ = nullptr;
    HWND tooltip_ = nullptr;
    std::deque<std::function<void()>> posted_;
    std::vector<std::pair<ui::TFont, HFONT>> fonts_;
    std::map<ui::TColor, HBRUSH> brushes_;
    std::map<const ui::TForm*, std::vector<HWND>> disabledForModal_;
    ui::TCursor appCursor_ = ui::TCursor::crDefault;
};

// Window styles of a form's frame, shared by window creation and FrameInsets.
struct FrameStyle {
    DWORD style;
    DWORD exStyle;
};
FrameStyle FormFrameStyle(const ui::TForm& form);

COLORREF ColorRef(ui::TColor color);
HCURSOR CursorHandle(ui::TCursor cursor);

} // namespace win32
