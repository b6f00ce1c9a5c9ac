// The bookmark store's key paths and values (registry on Windows, a file on Linux).
#include "sys/Bookmark.h"
#include "sys/Exception.h"
#include "sys/Files.h"
#include "sys/WideText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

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
    std::string StoreFolder() const {
        return store.Path().string() + "/kelvra-ebook";
    }
    std::string StoreFile() const {
        return StoreFolder() + "/bookmarks";
    }
    static std::string ReadWhole(const std::string& path) {
        return sys::FileExists(path) ? sys::ReadWholeFile(path) : std::string();
    }

    TempDir store;
    // Keys of this run only.
    const std::string run = "store test " + std::to_string(sys::TickCount());
};

// Titles are the eBook maker's text: whatever they hold, the key stays below
// "Software\KELVRA eBook".
TEST(BookmarkKeyPathTest, EveryKeyStaysBelowTheProductKey) {
    const struct {
        const char* ebookKey;
        const char* path;
    } cases[] = {
        {"My Book12", "My Book12"},
        {"Part\\One", "Part\\One"},
        {"\\Software\\Microsoft\\Windows\\CurrentVersion\\Run",
         "Software\\Microsoft\\Windows\\CurrentVersion\\Run"},
        {"..\\..\\Run", "Run"},
        {"A\\\\B\\.\\", "A\\B"},
        {"\\", ""},
        {"", ""},
        {"v1.2\\...x\\ ..", "v1.2\\...x\\ .."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sys::BookmarkKeyPath(c.ebookKey), c.path) << c.ebookKey;
}

TEST_F(BookmarkStoreTest, KeyPathsNestBelowTheProductKey) {
    struct Case {
        std::string writtenAs;
        std::string readAs;
    } cases[] = {
        {run + "A", run + "A"},
        {run + "\\Nested\\B", run + "\\Nested\\B"},
        {"\\" + run + "C\\", run + "C"},
        {"", "\\"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writtenAs);
        const std::string address = "http://kelvra-pages-invalid/P" + std::to_string(++n) + ".HTM";
        sys::WriteBookmark(c.writtenAs, address);
        EXPECT_EQ(sys::ReadBookmark(c.readAs), address);
    }
    EXPECT_EQ(sys::ReadBookmark(run + "missing"), "");
    EXPECT_EQ(sys::ReadBookmark(run + "A"), "http://kelvra-pages-invalid/P1.HTM");
}

TEST_F(BookmarkStoreTest, AnyAddressIsKeptAsItIs) {
    for (const std::string& address : {std::string("C:/Temp/TMP1-2/A B.HTM"),
                                       std::string("http://x/?a=b%20c=d"), std::string("")}) {
        sys::WriteBookmark(run, address);
        EXPECT_EQ(sys::ReadBookmark(run), address);
    }
}

// The reader's other values live beside the bookmark in the same key, each
// on its own: writing one leaves the others, and a key whose name looks like
// another key's value ("A" + tab + "zoom", "A\\zoom") stays a key of its own.
TEST_F(BookmarkStoreTest, OtherValuesSitBesideTheBookmark) {
    const struct {
        std::string key;
        std::string name;
        std::string value;
    } cases[] = {
        {run + "V", "bookmark", "http://kelvra-pages-invalid/V.HTM"},
        {run + "V", "zoom", "150"},
        {run + "V", "window", "10 20 800 600 1"},
        {run + "V\tzoom", "bookmark", "tab"},
        {run + "V\\zoom", "bookmark", "nested"},
        {run + "V\\zoom", "zoom", "=%x"},
    };
    for (const auto& c : cases)
        sys::WriteBookValue(c.key, c.name, c.value);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " " + c.name);
        EXPECT_EQ(sys::ReadBookValue(c.key, c.name), c.value);
    }
    EXPECT_EQ(sys::ReadBookmark(run + "V"), "http://kelvra-pages-invalid/V.HTM");
    EXPECT_EQ(sys::ReadBookValue(run + "V", "missing"), "");
    EXPECT_EQ(sys::ReadBookValue(run + "W", "zoom"), "");
}

// A title that names a key from the root of the user's store, as
// "\Software\Microsoft\Windows\CurrentVersion\Run" would, gets a key below
// the product key instead; nothing is written where it names.
TEST_F(BookmarkStoreTest, ATitleNamingAKeyFromTheRootWritesNothingThere) {
    const std::string outside = "Software\\" + run + " outside";
    sys::WriteBookmark("\\" + outside, "http://kelvra-pages-invalid/P.HTM");
    EXPECT_EQ(sys::ReadBookmark(outside), "http://kelvra-pages-invalid/P.HTM");
#ifdef _WIN32
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, outside.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS)
        << "the value went to HKEY_CURRENT_USER\\" << outside;
    const std::string inside = "Software\\KELVRA eBook\\" + outside;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, inside.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
#else
    const std::string stored = ReadWhole(StoreFile());
    EXPECT_NE(stored.find("Software\\KELVRA eBook\\" + outside + "="), std::string::npos) << stored;
    EXPECT_EQ(("\n" + stored).find("\n" + outside + "="), std::string::npos) << stored;
#endif
}

#ifndef _WIN32
// Every eBook's bookmark is in one file: a write that fails (a full disk, a
// file-size limit) must lose none of them, and leave nothing beside it.
TEST_F(BookmarkStoreTest, AFailedWriteLosesNoOtherBookmark) {
    for (int book = 1; book <= 28; ++book)
        sys::WriteBookmark(run + std::to_string(book),
                           "http://kelvra-pages-invalid/B" + std::to_string(book) + ".HTM");
    const std::string before = ReadWhole(StoreFile());

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No file may grow beyond its present size: the new one fails part-way.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{before.size(), before.size()};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            sys::WriteBookmark(run + "new", std::string(4096, 'x'));
        } catch (const std::exception&) {
            _exit(0);
        }
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail";

    EXPECT_EQ(ReadWhole(StoreFile()), before);
    for (int book = 1; book <= 28; ++book)
        EXPECT_EQ(sys::ReadBookmark(run + std::to_string(book)),
                  "http://kelvra-pages-invalid/B" + std::to_string(book) + ".HTM");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(StoreFolder()))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"bookmarks", "bookmarks.lock"}));
}

// eBooks closing at the same moment each keep their update.
TEST_F(BookmarkStoreTest, BooksClosingTogetherLoseNoUpdate) {
    constexpr int kBooks = 6;
    std::vector<pid_t> children;
    for (int book = 0; book < kBooks; ++book) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int code = 0;
            for (int round = 0; round < 20; ++round) {
                try {
                    sys::WriteBookmark(run + std::to_string(book), "P" + std::to_string(round));
                } catch (const std::exception&) {
                    code = 1;
                }
            }
            _exit(code);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int book = 0; book < kBooks; ++book)
        EXPECT_EQ(sys::ReadBookmark(run + std::to_string(book)), "P19") << book;
}
#endif

#ifdef _WIN32
TEST_F(BookmarkStoreTest, ExpandableStringsAreTakenAsStoredAndOtherTypesAreNoValue) {
    HKEY key = nullptr;
    const std::string path = "Software\\KELVRA eBook\\" + run;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const char text[] = "%TEMP%\\x";
    RegSetValueExA(key, "bookmark", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(text),
                   sizeof text);
    EXPECT_EQ(sys::ReadBookmark(run), "%TEMP%\\x");
    const DWORD number = 7;
    RegSetValueExA(key, "bookmark", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof number);
    EXPECT_EQ(sys::ReadBookmark(run), "");
    const char bytes[] = "x.htm";
    RegSetValueExA(key, "bookmark", 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes),
                   sizeof bytes);
    EXPECT_EQ(sys::ReadBookmark(run), "");
    RegCloseKey(key);
    // Writing replaces the value of another type.
    sys::WriteBookmark(run, "y.htm");
    EXPECT_EQ(sys::ReadBookmark(run), "y.htm");
}

// A book whose settings are marked as UTF-8 names its key by its title in
// any script; an unmarked one by its ANSI title, as always.
TEST_F(BookmarkStoreTest, TheBooksKeyIsNamedByItsTitleInAnyScript) {
    const struct {
        bool utf8;
        std::string title;
        std::wstring keyName;
    } cases[] = {
        {true, run + " \xCE\x95\xCE\xBB \xE6\x97\xA5\xE2\x80\x94",
         sys::Utf8ToWide(run) + L" \x0395\x03BB \x65E5\x2014"},
        {false, run + " Caf\xE9", sys::AnsiToWide(run + " Caf\xE9")},
    };
    for (const auto& c : cases) {
        sys::SetSettingsTextUtf8(c.utf8);
        sys::WriteBookmark(c.title, "P.HTM");
        EXPECT_EQ(sys::ReadBookmark(c.title), "P.HTM");
        HKEY key = nullptr;
        const std::wstring path = L"Software\\KELVRA eBook\\" + c.keyName;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS)
            << c.title;
        if (key)
            RegCloseKey(key);
        RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
    }
    sys::SetSettingsTextUtf8(false);
}
#endif

} // namespace
