/*
 * Checks the text form of a book's contents tree: one item a line, with depth, title and page
 * separated by tabs, and a fragment after # in the page. Parsing is tested first, then the depth
 * limit, then writing and reading back, and last the lookup of the item that belongs to a page.
 */
#include "book/Contents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using book::ContentsItem;
using book::FormatContents;
using book::ParseContents;

namespace {

// Flattens the items into one string, such as "1:Installing>GUIDE/INSTALL.HTM#linux;", so that a
// case can state its whole result as text.
std::string Described(const std::vector<ContentsItem>& items) {
    std::string out;
    for (const ContentsItem& item : items)
        out += std::to_string(item.depth) + ":" + item.title + ">" + item.page +
               (item.fragment.empty() ? "" : "#" + item.fragment) + ";";
    return out;
}

struct ParseCase {
    const char* what;
    std::string text;
    std::string items;
};

TEST(ContentsTest, ReadsItemsAndSkipsWhatHoldsNone) {
    // An item may be at most one level deeper than the one before it: depths 0, 5, 9 become 0, 1,
    // 2, and a first item at 3 becomes 0. The ten digits of "0000000001" are refused for their
    // length although the value is 1.
    const ParseCase cases[] = {
        {"empty", "", ""},
        {"one item, no final line end", "0\tIntro\tINTRO.HTM", "0:Intro>INTRO.HTM;"},
        {"a tree with fragments and CR LF",
         "0\tGuide\tINDEX.HTML\r\n1\tInstalling\tGUIDE/INSTALL.HTM#linux\r\n2\tDebian\tGUIDE/"
         "INSTALL.HTM#deb\r\n0\tAbout\tABOUT.HTM\r\n",
         "0:Guide>INDEX.HTML;1:Installing>GUIDE/INSTALL.HTM#linux;2:Debian>GUIDE/INSTALL.HTM#deb;"
         "0:About>ABOUT.HTM;"},
        {"UTF-8 titles are kept byte for byte",
         "0\t\xD0\x9A\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB0\tA.HTM\n",
         "0:\xD0\x9A\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB0>A.HTM;"},
        {"lines without an item are skipped",
         "\n0\t\tNOTITLE.HTM\n0\tNo page\t\nx\tBad depth\tA.HTM\n-1\tNegative\tA.HTM\n0\tOnly "
         "title\n0\tGood\tG.HTM\n",
         "0:Good>G.HTM;"},
        {"a jump in depth becomes one level", "0\tA\tA.HTM\n5\tB\tB.HTM\n9\tC\tC.HTM\n",
         "0:A>A.HTM;1:B>B.HTM;2:C>C.HTM;"},
        {"a first item is a top item", "3\tA\tA.HTM\n", "0:A>A.HTM;"},
        {"an empty fragment is no fragment", "0\tA\tA.HTM#\n", "0:A>A.HTM;"},
        {"fields after the page are ignored", "0\tA\tA.HTM\textra\n", "0:A>A.HTM;"},
        {"a depth too long to be one", "0000000001\tA\tA.HTM\n", ""},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(Described(ParseContents(c.text)), c.items) << c.what;
}

TEST(ContentsTest, NoTreeIsDeeperThanTheLevelKept) {
    std::string text;
    // Each line is just one level deeper than the last, so the jump rule changes nothing and only
    // the limit can hold the depth back. Lines beyond it are kept at the deepest level, not
    // dropped.
    for (int depth = 0; depth < 40; ++depth)
        text += std::to_string(depth) + "\tT\tP.HTM\n";
    const std::vector<ContentsItem> items = ParseContents(text);
    ASSERT_EQ(items.size(), 40u);
    EXPECT_EQ(items[book::kDeepestContentsLevel].depth, book::kDeepestContentsLevel);
    EXPECT_EQ(items.back().depth, book::kDeepestContentsLevel);
}

TEST(ContentsTest, WhatIsWrittenReadsBackAsTheSameItems) {
    // Tab, CR and LF would break the line format, so each becomes a space; CR LF leaves two. Depth
    // 7 after an item at 1 is written as 2. Items without a title or page are left out, as is a
    // page holding #, which would read back as a fragment.
    const std::vector<ContentsItem> items = {
        {0, "Guide", "INDEX.HTML", ""},  {1, "Tabs\tand\r\nbreaks", "GUIDE/A B.HTM", "part\t2"},
        {7, "Too deep", "DEEP.HTM", ""}, {0, "", "NOTITLE.HTM", ""},
        {0, "No page", "", ""},          {0, "Hash in page", "A#B.HTM", ""},
    };
    const std::string text = FormatContents(items);
    EXPECT_EQ(text, "0\tGuide\tINDEX.HTML\n1\tTabs and  breaks\tGUIDE/A B.HTM#part 2\n2\tToo "
                    "deep\tDEEP.HTM\n");
    EXPECT_EQ(FormatContents(ParseContents(text)), text);
}

TEST(ContentsTest, TheItemOfAPagePrefersItsFragment) {
    const std::vector<ContentsItem> items = ParseContents(
        "0\tGuide\tINDEX.HTML\n1\tLinux\tINSTALL.HTM#linux\n1\tWindows\tINSTALL.HTM#windows\n");
    EXPECT_EQ(book::ContentsItemForPage(items, "INDEX.HTML"), 0u);
    // The page name matches in any letter case. An unknown or absent fragment falls back to the
    // page's first item, index 1, and a page without an item gives the size of the list.
    EXPECT_EQ(book::ContentsItemForPage(items, "install.htm", "windows"), 2u);
    EXPECT_EQ(book::ContentsItemForPage(items, "INSTALL.HTM", "other"), 1u);
    EXPECT_EQ(book::ContentsItemForPage(items, "INSTALL.HTM"), 1u);
    EXPECT_EQ(book::ContentsItemForPage(items, "MISSING.HTM"), items.size());
}

} // namespace
