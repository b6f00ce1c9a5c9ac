// The bookmark store's key paths and values (registry on Windows, a file on Linux).
#include "sys/Bookmark.h"
#include "sys/Exception.h"
#include "sys/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Writes bookmarks under different key paths and reads them back, directly against the store and
// without a reader window. Outside Windows the store is led into a temporary folder through
// XDG_CONFIG_HOME; on Windows the keys lie in the user's registry, and the tick count in their
// names keeps runs apart. The Windows test also puts values of other types there by hand, to see
// how reading treats them.
class BookmarkStoreTest : public ::testing::Test {
  protected:
#ifndef _WIN32
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", store.Path().string().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
    }
#endif
    TempDir store;
    // Keys of this run only.
    const std::string run = "store test " + std::to_string(sys::TickCount());
};

TEST_F(BookmarkStoreTest, KeyPathsNestAndALeadingBackslashStartsAtTheRoot) {
    // A path without a leading backslash lies below \Software\KELVRA eBook, so the key written in
    // full with "C" at its end is read back by its short name.
    struct Case {
        std::string writtenAs;
        std::string readAs;
    } cases[] = {
        {run + "A", run + "A"},
        {run + "\\Nested\\B", run + "\\Nested\\B"},
        {"\\Software\\KELVRA eBook\\" + run + "C", run + "C"},
        {"", "\\Software\\KELVRA eBook"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writtenAs);
        // Each case stores a different address, P1 to P4, so a read that lands on another case's
        // key can't pass by chance.
        const std::string address = "http://kelvra-pages-invalid/P" + std::to_string(++n) + ".HTM";
        sys::WriteBookmark(c.writtenAs, address);
        EXPECT_EQ(sys::ReadBookmark(c.readAs), address);
    }
    EXPECT_EQ(sys::ReadBookmark(run + "missing"), "");
    // The first key still holds P1 after the later writes, the nested one included.
    EXPECT_EQ(sys::ReadBookmark(run + "A"), "http://kelvra-pages-invalid/P1.HTM");
}

TEST_F(BookmarkStoreTest, AnyAddressIsKeptAsItIs) {
    // The same key is used for each address, so every write must also replace the one before.
    for (const std::string& address : {std::string("C:/Temp/TMP1-2/A B.HTM"),
                                       std::string("http://x/?a=b%20c=d"), std::string("")}) {
        sys::WriteBookmark(run, address);
        EXPECT_EQ(sys::ReadBookmark(run), address);
    }
}

#ifdef _WIN32
TEST_F(BookmarkStoreTest, ExpandableStringsAreTakenAsStoredAndOtherTypesFail) {
    HKEY key = nullptr;
    const std::string path = "Software\\KELVRA eBook\\" + run;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The array's size counts the closing zero, which is stored with the text.
    const char text[] = "%TEMP%\\x";
    RegSetValueExA(key, "bookmark", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(text),
                   sizeof text);
    EXPECT_EQ(sys::ReadBookmark(run), "%TEMP%\\x");
    const DWORD number = 7;
    RegSetValueExA(key, "bookmark", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof number);
    RegCloseKey(key);
    // The read has to throw; returning normally reaches ADD_FAILURE.
    try {
        sys::ReadBookmark(run);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "Invalid data type for 'bookmark'");
    }
}
#endif

} // namespace
