/*
 * Runs the reader's own search functions over the loaded ArchiveImage and prints their hits.
 * SearchLoadedBook collects page hits through a callback, while SearchLoadedBookText reads the
 * book's settings, searches and then ranks. The two output functions take the ranked hits and
 * convert names and titles to UTF-8 on the way out. A book must be loaded before either search.
 */
#include "tools/pack/BookSearch.h"

#include "archive/BookImage.h"
#include "book/BookTextSearch.h"
#include "book/EntryLines.h"
#include "book/FullTextSearch.h"
#include "book/TextFolding.h"
#include "format/BookFormat.h"
#include "format/IniFile.h"

#include <cstdio>

namespace {

// A text of the book (an entry name) or a page's title as valid UTF-8.
std::string Utf8(const std::string& text) {
    return TextToUtf8(text, kSystemTextCodePage);
}

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        // Without the cast, UTF-8 bytes above 0x7F could be negative where char is signed, and
        // would be escaped as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

} // namespace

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

std::vector<TextHit> SearchLoadedBookText(const std::string& typed) {
    format::TMemIniFile ini("book.ini");
    // Only the code page is taken from these settings below, so the book's own search mode has no
    // effect here.
    ini.SetStrings(SplitEntryLines(ReadEntry(format::kSettingsEntry)));
    std::vector<TextHit> hits;
    SearchBookText(ArchiveImage(), ParseTextQuery(typed, kSystemTextCodePage),
                   ReadTextSearchSettings(ini).codePage, hits);
    RankTextHits(hits);
    return hits;
}

std::string TextHitsAsLines(const std::vector<TextHit>& hits) {
    std::string text;
    for (const TextHit& hit : hits)
        text += Utf8(hit.entry) + "\t" + std::to_string(hit.count) + "\t" + Utf8(hit.title) + "\n";
    return text;
}

std::string TextHitsAsJson(const std::vector<TextHit>& hits) {
    std::string json = "[";
    for (const TextHit& hit : hits) {
        // The text is longer than "[" once a hit is written, so the comma goes before every hit
        // but the first.
        json += json.size() > 1 ? ",\n " : "\n ";
        json += "{\"entry\": " + JsonString(Utf8(hit.entry)) +
                ", \"count\": " + std::to_string(hit.count) +
                ", \"title\": " + JsonString(Utf8(hit.title)) + "}";
    }
    return json + (hits.empty() ? "]\n" : "\n]\n");
}
