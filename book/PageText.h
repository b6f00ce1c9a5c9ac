#pragma once
// The text a reader sees on a page, as the text search compares it: markup,
// comments, scripts and style sheets left out, character references decoded,
// letters case-folded, every run of blanks made one space, as UTF-8.
#include <string>
#include <string_view>

struct PageText {
    std::string text;       // the page's words, its title's included, folded
    std::string title;      // the title's words, folded
    std::string shownTitle; // the title as written (references decoded), UTF-8,
                            // blanks made one space, trimmed
    bool hasTitle = false;  // the page has a complete title element
};

// The code page a page declares: a UTF-8 byte order mark, or the first
// <meta charset="..."> or <meta http-equiv="Content-Type" content="...;
// charset=..."> near its top that names a code page the search reads. 0 when
// it declares none.
int DeclaredCodePage(std::string_view page);

// The page's text into `out`, reusing its storage. With `markup` false the
// page is plain text (a .TXT entry): every byte is text. `fallbackCodePage`
// decodes a page that declares no code page.
void ExtractPageText(std::string_view page, bool markup, int fallbackCodePage, PageText& out);
