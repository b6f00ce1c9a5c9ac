// Message boxes show every letter: a path outside the ANSI code page in an
// error's message (the program's paths are UTF-8) and the book's own texts
// (in the ANSI code page) reach the wide message box whole.
#include "format/Convert.h"
#include "sys/Files.h"
#include "sys/WideText.h"
#include "tests/support/TempDir.h"
#include "ui/Application.h"
#include "ui/NativeBackend.h"
#include "ui/Timer.h"

#include <gtest/gtest.h>

// After the library's headers: <windows.h> renames MessageBox.
#include <windows.h>
#undef MessageBox

#include <string>
#include <vector>

namespace {

struct Box {
    std::wstring caption;
    std::wstring text;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM param) {
    wchar_t name[32] = {};
    GetClassNameW(hwnd, name, 32);
    if (IsWindowVisible(hwnd) && std::wstring(name) == L"#32770") {
        *reinterpret_cast<HWND*>(param) = hwnd;
        return FALSE;
    }
    return TRUE;
}

std::wstring WideTextOf(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The message text is the box's static control (id 0xFFFF).
Box ReadAndClose(HWND box) {
    Box seen{WideTextOf(box), WideTextOf(GetDlgItem(box, 0xFFFF))};
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return seen;
}

class WideMessageTest : public ::testing::Test {
  protected:
    // Runs `show` from the message loop and returns the box it opened.
    Box Shown(std::function<void()> show) {
        Box seen;
        bool done = false;
        auto* reader = new ui::TTimer(&app);
        reader->SetInterval(20);
        reader->OnTimer = [&](ui::TObject*) {
            HWND box = nullptr;
            EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
            if (box) {
                seen = ReadAndClose(box);
                done = true;
            }
        };
        backend->Post([&] {
            ui::DispatchEvent(show);
            done = true;
        });
        backend->RunLoop([&] { return done; });
        delete reader;
        return seen;
    }

    std::unique_ptr<ui::Backend> backend = ui::CreateNativeBackend();
    ui::TApplication app{*backend};
};

// The bytes of a text of the book, as the system's ANSI code page reads them.
std::wstring AsAnsiReadsIt(const std::string& bytes) {
    wchar_t wide[64] = {};
    const int count =
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide, 64);
    return std::wstring(wide, static_cast<std::size_t>(count));
}

TEST_F(WideMessageTest, AnErrorNamingAPathOutsideTheAnsiCodePageShowsItWhole) {
    TempDir dir;
    const std::wstring folder = dir.Path().wstring() +
                                L"\\B\x00FC"
                                L"cher-\x0395\x03BB\x03BB\x03B7"
                                L"\x03BD\x03B9\x03BA\x03AC-\x043A\x043D\x0438\x0433\x0438";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring missing = folder + L"\\INDEX.HTM";
    // The book's title, the box's caption, in the ANSI code page ("Bücher").
    const std::string title = "B\xFC"
                              "cher";
    app.SetTitle(title);

    const Box box = Shown([&] { sys::ReadWholeFile(sys::WideToPath(missing)); });
    EXPECT_EQ(box.text, L"Cannot open file " + missing);
    EXPECT_EQ(box.caption, AsAnsiReadsIt(title));
}

TEST_F(WideMessageTest, TheBooksOwnMessagesKeepTheirLetters) {
    ASSERT_EQ(AsAnsiReadsIt("\xFC"), L"\x00FC"); // a code page of Latin letters
    const std::string message = "Gr\xFC\xDF"
                                "e \xE0 tous";
    const Box box = Shown([&] { ui::Application->MessageBox(message, "Caf\xE9"); });
    EXPECT_EQ(box.text, AsAnsiReadsIt(message));
    EXPECT_EQ(box.caption, L"Caf\x00E9");
}

TEST_F(WideMessageTest, AConversionErrorQuotesTheBooksText) {
    const std::string duration = "zw\xF6lf";
    const Box box = Shown([&] { format::StrToInt(duration); });
    EXPECT_EQ(box.text, L"'" + AsAnsiReadsIt(duration) + L"' is not a valid integer value");
}

} // namespace
