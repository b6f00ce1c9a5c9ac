// The bookmark's page relative to the book: what is stored for an address on
// screen, and what a stored bookmark (of this version or an earlier one)
// opens under a run's page base.
#include "book/BookmarkPage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const std::string kProtocolBase = "http://kelvra-pages-invalid/";
const std::string kFolderBase = "/tmp/TMP812-77/";
const std::string kWindowsFolderBase = "C:/Users/Reader/AppData/Local/Temp/TMP5-6/";

TEST(BookmarkPageTest, TheBooksPagesAreStoredRelativeAndOtherAddressesAsTheyAre) {
    const struct {
        std::string address;
        std::string pageBase;
        std::string stored;
    } cases[] = {
        {kProtocolBase + "GUIDE/A%20B.HTM#part", kProtocolBase, "GUIDE/A B.HTM#part"},
        {"kelvra://kelvra-pages-invalid/INDEX.HTM", kFolderBase, "INDEX.HTM"},
        {"HTTP://kelvra-pages-invalid/INDEX.HTM", kProtocolBase, "INDEX.HTM"},
        {"file://" + kFolderBase + "GUIDE/A%20B.HTM", kFolderBase, "GUIDE/A B.HTM"},
        {kFolderBase + "INDEX.HTM", kFolderBase, "INDEX.HTM"},
        {"file:///" + kWindowsFolderBase + "PICS/X.HTM", kWindowsFolderBase, "PICS/X.HTM"},
        {"file:///c:/users/reader/appdata/local/temp/tmp5-6/X.HTM", kWindowsFolderBase, "X.HTM"},
        {"C:\\Users\\Reader\\AppData\\Local\\Temp\\TMP5-6\\X.HTM", kWindowsFolderBase, "X.HTM"},
        // An extraction folder of an earlier run, under any base.
        {"file:///tmp/TMP1-2/OLD.HTM", kProtocolBase, "OLD.HTM"},
        {"file:///D:/Temp/TMP30000-19999/SUB/OLD.HTM", kFolderBase, "SUB/OLD.HTM"},
        // Outside the book.
        {"https://example.org/kelvra-pages-invalid/x", kProtocolBase,
         "https://example.org/kelvra-pages-invalid/x"},
        {"file:///home/reader/TMP-1/notes.htm", kFolderBase, "file:///home/reader/TMP-1/notes.htm"},
        {"file:///home/reader/TMPA-1/notes.htm", kFolderBase,
         "file:///home/reader/TMPA-1/notes.htm"},
        {"about:blank", kProtocolBase, "about:blank"},
        {"", kProtocolBase, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BookmarkFor(c.address, c.pageBase), c.stored) << c.address;
}

TEST(BookmarkPageTest, AStoredBookmarkOpensUnderThisRunsPageBase) {
    const std::set<std::string> pages = {"INDEX.HTM", "GUIDE/A B.HTM", "C#.HTM"};
    const auto isPage = [&](const std::string& name) { return pages.count(name) > 0; };
    const struct {
        std::string saved;
        std::string pageBase;
        std::string opened;
    } cases[] = {
        {"GUIDE/A B.HTM", kFolderBase, kFolderBase + "GUIDE/A B.HTM"},
        {"GUIDE/A B.HTM#part", kProtocolBase, kProtocolBase + "GUIDE/A B.HTM#part"},
        {"C#.HTM", kFolderBase, kFolderBase + "C#.HTM"},
        // Whole addresses stored by earlier versions, of either mode.
        {kProtocolBase + "INDEX.HTM", kFolderBase, kFolderBase + "INDEX.HTM"},
        {kProtocolBase + "INDEX.HTM", kProtocolBase, kProtocolBase + "INDEX.HTM"},
        {"file:///tmp/TMP1-2/GUIDE/A%20B.HTM", kFolderBase, kFolderBase + "GUIDE/A B.HTM"},
        {"C:/Users/Reader/AppData/Local/Temp/TMP9-9/INDEX.HTM", kWindowsFolderBase,
         kWindowsFolderBase + "INDEX.HTM"},
        // No page of this book: the home page.
        {"GONE.HTM", kProtocolBase, ""},
        {kProtocolBase + "GONE.HTM", kProtocolBase, ""},
        {"file:///tmp/TMP1-2/GONE.HTM", kFolderBase, ""},
        {kProtocolBase, kProtocolBase, ""},
        {"#top", kProtocolBase, ""},
        // Outside the book: as stored.
        {"https://example.org/", kFolderBase, "https://example.org/"},
        {"file:///home/reader/notes.htm", kFolderBase, "file:///home/reader/notes.htm"},
        {"", kProtocolBase, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BookmarkAddress(c.saved, c.pageBase, isPage), c.opened) << c.saved;
}

} // namespace
