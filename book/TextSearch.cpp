/*
 * Splits a query into terms, counts them in a page's text, and orders and words the hits. Matching
 * is a plain byte search, which works because FoldText gives the query the same folded,
 * single-spaced UTF-8 form that PageText holds. ParseTextQuery makes the query, MatchPageText
 * tries it on one page, MakeTextHit turns a match into a hit, and RankTextHits sorts the collected
 * hits.
 */
#include "book/TextSearch.h"

#include "book/TextFolding.h"

#include <algorithm>

namespace {

// Occurrences of `term` in `text`, none overlapping.
std::size_t CountOccurrences(std::string_view text, std::string_view term) {
    // `term` must not be empty, or the search would never move on; ParseTextQuery adds no empty
    // terms. "aa" occurs twice in "aaaa", not three times.
    std::size_t count = 0;
    for (std::size_t at = text.find(term); at != std::string_view::npos;
         at = text.find(term, at + term.size()))
        ++count;
    return count;
}

void AddWords(std::string_view folded, std::vector<std::string>& terms) {
    std::size_t at = 0;
    while (at < folded.size()) {
        std::size_t end = folded.find(' ', at);
        if (end == std::string_view::npos)
            end = folded.size();
        // A space beside a quote leaves an empty word, which is passed over.
        if (end > at)
            terms.emplace_back(folded.substr(at, end - at));
        at = end + 1;
    }
}

// The typographic quotes stand for '"' in a query.
std::string PlainQuotes(const std::string& folded) {
    std::string plain;
    for (std::size_t at = 0; at < folded.size(); ++at) {
        const std::string_view rest = std::string_view(folded).substr(at);
        if (rest.starts_with("\xE2\x80\x9C") || rest.starts_with("\xE2\x80\x9D")) {
            plain += '"';
            // Each of these quotes takes three bytes; the loop's own step adds the third.
            at += 2;
        } else {
            plain += folded[at];
        }
    }
    return plain;
}

} // namespace

TextQuery ParseTextQuery(std::string_view typed, int codePage) {
    const std::string folded = PlainQuotes(FoldText(typed, codePage));
    TextQuery query;
    bool quoted = false;
    std::size_t at = 0;
    while (at <= folded.size()) {
        std::size_t quote = folded.find('"', at);
        if (quote == std::string::npos)
            quote = folded.size();
        // Parts between quotes alternate between loose words and phrases: red "big cat gives the
        // terms "red" and "big cat".
        std::string_view part = std::string_view(folded).substr(at, quote - at);
        if (quoted) {
            // Folding leaves single spaces just inside the quotes, which would otherwise have to
            // match too.
            while (!part.empty() && part.front() == ' ')
                part.remove_prefix(1);
            while (!part.empty() && part.back() == ' ')
                part.remove_suffix(1);
            if (!part.empty())
                query.terms.emplace_back(part);
        } else {
            AddWords(part, query.terms);
        }
        quoted = !quoted;
        at = quote + 1;
    }
    return query;
}

std::optional<TextMatch> MatchPageText(const PageText& page, const TextQuery& query) {
    // Without this, an empty query would match every page with a count of 0.
    if (query.Empty())
        return std::nullopt;
    TextMatch match;
    // Starts true for a page with a title; the first term missing from the title clears it for
    // good.
    match.inTitle = page.hasTitle;
    for (const std::string& term : query.terms) {
        const std::size_t count = CountOccurrences(page.text, term);
        if (count == 0)
            return std::nullopt;
        match.count += count;
        if (match.inTitle && page.title.find(term) == std::string::npos)
            match.inTitle = false;
    }
    return match;
}

TextHit MakeTextHit(const std::string& entry, const PageText& page, const TextMatch& match) {
    TextHit hit;
    hit.entry = entry;
    // A page without a usable title is listed under its entry name, converted because titles are
    // UTF-8.
    hit.title = page.shownTitle.empty() ? TextToUtf8(entry, kSystemTextCodePage) : page.shownTitle;
    hit.count = match.count;
    hit.inTitle = match.inTitle;
    return hit;
}

void RankTextHits(std::vector<TextHit>& hits) {
    // A title hit with 1 occurrence goes before a hit with 50 in the text alone.
    std::stable_sort(hits.begin(), hits.end(), [](const TextHit& a, const TextHit& b) {
        if (a.inTitle != b.inTitle)
            return a.inTitle;
        return a.count > b.count;
    });
}

std::string TextHitLine(const TextHit& hit) {
    return hit.title + " (" + std::to_string(hit.count) + ")";
}
