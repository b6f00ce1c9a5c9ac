#include "tools/pack/BookSearch.h"

#include "archive/BookImage.h"
#include "book/FullTextSearch.h"

std::vector<BookSearchHit> SearchLoadedBook(const std::string& typed) {
    std::vector<BookSearchHit> hits;
    const std::string query = SearchQuery(typed);
    if (query.empty())
        return hits;
    SearchPages(ArchiveImage(), query, [&](const std::string& line, const std::string& name) {
        hits.push_back({line, name});
    });
    return hits;
}
