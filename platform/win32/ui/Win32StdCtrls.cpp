// Labels, edit fields, push buttons, list boxes and memos.
#include "platform/win32/ui/Win32Peers.h"

#include "platform/win32/ui/Dpi.h"
#include "platform/win32/ui/Painting.h"
#include "sys/WideText.h"
#include "ui/Boundary.h"
#include "ui/StdCtrls.h"

namespace win32 {

namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

// Text in the font and colour; underline and hand cursor make the link look.
class LabelPeer final : public PaintedPeer {
  public:
    LabelPeer(ui::TLabel& label, Win32Backend& backend)
        : PaintedPeer(backend, label), label_(label) {}

  protected:
    void Paint(HDC dc, const RECT& client) override {
        Fill(dc, client, label_.Transparent() ? BackColor() : label_.Color(), backend_);
        UINT format = DT_NOCLIP;
        if (label_.Alignment() == ui::TAlignment::taCenter)
            format |= DT_CENTER;
        else if (label_.Alignment() == ui::TAlignment::taRightJustify)
            format |= DT_RIGHT;
        DrawCaption(dc, client, label_, format, backend_);
    }

  private:
    ui::TLabel& label_;
};

// A Unicode EDIT window, subclassed so that every typed character the field's
// text holds in one byte goes through UserKeyPress first. Its text is a
// settings text, or with the input encoding UTF-8: a query in any script.
class EditPeer final : public Win32Peer {
  public:
    EditPeer(ui::TEdit& edit, Win32Backend& backend) : Win32Peer(backend, edit), edit_(edit) {
        CreateChildWindow(WC_EDITW, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
        if (hwnd_)
            SetWindowSubclass(hwnd_, SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    ~EditPeer() override {
        if (hwnd_)
            RemoveWindowSubclass(hwnd_, SubclassProc, 1);
    }

  protected:
    std::string WindowTextToShow() const override { return edit_.Text(); }
    std::wstring WideTextToShow() const override { return ToWide(edit_.Text()); }

    void Command(int code) override {
        if (code == EN_CHANGE && !settingText_)
            edit_.UserEdited(FromWide(WideWindowText(hwnd_)));
    }

  private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR data) {
        auto* peer = reinterpret_cast<EditPeer*>(data);
        if (msg == WM_CHAR) {
            const std::string typed = peer->FromWide(std::wstring(1, static_cast<wchar_t>(wParam)));
            if (typed.size() == 1) {
                char key = 0;
                ui::RunAtBoundary([&] { key = peer->edit_.UserKeyPress(typed[0]); });
                if (key == 0 || key == '\r')
                    return 0; // swallowed (and no beep for Enter in a one-line field)
                const std::wstring replaced = peer->ToWide(std::string(1, key));
                if (key != typed[0] && replaced.size() == 1)
                    wParam = replaced[0];
            }
        }
        return DefSubclassProc(hwnd, msg, wParam, lParam);
    }

    std::wstring ToWide(const std::string& text) const {
        return edit_.InputEncoding() ? sys::Utf8ToWide(text) : sys::TextToWide(text);
    }
    std::string FromWide(const std::wstring& text) const {
        return edit_.InputEncoding() ? sys::WideToUtf8(text) : sys::WideToText(text);
    }

    ui::TEdit& edit_;
};

class ButtonPeer final : public Win32Peer {
  public:
    ButtonPeer(ui::TButton& button, Win32Backend& backend)
        : Win32Peer(backend, button), button_(button) {
        CreateChildWindow(WC_BUTTONW,
                          WS_TABSTOP | (button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0);
    }

  protected:
    void Command(int code) override {
        if (code == BN_CLICKED)
            button_.UserClick();
    }

  private:
    ui::TButton& button_;
};

// A Unicode LISTBOX, so that lines in UTF-8 show every script; lines in the
// program's text reach it through the ANSI messages.
class ListBoxPeer final : public Win32Peer {
  public:
    ListBoxPeer(ui::TListBox& list, Win32Backend& backend) : Win32Peer(backend, list), list_(list) {
        Attach(CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTBOXW, L"",
                               WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL |
                                   LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                               ToDevice(list.Left()), ToDevice(list.Top()), ToDevice(list.Width()),
                               ToDevice(list.Height()), ParentWindow(list), nullptr,
                               GetModuleHandleA(nullptr), nullptr));
    }

  protected:
    // The window text is free for the name that assistive tools read.
    std::string WindowTextToShow() const override {
        return list_.AccessibleName().empty() ? list_.Caption() : list_.AccessibleName();
    }

    bool UpdateOwn(ui::Change what) override {
        switch (what) {
        case ui::Change::Hint:
            ApplyText(); // the accessible name may follow the hint
            return false;
        case ui::Change::Items:
        case ui::Change::ItemIndex:
        case ui::Change::Extent:
            ApplyItems();
            return true;
        default:
            return false;
        }
    }

    void Command(int code) override {
        if (code == LBN_SELCHANGE)
            list_.UserSelect(static_cast<int>(SendMessageA(hwnd_, LB_GETCURSEL, 0, 0)));
    }

  private:
    void ApplyItems() {
        SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
        SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0);
        for (const std::string& item : list_.Items()) {
            if (list_.Utf8Items()) {
                const std::wstring wide = sys::Utf8ToWide(item);
                SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
            } else {
                SendMessageA(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
            }
        }
        SendMessageA(hwnd_, LB_SETITEMHEIGHT, 0, ToDevice(list_.ItemHeight()));
        SendMessageA(hwnd_, LB_SETHORIZONTALEXTENT, ToDevice(list_.HorizontalExtent()), 0);
        SendMessageA(hwnd_, LB_SETCURSEL, list_.ItemIndex(), 0);
        SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

    ui::TListBox& list_;
};

// A multi-line EDIT window: read-only, alignment, scroll bars, border.
class MemoPeer final : public Win32Peer {
  public:
    MemoPeer(ui::TMemo& memo, Win32Backend& backend) : Win32Peer(backend, memo), memo_(memo) {
        DWORD style = WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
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
        CreateChildWindow(WC_EDITW, style,
                          memo.Border() ? static_cast<DWORD>(WS_EX_CLIENTEDGE) : 0u);
    }

  protected:
    std::string WindowTextToShow() const override { return JoinLines(memo_.Lines()); }

    bool UpdateOwn(ui::Change what) override {
        if (what == ui::Change::Style)
            SendMessageA(hwnd_, EM_SETREADONLY, memo_.ReadOnly(), 0);
        return false;
    }

  private:
    ui::TMemo& memo_;
};

} // namespace

std::unique_ptr<Win32Peer> NewLabelPeer(ui::TControl& label, Win32Backend& backend) {
    return std::make_unique<LabelPeer>(static_cast<ui::TLabel&>(label), backend);
}
std::unique_ptr<Win32Peer> NewEditPeer(ui::TControl& edit, Win32Backend& backend) {
    return std::make_unique<EditPeer>(static_cast<ui::TEdit&>(edit), backend);
}
std::unique_ptr<Win32Peer> NewButtonPeer(ui::TControl& button, Win32Backend& backend) {
    return std::make_unique<ButtonPeer>(static_cast<ui::TButton&>(button), backend);
}
std::unique_ptr<Win32Peer> NewListBoxPeer(ui::TControl& list, Win32Backend& backend) {
    return std::make_unique<ListBoxPeer>(static_cast<ui::TListBox&>(list), backend);
}
std::unique_ptr<Win32Peer> NewMemoPeer(ui::TControl& memo, Win32Backend& backend) {
    return std::make_unique<MemoPeer>(static_cast<ui::TMemo&>(memo), backend);
}

} // namespace win32
