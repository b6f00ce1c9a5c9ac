#pragma once
// The text search: what a query asks for, whether a page holds it and how
// often, and the order in which hits are listed.
#include "book/PageText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The terms of a query, folded as page text is: each word on its own, and
// each "quoted phrase" as its words with one space between them.
struct TextQuery {
    std::vector<std::string> terms;
    bool Empty() const { return terms.empty(); }
};

// The query as typed, in `codePage` (kSystemTextCodePage for the Linux
// reader and ebook-pack). Quotes are '"' or the typographic pair; a quote left
// open runs to the end of the query.
TextQuery ParseTextQuery(std::string_view typed, int codePage);

struct TextMatch {
    std::size_t count = 0; // occurrences of all terms on the page
    bool inTitle = false;  // the title holds every term
};

// How the page holds the query; nothing when some term is missing. Terms
// match anywhere in the text, inside longer words too, as in the plain
// search; a phrase's words may stand across any blanks and markup.
std::optional<TextMatch> MatchPageText(const PageText& page, const TextQuery& query);

struct TextHit {
    std::string entry; // the entry name
    std::string title; // the page's title as UTF-8, or its entry name
    std::size_t count = 0;
    bool inTitle = false;
};

// The hit for a page that holds the query.
TextHit MakeTextHit(const std::string& entry, const PageText& page, const TextMatch& match);

// Hits whose title holds the query first, then the most occurrences first;
// hits alike keep their order (the order of the entries in the book).
void RankTextHits(std::vector<TextHit>& hits);

// The line the result list shows for a hit: "Title (12)".
std::string TextHitLine(const TextHit& hit);
