#pragma once
// The title a page gives itself, as a book title.
#include <string>

// The text of the first title element of an HTML page (book::TitleElementText),
// character references decoded in the system's text, every run of blanks and
// line breaks made one blank, trimmed; empty when the page has no complete
// title element. A settings value is one line.
std::string PageTitle(const std::string& html);
