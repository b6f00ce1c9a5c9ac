#include "book/FullTextSearch.h"

#include "archive/BookImage.h"
#include "archive/EntryNames.h"
#include "book/FoldedFind.h"
#include "book/HtmlTitle.h"
#include "sys/Text.h"

#include <algorithm>
#include <cstring>

namespace {

// Lower-cases `content` into `lowered`, reusing its storage.
void LowerCaseInto(const std::string& content, std::string& lowered) {
    lowered.resize(content.size());
    std::transform(content.begin(), content.end(), lowered.begin(), [](char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
}

// The line for a page whose lower-cased copy holds the query.
std::string HitLine(const std::string& name, const std::string& content,
                    const std::string& lowered) {
    return book::PlainSearchTitle(content, lowered).value_or(name);
}

} // namespace

std::string SearchQuery(const std::string& text) {
    return Trim(LowerCaseAscii(text));
}

bool IsSearchedPageName(const std::string& name) {
    const std::string extension = EntryExtension(name);
    return extension == ".HTM" || extension == ".HTML" || extension == ".TXT";
}

std::optional<std::string> SearchHitLine(const std::string& name, const std::string& content,
                                         const std::string& query) {
    const std::string lowered = LowerCaseAscii(content);
    if (lowered.find(query) == std::string::npos)
        return std::nullopt;
    return HitLine(name, content, lowered);
}

void ForEachSearchedPage(std::string_view image, const SearchedPage& onPage,
                         const std::function<void()>& pump) {
    // One content for the whole scan: its storage is reused from page to page.
    std::string content;
    ScanEntries(
        image,
        [&](const std::string& name) {
            if (!IsSearchedPageName(name))
                return;
            ReadEntryInto(name, content);
            onPage(name, content);
        },
        pump);
}

void SearchPages(std::string_view image, const std::string& query, const SearchHit& onHit,
                 const std::function<void()>& pump) {
    // One lower-cased copy for the whole scan, reused like the content.
    std::string lowered;
    ForEachSearchedPage(
        image,
        [&](const std::string& name, const std::string& content) {
            // Most pages are no hit: only a hit needs the lower-cased copy.
            if (!HoldsFolded(content, query))
                return;
            LowerCaseInto(content, lowered);
            onHit(HitLine(name, content, lowered), name);
        },
        pump);
}
