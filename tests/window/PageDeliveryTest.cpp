// Folder mode and protocol mode: the start page, later pages and the clean-up.
#include "tests/window/ReaderBook.h"

#include "archive/BookImage.h"
#include "book/PageAddress.h"
#include "book/Settings.h"
#include "delivery/PageProtocol.h"
#include "format/Marker.h"
#include "sys/Files.h"
#include "sys/WideText.h"
#ifndef _WIN32
#include "delivery/PageProtocolPort.h"
#endif

namespace {

using Call = TRecordingBrowser::Call;

// Position 17 chooses the delivery: '1' extracts the pages to a folder, '0' serves them through
// the page protocol.
std::string Settings(char position17, const std::string& home = "INDEX.HTM") {
    return Ini({{"cSettings", {"DATA=" + Flags({{3, '1'}, {17, position17}}), "home=" + home}}});
}

// Turns the page base back into a native folder path: slashes become the system's separator and
// the last one is dropped, so "/tmp/x/" gives "/tmp/x". The base must not be empty, because
// pop_back on an empty string is undefined; the callers assert that first.
std::string FolderOf(const std::wstring& pageBase) {
    std::string folder = sys::WideToAnsi(pageBase);
    for (char& c : folder)
        if (c == '/')
            c = sys::kPathSeparator;
    folder.pop_back();
    return folder;
}

TEST_F(ReaderWindowTest, FolderModeOpensExtractedFilesAndDeletesTheFolderAtTheEnd) {
    Open(Settings('1'), {{"INDEX.HTM", "<p>home</p>"}, {"SUB/PAGE.HTM", "<p>page</p>"}});
    ASSERT_FALSE(PageBase.empty());
    EXPECT_EQ(PageBase.back(), L'/');
    // The path is worked out while the book is open, as it is needed again after End to see that
    // the folder is gone.
    const std::string folder = FolderOf(PageBase);
    EXPECT_TRUE(sys::FolderExists(folder));
    EXPECT_TRUE(sys::FileExists(folder + sys::kPathSeparator + "INDEX.HTM"));
    EXPECT_EQ(ProtocolMode, 0);
    // The order matters: the browser is put online before the first address, and the focus call
    // follows when the window is shown. Folder mode uses Navigate2, protocol mode Navigate.
    EXPECT_EQ(Browser().calls, (std::vector<Call>{{"GoOnline", L""},
                                                  {"Navigate2", PageBase + L"INDEX.HTM"},
                                                  {"FocusDocument", L""}}));
    Backend().Click(*MainWindow->homeButton);
    EXPECT_EQ(Browser().calls.back(), (Call{"Navigate2", PageBase + L"INDEX.HTM"}));

    End();
    EXPECT_FALSE(sys::FolderExists(folder));
}

TEST_F(ReaderWindowTest, AFailedExtractionStillRemovesItsFolderAtTheEnd) {
    // The page after INDEX.HTM does not inflate: set-up stops at the
    // extraction with the error shown, nothing is opened, and the folder that
    // already holds INDEX.HTM is removed when the program ends.
    UseBook({{"XSE1.KELC", Settings('1')}, {"INDEX.HTM", "<p>home</p>"}});
    // The broken entry is put together by hand because EncodeEntry would produce a valid one. It
    // is appended last so that INDEX.HTM is extracted before the error occurs.
    SetArchiveImage(std::string(ArchiveImage()) + format::StartMarker() + "BROKEN.HTM" +
                    format::kNameTerminator + "not a zlib stream" + format::kEndMarker +
                    "BROKEN.HTM");
    // The form is created directly, since Open would build the image anew and lose the broken
    // entry.
    app->application.CreateForm(MainWindow);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"data error"});
    ASSERT_FALSE(PageBase.empty());
    const std::string folder = FolderOf(PageBase);
    EXPECT_TRUE(sys::FileExists(folder + sys::kPathSeparator + "INDEX.HTM"));
    EXPECT_TRUE(Browser().Navigations().empty());

    End();
    EXPECT_FALSE(sys::FolderExists(folder));
}

TEST_F(ReaderWindowTest, ProtocolModeNavigatesUnderThePageHost) {
    Open(Settings('0'), {{"INDEX.HTM", "<p>home</p>"}});
    EXPECT_EQ(ProtocolMode, 1);
    // The expected base is built for the http scheme, which is what the window uses when a test
    // sets no port of its own.
    const std::string base = PageBaseFor("http");
    EXPECT_EQ(PageBase, std::wstring(base.begin(), base.end()));
    EXPECT_EQ(Browser().calls, (std::vector<Call>{{"GoOnline", L""},
                                                  {"Navigate", PageBase + L"INDEX.HTM"},
                                                  {"FocusDocument", L""}}));
    Backend().Click(*MainWindow->homeButton);
    EXPECT_EQ(Browser().calls.back(), (Call{"Navigate", PageBase + L"INDEX.HTM"}));
}

TEST_F(ReaderWindowTest, BookmarkOffOpensHome) {
    // The bookmark is set before the window opens and must be ignored, because the flags from
    // Settings do not turn bookmarks on.
    reader::SavedBookmark = "http://elsewhere/";
    Open(Settings('0'));
    EXPECT_EQ(Browser().Navigations(), std::vector<std::wstring>{PageBase + L"INDEX.HTM"});
}

#ifndef _WIN32
TEST_F(ReaderWindowTest, ProtocolModeUsesThePortsSchemeAndUndoesItAtTheEnd) {
    int registered = 0;
    int unregistered = 0;
    // The port's first function returns the scheme that PageBase will start with, the second
    // undoes the registration. It has to be in place before Open, where the scheme is asked for.
    SetPageProtocolPort({[&] {
                             ++registered;
                             return std::string("kelvra");
                         },
                         [&] { ++unregistered; }});
    Open(Settings('0'));
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(PageBase, L"kelvra://kelvra-pages-invalid/");
    EXPECT_EQ(Browser().Navigations(),
              std::vector<std::wstring>{L"kelvra://kelvra-pages-invalid/INDEX.HTM"});
    EXPECT_EQ(unregistered, 0);
    End();
    EXPECT_EQ(unregistered, 1);
    // Both functions refer to counters on this test's stack, so the port must be emptied before
    // they go. End comes first, as it still calls the second one.
    SetPageProtocolPort({});
}
#endif

} // namespace
