#pragma once
// ebook-pack search: the reader's full-text search over a loaded book.
#include <string>
#include <vector>

struct BookSearchHit {
    std::string line; // as the search panel lists it: the page's title or its entry name
    std::string name; // the entry name
};

// The hits of ArchiveImage for the text typed as query, in the search panel's
// order, by the search panel's own functions. An empty query finds nothing.
std::vector<BookSearchHit> SearchLoadedBook(const std::string& typed);
