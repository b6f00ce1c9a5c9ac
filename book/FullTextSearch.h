#pragma once
// The full-text search without its window: the query, the image scan for page
// entries, and the line a hit is listed by.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The text of the query field, lower-cased (ASCII only), then trimmed.
std::string SearchQuery(const std::string& text);

// True for entries the search reads: extension exactly ".HTM", ".HTML" or
// ".TXT" (from the last "." with no "\" or ":" after it), letter case included.
bool IsSearchedPageName(const std::string& name);

// Scans `image` for page entries (IsSearchedPageName) in image order and
// calls `onPage` with the name and content of each. The content's storage is
// reused from page to page, so a page is gone once `onPage` returns. `pump`,
// when given, is called throughout the scan (see ScanEntries). An entry that
// does not inflate ends the scan with its exception.
using SearchedPage = std::function<void(const std::string& name, const std::string& content)>;
void ForEachSearchedPage(std::string_view image, const SearchedPage& onPage,
                         const std::function<void()>& pump = {});

// The line that lists the page when its content holds `query` (already in
// small letters); nothing when it does not. The line is the trimmed text of
// the first title element; a page without a complete title pair is listed by
// its entry name. Character references in the title are shown decoded.
std::optional<std::string> SearchHitLine(const std::string& name, const std::string& content,
                                         const std::string& query);

// Scans `image` for page entries in image order and calls `onHit` with the
// listed line and the entry name of every page that holds `query` (already
// lower-cased and trimmed). `pump`, when given, is called throughout the scan
// (see ScanEntries). An entry that does not inflate ends the search with its
// exception; the hits reported before it stand.
using SearchHit = std::function<void(const std::string& line, const std::string& name)>;
void SearchPages(std::string_view image, const std::string& query, const SearchHit& onHit,
                 const std::function<void()>& pump = {});
