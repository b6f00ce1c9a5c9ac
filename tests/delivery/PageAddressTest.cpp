/*
 * Checks how the address of a page is turned back into the name of a book entry, and the base
 * address that such addresses start with. A table of addresses runs through PageEntryName, which
 * either gives a name or declines. The last two tests pin the base address built for a scheme and
 * the form of the host name inside it.
 */
#include "delivery/PageAddress.h"

#include <gtest/gtest.h>

namespace {

// Must differ from the empty string, which is a valid result: the bare base address gives an empty
// name.
constexpr const char* kDeclined = "(declined)";

struct AddressCase {
    const char* scheme;
    const char* address;
    const char* name; // kDeclined when the address is not under the page base
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AddressCase. Failures then show the address.
void PrintTo(const AddressCase& c, std::ostream* out) {
    *out << c.address;
}

class PageEntryNameTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PageEntryNameTest, GivesTheEntryNameOrDeclines) {
    const AddressCase& c = GetParam();
    const std::optional<std::string> name = PageEntryName(c.address, c.scheme);
    EXPECT_EQ(name.value_or(kDeclined), c.name) << c.address;
}

// Only %20 is decoded; %2E, %41 and a lone % stay as they are. "A%2020%%20%2" reads as A, blank,
// 20%, blank, %2. The scheme and host are accepted in any letter case, but the name is what
// follows the host in lower case, so a capitalised host gives an empty name unless the lower-case
// one comes later in the path.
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

// The closing slash belongs to the base: without it an address is declined, as is a longer host
// that merely begins the same.
TEST(PageBaseForTest, JoinsSchemeHostAndSlash) {
    EXPECT_EQ(PageBaseFor("http"), "http://kelvra-pages-invalid/");
    EXPECT_EQ(PageBaseFor("kelvra"), "kelvra://kelvra-pages-invalid/");
}

TEST(PageHostTest, IsOneLowerCaseLabelNoHostCanCarry) {
    // Fatal, since front() and back() below are undefined on an empty view.
    ASSERT_GT(PageHost.size(), 15u);                       // longer than any NetBIOS computer name
    ASSERT_LE(PageHost.size(), 63u);                       // and still one DNS label
    EXPECT_NE(PageHost.find('-'), std::string_view::npos); // never a top-level domain
    // A dot is not among the allowed characters, which keeps the host to a single label.
    for (char c : PageHost)
        EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << c;
    EXPECT_NE(PageHost.front(), '-');
    EXPECT_NE(PageHost.back(), '-');
}

} // namespace
