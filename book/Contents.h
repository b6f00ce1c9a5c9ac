#pragma once
// The book's contents: a tree of titles, each opening a page, kept in the
// entry format::kContentsEntry. Books without that entry have no contents and
// show the window without a contents pane.
//
// The entry is UTF-8 text, one item a line, in the tree's order:
//     DEPTH TAB TITLE TAB PAGE[#FRAGMENT] LF
// DEPTH is a decimal number, 0 for a top item; an item is the child of the
// nearest item before it with a smaller depth. PAGE is an entry name as the
// archive holds it; the fragment, if any, is kept as written.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace book {

struct ContentsItem {
    int depth = 0;
    std::string title;    // UTF-8, never empty, no TAB, CR or LF
    std::string page;     // an entry name, never empty
    std::string fragment; // without its '#'; may be empty
};

// The deepest level kept: deeper items are read as items of this depth, so a
// hand-made or hostile entry cannot make a tree the controls cannot show.
inline constexpr int kDeepestContentsLevel = 15;

// Reads the contents entry. Lines that do not hold an item (too few fields,
// no title, no page, a depth that is no number) are skipped; a depth more than
// one below the item before is read as one below it, so every item has a
// parent. Never throws for any input.
std::vector<ContentsItem> ParseContents(std::string_view text);

// Writes items in the entry's form. TAB, CR and LF in titles become blanks and
// depths are brought into the same rules ParseContents applies, so what is
// written reads back as the same items.
std::string FormatContents(const std::vector<ContentsItem>& items);

// The index of the item that opens `page` (an entry name, compared ignoring
// ASCII letter case) with `fragment`, or, when none has that fragment, the
// first item of that page; items.size() when no item opens the page.
std::size_t ContentsItemForPage(const std::vector<ContentsItem>& items, std::string_view page,
                                std::string_view fragment = {});

} // namespace book
