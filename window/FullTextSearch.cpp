/*
 * Searches the book's pages for a text and reports hits with a line to display. SearchPages scans
 * the entries of the image, passes over names without a page extension, and gives the content of
 * the others to SearchHitLine. The comparison runs on a lowered copy of the content, so the query
 * has to come through SearchQuery first.
 */
#include "window/FullTextSearch.h"

#include "archive/EntryNames.h"
#include "archive/SimExe.h"
#include "sys/Text.h"
#include "window/CharacterReferences.h"

#include <cstring>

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
    // The raw content is searched, markup included, and an empty query matches any page.
    if (lowered.find(query) == std::string::npos)
        return std::nullopt;
    // Offsets found in the lowered copy are applied to the original, which keeps the title's
    // letter case; 7 is the length of "<title>".
    const std::size_t open = lowered.find("<title>");
    const std::size_t close = lowered.find("</title>");
    if (open == std::string::npos || close == std::string::npos || open + 7 > close)
        return name;
    return DecodeCharacterReferences(
        Trim(std::string_view(content).substr(open + 7, close - open - 7)));
}

void SearchPages(const std::string& image, const std::string& query, const SearchHit& onHit,
                 const std::function<void()>& pump) {
    ScanEntries(
        image,
        [&](const std::string& name) {
            if (!IsSearchedPageName(name))
                return;
            const std::optional<std::string> line = SearchHitLine(name, ReadEntry(name), query);
            if (line)
                onHit(*line, name);
        },
        pump);
}
