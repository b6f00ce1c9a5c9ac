#pragma once
// ebook-pack search: the reader's full-text search over a loaded book.
#include "book/TextSearch.h"

#include <string>
#include <vector>

struct BookSearchHit {
    std::string line; // as the search panel lists it: the page's title or its entry name
    std::string name; // the entry name
};

// The hits of ArchiveImage for the text typed as query, in the search panel's
// order, by the search panel's own functions. An empty query finds nothing.
std::vector<BookSearchHit> SearchLoadedBook(const std::string& typed);

// The text search's hits of ArchiveImage, ranked as the search panel lists
// them in a book with mode=text, whatever the book's own mode; the book's
// code page setting applies. The query is UTF-8, or Windows-1252 when it is
// not valid UTF-8.
std::vector<TextHit> SearchLoadedBookText(const std::string& typed);

// One line a hit: entry name, tab, count, tab, title (UTF-8).
std::string TextHitsAsLines(const std::vector<TextHit>& hits);

// A JSON array of {"entry", "count", "title"} objects, in the hits' order.
std::string TextHitsAsJson(const std::vector<TextHit>& hits);
