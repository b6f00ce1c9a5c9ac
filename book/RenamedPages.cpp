/*
 * Turns the map of renamed pages to and from its text form and gives it a say in which entry
 * answers a request. ServedBookEntry parses the map afresh from the loaded book at each call and
 * passes it to ServedEntryName, which wraps the global function of the same name.
 */
#include "book/RenamedPages.h"

#include "archive/BookImage.h"
#include "book/PageAddress.h"
#include "format/BookFormat.h"

namespace book {

std::string FormatRenamedPages(const RenamedPages& pages) {
    std::string text;
    for (const auto& [path, entry] : pages)
        text += path + '\t' + entry + '\n';
    return text;
}

RenamedPages ParseRenamedPages(std::string_view text) {
    RenamedPages pages;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The rest is cut off before the line is trimmed; a last line without LF leaves it empty,
        // which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t tab = line.find('\t');
        // Both sides must hold something: "a" and a TAB give tab 1 and size 2, so the line is
        // dropped. For a path listed twice, emplace keeps the first entry.
        if (tab != std::string_view::npos && tab > 0 && tab + 1 < line.size())
            pages.emplace(line.substr(0, tab), line.substr(tab + 1));
    }
    return pages;
}

std::optional<std::string> ServedEntryName(const std::string& name, const RenamedPages& renamed,
                                           const std::function<bool(const std::string&)>& isEntry) {
    const std::optional<std::string> served =
        ::ServedEntryName(name, [&](const std::string& candidate) {
            return renamed.count(candidate) != 0 || isEntry(candidate);
        });
    // The name found may be a path on disk instead of an entry, so it is translated before it is
    // returned.
    if (served)
        if (const auto page = renamed.find(*served); page != renamed.end())
            return page->second;
    return served;
}

std::optional<std::string> ServedBookEntry(const std::string& name) {
    if (!EntryExists(format::kRenamedPagesEntry))
        return ::ServedEntryName(name, EntryExists);
    return ServedEntryName(name, ParseRenamedPages(ReadEntry(format::kRenamedPagesEntry)),
                           EntryExists);
}

} // namespace book
