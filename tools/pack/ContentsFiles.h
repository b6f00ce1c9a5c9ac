#pragma once
// The contents files an author gives `build --contents`: an outline text, or
// the contents file (.hhc) of an HTML Help project. Both are read into items
// that still name their pages as written in the site; BookContents.h turns
// those into the book's entry names.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct ContentsSourceItem {
    int depth = 0;
    std::string title;    // UTF-8, one line, trimmed; may be empty
    std::string link;     // the page as written, with its #fragment; may be empty
    std::size_t line = 0; // where the item starts in its file, from 1
};

struct ContentsSourceProblem {
    std::size_t line = 0;
    std::string what;
};

struct ContentsSource {
    std::vector<ContentsSourceItem> items;
    std::vector<ContentsSourceProblem> problems; // lines that hold no item
};

// Runs of blanks (tabs and line breaks included) made one space, trimmed:
// a title as the contents entry holds it.
std::string OneLineText(std::string_view text);

// An outline: one item a line, two spaces of indentation a level, the title,
// a TAB (or several), the page. Blank lines and lines starting with '#' are
// comments. UTF-8, or Windows-1252 when the text is not valid UTF-8.
ContentsSource ReadContentsOutline(std::string_view text);

// An HTML Help contents file: <UL> lists of <LI><OBJECT type="text/sitemap">
// with <param name="Name" value=...> and <param name="Local" value=...>, tags
// in any letter case, </LI> and </OBJECT> optional. Values are decoded from
// the charset the file declares (a <meta> or a UTF-8 byte order mark), else
// Windows-1252, and their character references resolved. Backslashes in a
// Local value are read as "/". Never throws.
ContentsSource ReadHtmlHelpContents(std::string_view bytes);

// Whether a contents file is read as HTML Help contents: its name ends in
// .hhc (any letter case), or its first byte that is no blank is '<'.
bool IsHtmlHelpContents(const std::string& path, std::string_view bytes);
