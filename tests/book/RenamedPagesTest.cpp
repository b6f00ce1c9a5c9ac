#include "book/RenamedPages.h"
#include "book/PageAddress.h"

#include <cctype>
#include <gtest/gtest.h>
#include <set>

namespace {

using book::RenamedPages;

TEST(RenamedPages, AreWrittenOneALineAndReadBack) {
    struct Case {
        RenamedPages pages;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{{"func.check_version.html", "FUNC.CHECK_VERSION_2.HTML"}},
         "func.check_version.html\tFUNC.CHECK_VERSION_2.HTML\n"},
        {{{"Index.html", "INDEX_3.HTML"}, {"Sub/A b.htm", "SUB/A B_2.HTM"}},
         "Index.html\tINDEX_3.HTML\nSub/A b.htm\tSUB/A B_2.HTM\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(book::FormatRenamedPages(c.pages), c.text);
        EXPECT_EQ(book::ParseRenamedPages(c.text), c.pages) << c.text;
    }
}

TEST(RenamedPages, ReadingPassesOverLinesThatNameNoPage) {
    struct Case {
        const char* text;
        RenamedPages pages;
    } cases[] = {
        {"a.htm\tA_2.HTM", {{"a.htm", "A_2.HTM"}}}, // no line end at the end
        {"a.htm\tA_2.HTM\r\nb.htm\tB_2.HTM\r\n", {{"a.htm", "A_2.HTM"}, {"b.htm", "B_2.HTM"}}},
        {"no tab\n\tNO_PATH.HTM\nno-entry.htm\t\n\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(book::ParseRenamedPages(c.text), c.pages) << c.text;
}

TEST(RenamedPages, AreAskedFirstInTheExactLetterCaseThenNamesAsBefore) {
    const std::set<std::string> entries = {"FUNC.CHECK_VERSION.HTML", "FUNC.CHECK_VERSION_2.HTML",
                                           "MY PAGE.HTM"};
    const auto isEntry = [&](const std::string& name) {
        std::string upper = name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return entries.count(upper) != 0;
    };
    const RenamedPages renamed = {{"func.check_version.html", "FUNC.CHECK_VERSION_2.HTML"},
                                  {"my page.htm", "MY PAGE_2.HTM"}};
    struct Case {
        const char* request;
        std::optional<std::string> withMap, withoutMap;
    } cases[] = {
        {"func.check_version.html", "FUNC.CHECK_VERSION_2.HTML", "func.check_version.html"},
        {"func.CHECK_VERSION.html", "func.CHECK_VERSION.html", "func.CHECK_VERSION.html"},
        {"Func.Check_Version.html", "Func.Check_Version.html", "Func.Check_Version.html"},
        // The query and escapes are dropped as ever before the map is asked.
        {"func.check_version.html?v=2", "FUNC.CHECK_VERSION_2.HTML", "func.check_version.html"},
        {"my%20page.htm", "MY PAGE_2.HTM", "my page.htm"},
        {"func.check_version_2.html", "func.check_version_2.html", "func.check_version_2.html"},
        {"missing.htm", "missing.htm", "missing.htm"},
        {"func.check_version.html\x01", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(book::ServedEntryName(c.request, renamed, isEntry), c.withMap) << c.request;
        EXPECT_EQ(book::ServedEntryName(c.request, {}, isEntry), c.withoutMap) << c.request;
        EXPECT_EQ(::ServedEntryName(c.request, isEntry), c.withoutMap) << c.request;
    }
}

} // namespace
