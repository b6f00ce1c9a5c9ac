// The About box in real windows: the footer lines drawn where its form puts
// them, the link with its hand cursor opening the maker's page through the
// shell, and the keys that close the box.
#include "window/AboutBox.h"
#include "tests/platform/win32/ui/ReaderProcess.h"
#include "ui/Application.h"
#include "ui/NativeBackend.h"
#include "ui/Timer.h"

#include <gtest/gtest.h>

// After the library's headers: <windows.h> renames MessageBox.
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

HWND HandleOf(const ui::TControl& control) {
    return control.GetPeer() ? static_cast<HWND>(control.GetPeer()->NativeHandle()) : nullptr;
}

class AboutBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        box = ui::NewForm<TAboutBox>(&app);
        AboutBox = box;
    }
    void TearDown() override { AboutBox = nullptr; }

    // Runs `step` from the message loop while the box is shown modally, and
    // gives up (closing the box) after ten seconds.
    bool ShowModalWhile(std::function<void()> step) {
        bool closedInTime = true;
        auto* guard = new ui::TTimer(&app);
        guard->SetInterval(10000);
        guard->OnTimer = [&](ui::TObject*) {
            closedInTime = false;
            box->Close();
        };
        backend->Post(std::move(step));
        box->ShowModal();
        delete guard;
        return closedInTime;
    }

    std::unique_ptr<ui::Backend> backend = ui::CreateNativeBackend();
    ui::TApplication app{*backend};
    TAboutBox* box = nullptr;
};

// Pixels of a control's designed place in the form that differ from the
// form's background (the ink of its text), or that have the given colour.
// `rows` limits the count to the control's upper rows.
int InkPixels(HWND form, const ui::TControl& control, COLORREF only = CLR_INVALID,
              int rows = 1000) {
    HDC dc = GetDC(form);
    const COLORREF back = GetSysColor(COLOR_BTNFACE);
    int count = 0;
    for (int y = control.Top(); y < control.Top() + std::min(rows, control.Height()); ++y)
        for (int x = control.Left(); x < control.Left() + control.Width(); ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            if (only == CLR_INVALID ? pixel != back && pixel != CLR_INVALID : pixel == only)
                ++count;
        }
    ReleaseDC(form, dc);
    return count;
}

TEST_F(AboutBoxTest, TheFooterLinesAreDrawnInTheirPlaces) {
    box->Show();
    HWND form = HandleOf(*box);
    RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    TakeScreenshot("about-box");
    for (const ui::TControl* label : {box->compilerLabel, box->makerLink, box->copyrightLabel}) {
        RECT rect{};
        GetWindowRect(HandleOf(*label), &rect);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, label->Left()) << label->Name();
        EXPECT_EQ(rect.right - rect.left, label->Width()) << label->Name();
        EXPECT_GT(label->Width(), 100) << label->Name();
        EXPECT_GT(InkPixels(form, *label), 40) << label->Name();
        // Whole letters: nothing covers the tops of the capitals.
        EXPECT_GT(InkPixels(form, *label, CLR_INVALID, 5), 5) << label->Name();
    }
    // The link in the system's hyperlink colour.
    EXPECT_GT(InkPixels(form, *box->makerLink, GetSysColor(COLOR_HOTLIGHT)), 20);
}

TEST_F(AboutBoxTest, TheLinkShowsTheHandCursor) {
    box->Show();
    HWND form = HandleOf(*box);
    HWND link = HandleOf(*box->makerLink);
    EXPECT_EQ(SendMessageA(form, WM_SETCURSOR, reinterpret_cast<WPARAM>(link),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
}

// The shell opens https addresses with the command registered for them
// (Wine reads it from the machine's classes); for this test that command
// writes the address it gets into a file. The command before is put back.
class ShellRecorder {
  public:
    ShellRecorder() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        record_ = std::string(temp) + "kelvra-shell-open.txt";
        DeleteFileA(record_.c_str());
        RegCreateKeyExA(HKEY_CLASSES_ROOT, kKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &key_, nullptr);
        char before[1024] = {};
        DWORD size = sizeof(before) - 1;
        if (RegQueryValueExA(key_, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(before),
                             &size) == ERROR_SUCCESS)
            before_ = before;
        Set("cmd.exe /c echo %1> \"" + record_ + "\"");
    }
    ~ShellRecorder() {
        Set(before_);
        RegCloseKey(key_);
        DeleteFileA(record_.c_str());
    }
    // The address the command received, once it has written it.
    std::string Opened() const {
        std::string text;
        WaitUntil(
            [&] {
                std::ifstream in(record_);
                std::ostringstream all;
                all << in.rdbuf();
                text = all.str();
                return text.find('\n') != std::string::npos;
            },
            20000);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
            text.pop_back();
        return text;
    }

  private:
    void Set(const std::string& command) {
        RegSetValueExA(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>(command.size() + 1));
    }
    static constexpr const char* kKey = "https\\shell\\open\\command";
    HKEY key_ = nullptr;
    std::string record_;
    std::string before_;
};

TEST_F(AboutBoxTest, AClickOnTheLinkOpensTheMakersPageAndTheBoxStaysOpen) {
    ShellRecorder shell;
    bool stillOpen = false;
    EXPECT_TRUE(ShowModalWhile([&] {
        HWND link = HandleOf(*box->makerLink);
        const LPARAM middle = MAKELPARAM(box->makerLink->Width() / 2, 6);
        SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, middle);
        SendMessageA(link, WM_LBUTTONUP, 0, middle);
        stillOpen = box->Visible();
        box->Close();
    }));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(shell.Opened(), kMakerPage);
}

TEST_F(AboutBoxTest, EscapeAndEnterCloseTheBox) {
    for (WPARAM key : {VK_ESCAPE, VK_RETURN}) {
        EXPECT_TRUE(ShowModalWhile([&] {
            HWND focus = GetFocus();
            ASSERT_NE(focus, nullptr);
            PostMessageA(focus, WM_KEYDOWN, key, 1);
            PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
        })) << "key "
            << key;
        EXPECT_FALSE(box->Visible());
    }
}

} // namespace
