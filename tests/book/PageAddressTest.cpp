#include "book/PageAddress.h"
#include "sys/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace {

constexpr const char* kDeclined = "(declined)";

struct AddressCase {
    const char* scheme;
    const char* address;
    const char* name; // kDeclined when the address is not under the page base
};

void PrintTo(const AddressCase& c, std::ostream* out) {
    *out << c.address;
}

class PageEntryNameTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PageEntryNameTest, GivesTheEntryNameOrDeclines) {
    const AddressCase& c = GetParam();
    const std::optional<std::string> name = PageEntryName(c.address, c.scheme);
    EXPECT_EQ(name.value_or(kDeclined), c.name) << c.address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, PageEntryNameTest,
    ::testing::Values(
        AddressCase{"http", "http://kelvra-pages-invalid/INDEX.HTM", "INDEX.HTM"},
        AddressCase{"http", "http://kelvra-pages-invalid/IMAGES/Logo.gif", "IMAGES/Logo.gif"},
        AddressCase{"http", "HTTP://kelvra-pages-invalid/INDEX.HTM", "INDEX.HTM"},
        AddressCase{"http", "Http://kelvra-pages-invalid/", ""},
        AddressCase{"http", "http://kelvra-pages-invalid", kDeclined},
        AddressCase{"http", "http://kelvra-pages-invalid.example/INDEX.HTM", kDeclined},
        AddressCase{"http", "https://kelvra-pages-invalid/INDEX.HTM", kDeclined},
        AddressCase{"http", "http://example.com/kelvra-pages-invalid/INDEX.HTM", kDeclined},
        AddressCase{"http", " http://kelvra-pages-invalid/INDEX.HTM", kDeclined},
        AddressCase{"http", "http://kelvra-pages-invalid/MY%20OWN%20PAGE.HTM", "MY OWN PAGE.HTM"},
        AddressCase{"http", "http://kelvra-pages-invalid/INDEX%2EHTM", "INDEX%2EHTM"},
        AddressCase{"http", "http://kelvra-pages-invalid/A%2020%%20%2", "A 20% %2"},
        AddressCase{"http", "http://kelvra-pages-invalid/P.HTM?q=a%20b&x=%41", "P.HTM?q=a b&x=%41"},
        // The host is searched in the address as written, letter case and all.
        AddressCase{"http", "http://KELVRA-PAGES-INVALID/INDEX.HTM", ""},
        AddressCase{"http", "http://KELVRA-PAGES-INVALID/D/kelvra-pages-invalid/X.HTM", "X.HTM"},
        AddressCase{"http", "http://KELVRA-PAGES-INVALID/kelvra-pages-invalid", ""},
        // Another scheme, as the Linux port serves pages.
        AddressCase{"kelvra", "kelvra://kelvra-pages-invalid/INDEX.HTM", "INDEX.HTM"},
        AddressCase{"kelvra", "KELVRA://kelvra-pages-invalid/A%20B.HTM", "A B.HTM"},
        AddressCase{"kelvra", "http://kelvra-pages-invalid/INDEX.HTM", kDeclined}));

TEST(PageBaseForTest, JoinsSchemeHostAndSlash) {
    EXPECT_EQ(PageBaseFor("http"), "http://kelvra-pages-invalid/");
    EXPECT_EQ(PageBaseFor("kelvra"), "kelvra://kelvra-pages-invalid/");
}

TEST(PageHostTest, IsOneLowerCaseLabelNoHostCanCarry) {
    ASSERT_GT(PageHost.size(), 15u);                       // longer than any NetBIOS computer name
    ASSERT_LE(PageHost.size(), 63u);                       // and still one DNS label
    EXPECT_NE(PageHost.find('-'), std::string_view::npos); // never a top-level domain
    for (char c : PageHost)
        EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << c;
    EXPECT_NE(PageHost.front(), '-');
    EXPECT_NE(PageHost.back(), '-');
}

} // namespace

namespace {

struct ServedCase {
    const char* name;   // as PageEntryName gives it
    const char* served; // the entry it is served from
};

void PrintTo(const ServedCase& c, std::ostream* out) {
    *out << c.name;
}

// Entries as ebook-pack writes them, looked up in any ASCII letter case.
bool IsSampleEntry(const std::string& name) {
    static const std::set<std::string> entries = {"INDEX.HTM",
                                                  "_STATIC/THEME.CSS",
                                                  "SEARCH.HTML",
                                                  "CAF\xC3\xA9.HTM",
                                                  "F(1).HTM",
                                                  "A.HTM",
                                                  "P.HTM?Q=1",
                                                  "100%25.HTM",
                                                  "MY PAGE.HTM",
                                                  "A B.HTM",
                                                  "REFERENCE/INDEX.HTML",
                                                  "C#.HTM"};
    std::string upper;
    for (char c : name)
        upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return entries.count(upper) > 0;
}

class ServedEntryNameTest : public ::testing::TestWithParam<ServedCase> {};

TEST_P(ServedEntryNameTest, TriesTheNameAsGivenThenWithoutQueryThenDecoded) {
    const ServedCase& c = GetParam();
    EXPECT_EQ(ServedEntryName(c.name, IsSampleEntry), c.served);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ServedEntryNameTest,
    ::testing::Values(
        // Found as given: nothing else is tried, letter case kept.
        ServedCase{"index.htm", "index.htm"}, ServedCase{"P.HTM?q=1", "P.HTM?q=1"},
        ServedCase{"100%25.HTM", "100%25.HTM"}, ServedCase{"MY PAGE.HTM", "MY PAGE.HTM"},
        // A query part that is no entry: the name without it.
        ServedCase{"_static/theme.css?2022.1", "_static/theme.css"},
        ServedCase{"search.html?q=word&check_keywords=yes", "search.html"},
        ServedCase{"P.HTM?q=2", "P.HTM?q=2"}, // no P.HTM either: stays missing
        ServedCase{"index.htm?", "index.htm"},
        ServedCase{"reference/index.html#reference-index", "reference/index.html"},
        ServedCase{"search.html?q=a#top", "search.html"},
        ServedCase{"C#.HTM", "C#.HTM"}, // an entry: found as given
        // Other escapes: decoded when the name as given is no entry.
        ServedCase{"caf%C3%A9.htm", "caf\xC3\xA9.htm"},
        ServedCase{"CAF%c3%a9.HTM", "CAF\xC3\xA9.HTM"}, ServedCase{"F%281%29.HTM", "F(1).HTM"},
        ServedCase{"A%2EHTM", "A.HTM"},
        ServedCase{"A%2Bb.HTM", "A%2Bb.HTM"}, // decoded is no entry either
        ServedCase{"F%281%29.HTM?x=%41", "F(1).HTM"}, ServedCase{"A B%2EHTM", "A B.HTM"},
        // Broken escapes stay as written.
        ServedCase{"A%2", "A%2"}, ServedCase{"A%G1.HTM", "A%G1.HTM"}, ServedCase{"%", "%"},
        ServedCase{"", ""}));

// A book may hold names that ebook-pack refuses, and a lookup may stop at a
// NUL as the system's file calls do: neither must let a control byte in an
// address reach an entry.
bool IsEntryUpToNul(const std::string& name) {
    static const std::set<std::string> entries = {
        "SECRET.TXT", "INDEX.HTM", std::string("NUL\0.HTM", 8), "TAB\t.HTM", "DEL\x7F.HTM"};
    return entries.count(name.substr(0, name.find('\0'))) > 0;
}

TEST(ServedEntryNameTest, AControlByteNeverReachesAnEntry) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"SECRET.TXT%00.htm", "SECRET.TXT%00.htm"}, // decoded is passed over: stays missing
        {"NUL%00.HTM", "NUL%00.HTM"},
        {"TAB%09.HTM", "TAB%09.HTM"},
        {"DEL%7F.HTM", "DEL%7F.HTM"},
        {"TAB%09.HTM?x=1", "TAB%09.HTM?x=1"},
        {std::string("SECRET.TXT\0.htm", 15), std::nullopt}, // as given: nothing
        {"TAB\t.HTM", std::nullopt},
        {"DEL\x7F.HTM", std::nullopt},
        {"SECRET.TXT\n", std::nullopt},
        {"INDEX.HTM?x=%00", "INDEX.HTM"}, // the query is no part of the name
        {"INDEX.HTM#\x01", "INDEX.HTM"},
        {"SECRET.TXT", "SECRET.TXT"},
    };
    for (const auto& [name, served] : cases)
        EXPECT_EQ(ServedEntryName(name, IsEntryUpToNul), served) << name;
}

TEST(FromOwnPagesTest, OnlyTheBooksOwnOriginOrNoneReads) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"", "kelvra", true}, // a page, picture or frame; a same-origin read
        {"kelvra://kelvra-pages-invalid", "kelvra", true},
        {"KELVRA://Kelvra-Pages-Invalid", "kelvra", true},
        {"kelvra-folder://kelvra-pages-invalid", "kelvra-folder", true},
        {"http://outside.invalid", "kelvra", false},
        {"https://kelvra-pages-invalid", "kelvra", false},
        {"null", "kelvra", false}, // data: pages, sandboxed frames
        {"kelvra://kelvra-pages-invalid.example", "kelvra", false},
        {"kelvra://kelvra-pages-invalid/", "kelvra", false}, // no origin ends in "/"
        {"kelvra-folder://kelvra-pages-invalid", "kelvra", false},
        {"kelvra://kelvra-pages-invalid", "kelvra-folder", false},
    };
    for (const auto& [origin, scheme, own] : cases)
        EXPECT_EQ(FromOwnPages(origin, scheme), own) << origin << " under " << scheme;
}

TEST(PercentDecodedTest, DecodesEveryWholeEscapeAndNothingElse) {
    EXPECT_EQ(PercentDecoded("%41%62%2f%2F"), "Ab//");
    EXPECT_EQ(PercentDecoded("%%41%4"), "%A%4");
    EXPECT_EQ(PercentDecoded("%00x"), std::string("\0x", 2));
    EXPECT_EQ(PercentDecoded("%E9t%C3%A9"), "\xE9t\xC3\xA9");
    EXPECT_EQ(PercentDecoded("50%"), "50%");
}

} // namespace

TEST(HeaderValueTest, FindsTheNamedLineIgnoringCaseAndBlanks) {
    const std::string headers = "Accept: */*\r\nreferer:  http://kelvra-pages-invalid/A.HTM \r\n"
                                "Origin:http://outside.invalid\r\n";
    EXPECT_EQ(HeaderValue(headers, "Referer"), "http://kelvra-pages-invalid/A.HTM");
    EXPECT_EQ(HeaderValue(headers, "origin"), "http://outside.invalid");
    EXPECT_EQ(HeaderValue(headers, "Accept"), "*/*");
    EXPECT_EQ(HeaderValue(headers, "Cookie"), "");
    EXPECT_EQ(HeaderValue("X-Referer: http://a\r\n", "Referer"), "");
    EXPECT_EQ(HeaderValue("", "Referer"), "");
}

// The asking page's address, as the Windows browser names it, gives the
// origin that FromOwnPages judges.
TEST(OriginOfAddressTest, SchemeAndHostOfTheAskingPage) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, // no asking page: the reader's own navigation
        {"http://kelvra-pages-invalid/INDEX.HTM", "http://kelvra-pages-invalid"},
        {"http://kelvra-pages-invalid/SUB/F.HTM?x=1#top", "http://kelvra-pages-invalid"},
        {"http://kelvra-pages-invalid", "http://kelvra-pages-invalid"},
        {"http://kelvra-pages-invalid?q", "http://kelvra-pages-invalid"},
        {"https://outside.invalid/page.htm", "https://outside.invalid"},
        {"http://kelvra-pages-invalid@outside.invalid/",
         "http://kelvra-pages-invalid@outside.invalid"},
        {"http://kelvra-pages-invalid:8080/", "http://kelvra-pages-invalid:8080"},
        {"about:blank", "null"},
        {"http:///A.HTM", "null"},
    };
    for (const auto& [address, origin] : cases)
        EXPECT_EQ(OriginOfAddress(address), origin) << address;
    EXPECT_TRUE(FromOwnPages(OriginOfAddress("HTTP://Kelvra-Pages-Invalid/A.HTM"), "http"));
    EXPECT_FALSE(
        FromOwnPages(OriginOfAddress("http://kelvra-pages-invalid@outside.invalid/"), "http"));
    EXPECT_FALSE(FromOwnPages(OriginOfAddress("about:blank"), "http"));
}
