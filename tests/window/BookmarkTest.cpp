// The bookmark: read at set-up when the eBook asks for it, written at closing.
#include "tests/window/ReaderBook.h"

#include "book/Settings.h"
#include "delivery/PageProtocol.h"
#include "sys/Bookmark.h"
#include "sys/Files.h"
#include "tests/support/TempDir.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Runs the reader window through whole sessions and follows the bookmark from one to the next. A
// test opens an eBook, sets the location the recording browser reports, and ends by the Exit
// button or by EndSession; the store, or the first navigation of a new session, then shows what
// was kept. The store is reached under the title followed by the number 7, the enumber that the
// settings give. Bookmarks planted by a test must be written before Open, because they are read at
// set-up.
class BookmarkTest : public ReaderWindowTest {
  protected:
    void SetUp() override {
        ReaderWindowTest::SetUp();
#ifndef _WIN32
        setenv("XDG_CONFIG_HOME", store.Path().string().c_str(), 1);
#endif
        // A title of its own, so earlier runs leave nothing behind for this one.
        title = "Bookmark test " + std::to_string(sys::TickCount()) + "-";
    }
    void TearDown() override {
        // The base goes first, so XDG_CONFIG_HOME still names this test's store while the window
        // fixture is taken down.
        ReaderWindowTest::TearDown();
#ifndef _WIN32
        unsetenv("XDG_CONFIG_HOME");
#endif
    }
    // `bookmark` is "1" or "0" for on and off, and `close` is the closing message, left empty for
    // none. The title and enumber make up the store's key, so both must stay the same across the
    // sessions of a test.
    std::string Settings(const std::string& bookmark, const std::string& close = "") {
        return Ini({{"cSettings", {"DATA=" + Flags({{8, '1'}}), "home=INDEX.HTM"}},
                    {"cEve", {"bookmark=" + bookmark, "close=" + close}},
                    {"cInfo", {"title=" + title, "enumber=7"}}});
    }

    // The same eBook in folder mode, which flag 17 turns on. Title and enumber match Settings, so
    // a bookmark written in one mode is found in the other.
    std::string FolderSettings() {
        return Ini({{"cSettings", {"DATA=" + Flags({{8, '1'}, {17, '1'}}), "home=INDEX.HTM"}},
                    {"cEve", {"bookmark=1"}},
                    {"cInfo", {"title=" + title, "enumber=7"}}});
    }
    // The third page lies in a subfolder and has a space in its name, so its address differs from
    // its name once it is escaped.
    static std::vector<std::pair<std::string, std::string>> Pages() {
        return {{"INDEX.HTM", "<p>home</p>"},
                {"CHAPTER2.HTM", "<p>two</p>"},
                {"GUIDE/A B.HTM", "<p>a b</p>"}};
    }

    TempDir store;
    std::string title;
};

TEST_F(BookmarkTest, ThePageOnScreenAtClosingOpensAtTheNextStart) {
    Open(Settings("1"), Pages());
    EXPECT_EQ(Browser().Navigations(), std::vector<std::wstring>{PageBase + L"INDEX.HTM"});
    // Nothing is really loaded: this sets the address that the window finds on screen when it
    // closes.
    Browser().location = PageBase + L"CHAPTER2.HTM";
    ASSERT_TRUE(Backend().Click(*MainWindow->exitButton));
    // The page base is cut off before storing, leaving a name that doesn't depend on where the
    // pages came from.
    EXPECT_EQ(sys::ReadBookmark(title + "7"), "CHAPTER2.HTM");
    End();

    Fresh();
    // SavedBookmark is a global that would carry over from the first session. Once cleared, its
    // value can only come from the store.
    reader::SavedBookmark.clear();
    Open(Settings("1"), Pages());
    EXPECT_EQ(reader::SavedBookmark, "CHAPTER2.HTM");
    EXPECT_EQ(Browser().Navigations(),
              std::vector<std::wstring>{L"http://kelvra-pages-invalid/CHAPTER2.HTM"});
    // Home still goes home.
    MainWindow->OnHomeClick();
    EXPECT_EQ(Browser().Navigations().back(), PageBase + L"INDEX.HTM");
}

// Folder mode extracts into a new folder at every run and deletes it at the
// end: the page must open in the next run's folder, and in the other mode.
TEST_F(BookmarkTest, APageOfFolderModeOpensAgainInTheNextRunsFolderAndInProtocolMode) {
    Open(FolderSettings(), Pages());
    const std::wstring firstBase = PageBase;
    ASSERT_FALSE(firstBase.empty());
    // The browser gives a file address with the space as %20 and a place at the end. What is
    // stored is the plain name "GUIDE/A B.HTM" with "#part" kept.
    Browser().location = L"file://" + firstBase + L"GUIDE/A%20B.HTM#part";
    ASSERT_TRUE(Backend().Click(*MainWindow->exitButton));
    End();
    EXPECT_EQ(sys::ReadBookmark(title + "7"), "GUIDE/A B.HTM#part");

    Fresh();
    Open(FolderSettings(), Pages());
    // The two runs must have different folders, or the next check would also pass with a stored
    // full path.
    EXPECT_NE(PageBase, firstBase);
    EXPECT_EQ(Browser().Navigations(), std::vector<std::wstring>{PageBase + L"GUIDE/A B.HTM#part"});
    End();

    Fresh();
    Open(Settings("1"), Pages());
    EXPECT_EQ(Browser().Navigations(),
              std::vector<std::wstring>{L"http://kelvra-pages-invalid/GUIDE/A B.HTM#part"});
}

#ifdef _WIN32
// A temporary folder outside the ANSI code page ("Временные"): the bookmarked
// page opens under the next run's extraction folder with its letters whole.
TEST_F(BookmarkTest, AFolderModePageOpensAgainBelowATemporaryFolderOutsideTheAnsiCodePage) {
    TempDir temp;
    const std::wstring folder =
        temp.Path().wstring() + L"\\\x0412\x0440\x0435\x043C\x0435\x043D\x043D\x044B\x0435";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    // The old values are kept because the environment belongs to the whole test process, and later
    // tests need their temporary folder back.
    wchar_t oldTemp[MAX_PATH + 1] = {};
    wchar_t oldTmp[MAX_PATH + 1] = {};
    GetEnvironmentVariableW(L"TEMP", oldTemp, MAX_PATH + 1);
    GetEnvironmentVariableW(L"TMP", oldTmp, MAX_PATH + 1);
    SetEnvironmentVariableW(L"TEMP", folder.c_str());
    SetEnvironmentVariableW(L"TMP", folder.c_str());

    Open(FolderSettings(), Pages());
    // The folder's own name has nine letters and begins with this one, so finding it nine places
    // before the end of `folder` shows that the path came through unchanged up to there.
    ASSERT_EQ(PageBase.find(L"\x0412"), folder.size() - 9);
    Browser().location = PageBase + L"CHAPTER2.HTM";
    ASSERT_TRUE(Backend().Click(*MainWindow->exitButton));
    End();
    EXPECT_EQ(sys::ReadBookmark(title + "7"), "CHAPTER2.HTM");

    Fresh();
    Open(FolderSettings(), Pages());
    EXPECT_EQ(Browser().Navigations(), std::vector<std::wstring>{PageBase + L"CHAPTER2.HTM"});
    EXPECT_NE(PageBase.find(L"\x0412"), std::wstring::npos);
    End();
    SetEnvironmentVariableW(L"TEMP", oldTemp);
    SetEnvironmentVariableW(L"TMP", oldTmp);
}
#endif

// What earlier versions stored, and what no page of the book answers.
TEST_F(BookmarkTest, StoredBookmarksOpenTheirPageTheHomePageOrTheOutsideAddress) {
    // A full address is cut down to the page's name if the book has that page, whichever folder it
    // was stored from. "chapter2.htm" matches in other letters and is opened as written, while
    // GONE.HTM and the XSE1.KELC entry fall back to the home page. An address outside the book is
    // opened whole.
    const struct {
        std::string stored;
        std::wstring opened; // after PageBase, or a whole address
        bool underPageBase;
    } cases[] = {
        {"http://kelvra-pages-invalid/CHAPTER2.HTM", L"CHAPTER2.HTM", true},
        {"file:///tmp/TMP17-4/CHAPTER2.HTM", L"CHAPTER2.HTM", true},
        {"C:/Users/Reader/AppData/Local/Temp/TMP1-2/CHAPTER2.HTM", L"CHAPTER2.HTM", true},
        {"chapter2.htm", L"chapter2.htm", true},
        {"GONE.HTM", L"INDEX.HTM", true},
        {"file:///tmp/TMP17-4/GONE.HTM", L"INDEX.HTM", true},
        {"XSE1.KELC", L"INDEX.HTM", true},
        {"https://example.org/page", L"https://example.org/page", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // This replaces whatever the case before left under the same key, and must come before
        // Open.
        sys::WriteBookmark(title + "7", c.stored);
        Fresh();
        Open(Settings("1"), Pages());
        EXPECT_EQ(Browser().Navigations(),
                  std::vector<std::wstring>{c.underPageBase ? PageBase + c.opened : c.opened});
    }
}

TEST_F(BookmarkTest, WithTheBookmarkOffNothingIsReadOrWritten) {
    // A value that is neither a page of the book nor the home page makes both mistakes visible:
    // reading it would change the first navigation, and writing would replace it.
    sys::WriteBookmark(title + "7", "http://elsewhere/");
    Open(Settings("0"));
    EXPECT_TRUE(reader::SavedBookmark.empty());
    EXPECT_EQ(Browser().Navigations(), std::vector<std::wstring>{PageBase + L"INDEX.HTM"});
    Browser().location = L"http://kelvra-pages-invalid/OTHER.HTM";
    Backend().Click(*MainWindow->exitButton);
    EXPECT_EQ(sys::ReadBookmark(title + "7"), "http://elsewhere/");
}

TEST_F(BookmarkTest, ClosingMessageComesAfterTheBookmarkIsWritten) {
    Open(Settings("1", "Bye"));
    Browser().location = L"http://kelvra-pages-invalid/LAST.HTM";
    std::string storedWhileShown;
    // The handler runs while the message is up, so reading the store there proves the order, which
    // a check after closing could not.
    Backend().onMessageBox = [&](const RecordedMessage&) {
        storedWhileShown = sys::ReadBookmark(title + "7");
    };
    Backend().Click(*MainWindow->exitButton);
    EXPECT_EQ(storedWhileShown, "LAST.HTM");
    EXPECT_TRUE(app->application.Terminated());
}

// A logout or a signal: the page on screen is kept as at a close, and no
// message box (the closing message, a store's error) holds the end up.
TEST_F(BookmarkTest, TheEndOfTheSessionKeepsThePageAndShowsNothing) {
    // A closing message is set on purpose: without one, an empty list of messages would prove
    // nothing about it.
    Open(Settings("1", "Bye"), Pages());
    Browser().location = PageBase + L"CHAPTER2.HTM";
    app->application.EndSession();
    EXPECT_EQ(sys::ReadBookmark(title + "7"), "CHAPTER2.HTM");
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_TRUE(app->application.Terminated());
}

TEST_F(BookmarkTest, TheEndOfTheSessionWithTheBookmarkOffWritesNothing) {
    Open(Settings("0", "Bye"), Pages());
    Browser().location = PageBase + L"CHAPTER2.HTM";
    app->application.EndSession();
    // The title is this test's own and nothing was stored under it before, so an empty answer
    // means that EndSession wrote nothing.
    EXPECT_EQ(sys::ReadBookmark(title + "7"), "");
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_TRUE(app->application.Terminated());
}

#ifdef _WIN32
// A bookmark value of another type (written by hand or another program) is
// no bookmark: the window sets up fully, opens the home page, and closing
// stores the page as usual.
TEST_F(BookmarkTest, ABookmarkThatIsNoStringIsNoBookmark) {
    const DWORD number = 1;
    // These bytes would pass as text with its closing zero, so only the value's type keeps them
    // from being a bookmark.
    const BYTE bytes[] = {'P', '.', 'H', 'T', 'M', 0};
    const struct {
        DWORD type;
        const BYTE* data;
        DWORD size;
    } cases[] = {
        {REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number},
        {REG_BINARY, bytes, sizeof bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        HKEY key = nullptr;
        const std::string path = "Software\\KELVRA eBook\\" + title + "7";
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // In the second round this replaces the string that closing the first window stored under
        // the same key.
        RegSetValueExA(key, "bookmark", 0, c.type, c.data, c.size);
        RegCloseKey(key);
        Open(Settings("1"), Pages());
        EXPECT_TRUE(MessageTexts().empty());
        // Caption, button and navigation together show that set-up ran to its end and was not
        // broken off at the bad value.
        EXPECT_EQ(MainWindow->Caption(), title);
        EXPECT_TRUE(MainWindow->exitButton->Visible());
        EXPECT_EQ(Browser().Navigations(), std::vector<std::wstring>{PageBase + L"INDEX.HTM"});
        Browser().location = PageBase + L"CHAPTER2.HTM";
        ASSERT_TRUE(Backend().Click(*MainWindow->exitButton));
        // Closing replaces the value of the wrong type with a readable string.
        EXPECT_EQ(sys::ReadBookmark(title + "7"), "CHAPTER2.HTM");
        Fresh();
    }
}
#else
TEST_F(BookmarkTest, AStoreThatCannotBeWrittenStillLetsTheWindowClose) {
    // The window opens while the store still works, so only the write at closing can fail.
    Open(Settings("1", "Bye"));
    // The store's folder becomes a file: writing fails.
    sys::WriteWholeFile(store.Path().string() + "/kelvra-ebook-blocked", "");
    // The variable now names a plain file, and no folder or file can be made below that.
    setenv("XDG_CONFIG_HOME", (store.Path().string() + "/kelvra-ebook-blocked").c_str(), 1);
    Backend().Click(*MainWindow->exitButton);
    // The store's error comes first and the closing message second, so the failed write stops
    // neither the message nor the end of the program.
    ASSERT_EQ(MessageTexts().size(), 2u);
    EXPECT_EQ(MessageTexts()[1], "Bye");
    EXPECT_TRUE(app->application.Terminated());
}

TEST_F(BookmarkTest, AStoreThatCannotBeWrittenAtTheEndOfTheSessionShowsNothing) {
    Open(Settings("1", "Bye"));
    sys::WriteWholeFile(store.Path().string() + "/kelvra-ebook-blocked", "");
    setenv("XDG_CONFIG_HOME", (store.Path().string() + "/kelvra-ebook-blocked").c_str(), 1);
    // The write fails as in the test before, but here neither the error nor "Bye" may appear,
    // since a box would wait for an answer while the session ends.
    app->application.EndSession();
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_TRUE(app->application.Terminated());
}
#endif

} // namespace
