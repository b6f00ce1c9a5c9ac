// The settings' texts in real Win32 windows: a book whose settings are marked
// as UTF-8 (as ebook-pack makes them) shows every text in any script, read
// back here as UTF-16; the query field takes a query in any script for the
// text search; unmarked settings and the plain search keep the ANSI code page.
#include "archive/BookImage.h"
#include "delivery/PageProtocol.h"
#include "sys/WideText.h"
#include "tests/support/RecordingBrowser.h"
#include "tests/window/ReaderBook.h"
#include "tools/pack/SettingsCharset.h"
#include "ui/EmbeddedWB.h"
#include "ui/NativeBackend.h"
#include "ui/Timer.h"
#include "window/AboutBox.h"
#include "window/MainWindow.h"

#include <gtest/gtest.h>

// After the library's headers: <windows.h> renames MessageBox.
#include <windows.h>

namespace {

// "Ελλάδα — 日本" and its parts, in UTF-8 and as UTF-16.
const std::string kGreek = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1";
const std::string kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC";
const std::string kDash = "\xE2\x80\x94";
const std::wstring kWideGreek = L"\x0395\x03BB\x03BB\x03AC\x03B4\x03B1";
const std::wstring kWideJapanese = L"\x65E5\x672C";
// "λόγος", a word of the Greek page.
const std::wstring kWideWord = L"\x03BB\x03CC\x03B3\x03BF\x03C2";

HWND HandleOf(const ui::TControl& control) {
    return control.GetPeer() ? static_cast<HWND>(control.GetPeer()->NativeHandle()) : nullptr;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

class UnicodeTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetBrowserFactory([this](TEmbeddedWB&) {
            auto made = std::make_unique<TRecordingBrowser>();
            browser = made.get();
            return made;
        });
        PageBase.clear();
        ProtocolMode = 0;
    }
    void TearDown() override {
        app.reset();
        MainWindow = nullptr;
        AboutBox = nullptr;
        SetBrowserFactory(nullptr);
        ClearArchiveImage();
        sys::SetSettingsTextUtf8(false);
    }
    void Open(const std::string& settings,
              const std::vector<std::pair<std::string, std::string>>& pages = {}) {
        std::vector<std::pair<std::string, std::string>> entries = {{"XSE1.KELC", settings},
                                                                    {"INDEX.HTM", "<p>home</p>"}};
        entries.insert(entries.end(), pages.begin(), pages.end());
        UseBook(entries);
        app->CreateForm(MainWindow);
        AboutBox = ui::NewForm<TAboutBox>(app.get());
        app->ProcessMessages();
    }
    // Types into the query field as the keyboard does, one UTF-16 unit a message.
    void Type(const std::wstring& text) {
        MainWindow->OnOpenSearchClick();
        app->ProcessMessages();
        for (wchar_t unit : text)
            SendMessageW(HandleOf(*MainWindow->queryEdit), WM_CHAR, unit, 1);
    }

    std::unique_ptr<ui::Backend> backend = ui::CreateNativeBackend();
    std::unique_ptr<ui::TApplication> app = std::make_unique<ui::TApplication>(*backend);
    TRecordingBrowser* browser = nullptr;
};

// As ebook-pack marks them: UTF-8, the mark added by the build.
std::string MarkedSettings(const std::vector<std::string>& search = {}) {
    return MarkedUtf8Settings(
        Ini({{"cSettings", {"DATA=" + Flags({{0, '1'}, {5, '1'}, {7, '1'}}), "home=INDEX.HTM"}},
             {"cInfo",
              {"title=" + kGreek + " " + kDash + " " + kJapanese, "author=" + kGreek,
               "about=" + kJapanese}},
             {"cTool", {"BL1=" + kGreek, "BL6=" + kJapanese, "BL8=" + kJapanese + "?"}},
             {"search", [&] {
                  std::vector<std::string> keys = {"3=" + kJapanese + ":", "5=" + kGreek};
                  keys.insert(keys.end(), search.begin(), search.end());
                  return keys;
              }()}}));
}

TEST_F(UnicodeTextTest, AMarkedBookShowsItsTextsInAnyScript) {
    Open(MarkedSettings());
    const std::wstring title = kWideGreek + L" \x2014 " + kWideJapanese;
    EXPECT_EQ(TextOf(HandleOf(*MainWindow)), title); // the caption, and the taskbar's
    EXPECT_EQ(TextOf(HandleOf(*MainWindow->backButton)), kWideGreek);
    EXPECT_EQ(TextOf(HandleOf(*MainWindow->searchButton)), kWideJapanese);
    MainWindow->OnOpenSearchClick();
    app->ProcessMessages();
    EXPECT_EQ(TextOf(HandleOf(*MainWindow->allPagesLabel)), kWideJapanese + L":");
    EXPECT_EQ(TextOf(HandleOf(*MainWindow->searchAllButton)), kWideJapanese);

    // The About box: its caption, its lines and its button.
    std::wstring caption, lines, button;
    auto* reader = new ui::TTimer(app.get());
    reader->SetInterval(50);
    reader->OnTimer = [&](ui::TObject*) {
        reader->SetEnabled(false);
        caption = TextOf(HandleOf(*AboutBox));
        lines = TextOf(HandleOf(*AboutBox->infoMemo));
        button = TextOf(HandleOf(*AboutBox->closeButton));
        AboutBox->Close();
    };
    MainWindow->OnAboutClick();
    delete reader;
    EXPECT_EQ(caption, kWideJapanese + L"?");
    EXPECT_NE(lines.find(title), std::wstring::npos) << sys::WideToUtf8(lines);
    EXPECT_NE(lines.find(L"\r\n" + kWideGreek + L"\r\n"), std::wstring::npos);
    EXPECT_NE(lines.find(L"\r\n" + kWideJapanese + L"\r\n"), std::wstring::npos);
    EXPECT_EQ(button, kWideGreek);
}

// Settings without the mark are read in the system's ANSI code page, as the
// readers always read them.
TEST_F(UnicodeTextTest, AnUnmarkedBookReadsItsTextsInTheAnsiCodePage) {
    const std::string title = "Caf\xE9 \x97 guide"; // Windows-1252 bytes
    Open(Ini({{"cSettings", {"DATA=" + Flags({{0, '1'}}), "home=INDEX.HTM"}},
              {"cInfo", {"title=" + title}},
              {"cTool", {"BL1=" + title}}}));
    EXPECT_EQ(TextOf(HandleOf(*MainWindow)), sys::AnsiToWide(title));
    EXPECT_EQ(TextOf(HandleOf(*MainWindow->backButton)), sys::AnsiToWide(title));
    EXPECT_EQ(MainWindow->Caption(), title);
}

// The query field is Unicode: the text search takes a Greek query whatever
// the system's code page and finds its page; the plain search keeps reading
// the query as ANSI text.
TEST_F(UnicodeTextTest, AGreekQueryFindsItsPageInTheTextSearch) {
    const std::vector<std::pair<std::string, std::string>> pages = {
        {"G.HTM", "<meta charset=\"utf-8\"><title>" + kGreek + "</title><p>" +
                      sys::WideToUtf8(kWideWord) + " " + kJapanese + "</p>"},
        {"L.HTM", "<title>Latin</title><p>logos</p>"},
    };
    Open(MarkedSettings({"mode=text"}), pages);
    Type(kWideWord);
    EXPECT_EQ(TextOf(HandleOf(*MainWindow->queryEdit)), kWideWord);
    EXPECT_EQ(MainWindow->queryEdit->Text(), sys::WideToUtf8(kWideWord));
    MainWindow->OnSearchClick();
    EXPECT_EQ(reader::SearchHits, std::vector<std::string>{"G.HTM"});
    ASSERT_EQ(MainWindow->resultList->Items().size(), 1u);
    EXPECT_EQ(MainWindow->resultList->Items()[0], kGreek + " (1)");
}

TEST_F(UnicodeTextTest, ThePlainSearchReadsTheQueryAsAnsiText) {
    Open(Ini({{"cSettings", {"DATA=" + Flags({{5, '1'}}), "home=INDEX.HTM"}}}),
         {{"A.HTM", "<title>A</title><p>caf\xE9</p>"}});
    Type(L"caf\x00E9");
    EXPECT_EQ(MainWindow->queryEdit->Text(), sys::WideToAnsi(L"caf\x00E9"));
    MainWindow->OnSearchClick();
    if (sys::AnsiToWide("\xE9") == L"\x00E9") // a Western code page
        EXPECT_EQ(reader::SearchHits, std::vector<std::string>{"A.HTM"});
    Type(L" " + kWideWord);
    EXPECT_EQ(MainWindow->queryEdit->Text(), sys::WideToAnsi(L"caf\x00E9 " + kWideWord));
}

} // namespace
