#pragma once
// The text search over a whole book: the book's search settings and the scan
// of its page entries. The reader's search panel and ebook-pack search --text
// both search through here.
#include "book/TextSearch.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace format {
class TMemIniFile;
}

// What the section [search] of the settings says about the text search.
struct TextSearchSettings {
    bool textMode = false; // mode=text (any letter case); anything else: the plain search
    bool highlight = true; // highlight=0: an opened hit shows no highlighted words
    int codePage = 0;      // codepage=N: pages that name no charset; else Windows-1252
};

TextSearchSettings ReadTextSearchSettings(const format::TMemIniFile& ini);

// Appends to `hits`, in the order of the entries in `image`, every .HTM,
// .HTML and .TXT entry that holds `query`; pages without a charset of their
// own are read in `codePage`. `pump`, when given, is called throughout the
// scan. An entry that does not inflate ends the scan with its exception; the
// hits appended before it stay. The caller ranks the hits (RankTextHits).
void SearchBookText(std::string_view image, const TextQuery& query, int codePage,
                    std::vector<TextHit>& hits, const std::function<void()>& pump = {});
