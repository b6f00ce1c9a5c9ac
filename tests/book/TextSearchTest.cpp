// The text search over single pages: what counts as text, letter case in
// every script and code page, words and phrases, counts, titles and order.
#include "book/TextSearch.h"
#include "book/TextFolding.h"

#include <gtest/gtest.h>

namespace {

// Negative because a count can't be, and tested before the cast to std::size_t, where -1 would
// turn into a huge number.
constexpr int kNoMatch = -1;

// One table row: the page's raw bytes, the query and what the search must report. The defaulted
// fields come last so that most rows can stop after the count. A row that needs a late field
// spells out the ones before it: "1, false, true, 1251" changes nothing but the book's code page.
struct PageCase {
    // Doubles as the test's name once reduced to letters and digits, so two rows must not differ
    // in blanks or punctuation alone: gtest refuses duplicate names.
    const char* what;
    std::string page;
    std::string query;
    int count; // kNoMatch when the page does not match
    // Expected true just where the title holds every term. It is not compared when the page
    // doesn't match.
    bool inTitle = false;
    bool markup = true;                // an HTML page, or a .TXT entry
    int fallbackCodePage = 0;          // the book's code page setting (0: none)
    int queryCodePage = kUtf8CodePage; // how the query was typed
};

// ПРИВЕТ and привет in Windows-1251.
const std::string kPrivetCapitals1251 = "\xCF\xD0\xC8\xC2\xC5\xD2";
// The same word as above with 0x20 added to each byte, CF to EF and so on. Both strings must stay
// above the table, which copies their bytes while the file's globals are initialised in order.
const std::string kPrivet1251 = "\xEF\xF0\xE8\xE2\xE5\xF2";

// The count adds up the occurrences of every term, title included. "Install guide" as title and
// "install it" as body give 2 for "install". With the title "Install" and the body "the guide",
// the query "install guide" also gives 2, but inTitle stays false because "guide" is missing from
// the title. One missing term means no match at all, whatever the others count.
const PageCase kPages[] = {
    // What is text.
    {"a word that is only a tag", "<table><tr><td>Chairs</td></tr></table>", "table", kNoMatch},
    {"a word in an attribute", "<p class=\"install\" title='a>b install'>Setup</p>", "install",
     kNoMatch},
    {"a word in a comment", "<!-- secret -->Visible", "secret", kNoMatch},
    {"text after a comment", "<!-- secret -->Visible", "visible", 1},
    {"script and style contents",
     "<script>var word = '</p>';</script><STYLE>.word{}</STYLE><p>text</p>", "word", kNoMatch},
    {"text after a script", "<script>if (a < b) x();</script>after", "after", 1},
    {"named, decimal and hex references", "caf&eacute; caf&#233; caf&#xE9;", "café", 3},
    {"markup written as references", "<p>&lt;table&gt; tags</p>", "<table>", 1},
    {"an ampersand that starts no reference", "fish &chips; R&D", "r&d", 1},
    {"the title counts as text", "<title>Installing</title><p>body</p>", "installing", 1, true},
    {"a title with a tag-like text", "<title>a <b> b</title>x", "<b>", 1, true},
    {"a word split by inline tags", "<p><b>W</b>ord</p>", "word", 1},
    {"block tags separate words", "<td>big</td><td>deal</td>", "bigdeal", kNoMatch},
    {"a .TXT entry's markup is text", "<b>bold</b> &amp;", "&amp;", 1, false, false},
    {"a .TXT entry's tags are text", "<b>bold</b>", "<b>", 1, false, false},

    // Letter case.
    {"ASCII capitals", "HELLO World", "hello world", 2},
    {"Cyrillic in UTF-8", "<meta charset=\"utf-8\"><p>ПРИВЕТ мир</p>", "привет", 1},
    {"Cyrillic from the meta http-equiv",
     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"><p>" +
         kPrivetCapitals1251 + "</p>",
     "Привет", 1},
    {"Cyrillic from the book's code page", "<p>" + kPrivetCapitals1251 + "</p>", "привет", 1, false,
     true, 1251},
    {"the meta charset wins over the book's code page", "<META CHARSET=UTF-8><p>ПРИВЕТ</p>",
     "привет", 1, false, true, 1251},
    {"Windows-1252 when nothing says otherwise", "<p>\xC9T\xC9</p>", "été", 1},
    {"a query typed in Windows-1251", "<meta charset=utf-8>Привет", kPrivetCapitals1251, 1, false,
     true, 0, 1251},
    {"a query typed in the system's text", "<meta charset=utf-8>ÉTÉ", "\xE9t\xE9", 1, false, true,
     0, kSystemTextCodePage},
    {"Turkish dotted capital I is no i", "<meta charset=utf-8>İstanbul", "istanbul", kNoMatch},
    {"Turkish dotted capital I in Windows-1254", "<meta charset=windows-1254>\xDDSTANBUL",
     "İstanbul", 1},
    {"Turkish dotless i is no I", "<meta charset=utf-8>IRMAK", "ırmak", kNoMatch},
    {"German capital sharp s folds to sharp s", "<meta charset=utf-8>GROẞ", "groß", 1},
    {"German sharp s is no double s", "<meta charset=utf-8>STRASSE", "straße", kNoMatch},
    {"Greek final sigma", "<meta charset=utf-8>ΛΟΓΟΣ", "λογος", 1},
    {"Greek in ISO-8859-7", "<meta charset=\"iso-8859-7\">\xCB\xCF\xC3\xCF\xD3", "λογος", 1},

    // Words and phrases.
    {"every word, in any order", "alpha beta", "beta alpha", 2},
    {"a missing word", "alpha beta", "alpha gamma", kNoMatch},
    {"a phrase across inline tags and blanks", "<p>read <b>the</b>\n  <i>manual</i></p>",
     "\"the manual\"", 1},
    {"a phrase across block tags", "<td>big</td>\n<td>deal</td>", "\"big deal\"", 1},
    {"a phrase across a no-break space", "big&nbsp;deal", "\"big deal\"", 1},
    {"a phrase out of order", "manual the", "\"the manual\"", kNoMatch},
    {"a phrase and a word", "the manual, read", "read \"the manual\"", 2},
    {"typographic quotes", "the manual", "\u201cthe manual\u201d", 1},
    {"an open quote runs to the end", "big deal here", "\"big deal", 1},
    {"occurrences inside longer words", "data data database", "data", 3},
    {"a title holding every word", "<title>Install guide</title>install it", "install", 2, true},
    {"a title holding some words", "<title>Install</title>the guide", "install guide", 2},
};

// Holds no state; it only makes each row a test of its own, so one failing row neither hides nor
// stops the others.
class PageMatch : public testing::TestWithParam<PageCase> {};

TEST_P(PageMatch, CountsTheQueryOnThePage) {
    const PageCase& c = GetParam();
    PageText text;
    // The code page passed here is a fallback: a charset named in the page wins over it, and 0
    // with no charset reads the byte C9 as É, as Windows-1252 does.
    ExtractPageText(c.page, c.markup, c.fallbackCodePage, text);
    // The query brings its own code page, so a query in Windows-1251 bytes can find a word on a
    // UTF-8 page. Page and query are folded separately and have to meet in the same form.
    const std::optional<TextMatch> match =
        MatchPageText(text, ParseTextQuery(c.query, c.queryCodePage));
    // Shows the extracted text on a failure, which tells a wrong extraction from a wrong match.
    SCOPED_TRACE("page text: \"" + text.text + "\"");
    if (c.count == kNoMatch) {
        EXPECT_FALSE(match);
        return;
    }
    // Fatal on purpose: the next lines dereference the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(match);
    EXPECT_EQ(match->count, static_cast<std::size_t>(c.count));
    EXPECT_EQ(match->inTitle, c.inTitle);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageMatch, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<PageCase>& info) {
                             // Test names may hold only letters, digits and underscores, so "a
                             // .TXT entry's tags are text" becomes "aTXTentrystagsaretext".
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

// A run of blanks inside quotes shrinks to one space, and a phrase of nothing but blanks gives no
// term. A quote also ends the word before it without a blank: a"b c"d splits into a, "b c" and d.
TEST(QueryTerms, WordsAndPhrasesFoldedAndTrimmed) {
    const struct {
        const char* typed;
        std::vector<std::string> terms;
    } cases[] = {
        {"  Install  Guide ", {"install", "guide"}},
        {"\"Read   the\tManual\" now", {"read the manual", "now"}},
        {"\" \" \"\"", {}},
        {"", {}},
        {"a\"b c\"d", {"a", "b c", "d"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseTextQuery(c.typed, kUtf8CodePage).terms, c.terms) << c.typed;
}

TEST(PageTitle, ShownDecodedWithBlanksMadeOne) {
    // Reused for all three pages, so each extraction has to replace what the last one left:
    // hasTitle must fall back to false after two pages with titles.
    PageText text;
    ExtractPageText("<html><head><TITLE>\n  Caf&eacute;\n\n  Menu </title></head>body", true, 0,
                    text);
    EXPECT_TRUE(text.hasTitle);
    // The shown title keeps its letter case for display, while the title below it is folded for
    // matching. In both, the reference is decoded and the line breaks and spaces between the words
    // become one space.
    EXPECT_EQ(text.shownTitle, "Café Menu");
    EXPECT_EQ(text.title, "café menu");
    EXPECT_EQ(text.text, "café menu body");

    // A title in Windows-1251 is shown as UTF-8.
    ExtractPageText("<meta charset=windows-1251><title>" + kPrivet1251 + "</title>", true, 0, text);
    // The fallback is 0 here, so the meta charset alone decides how the title's bytes are read.
    EXPECT_EQ(text.shownTitle, "привет");

    // A title that never ends is no title; its words are still text.
    ExtractPageText("<title>Lost words", true, 0, text);
    EXPECT_FALSE(text.hasTitle);
    EXPECT_EQ(text.text, "lost words");
}

TEST(Ranking, TitleHitsFirstThenMostOccurrencesThenBookOrder) {
    // Listed in book order, which is what decides between equal hits.
    std::vector<TextHit> hits = {
        {"A.HTM", "A", 3, false}, {"B.HTM", "B", 9, false}, {"C.HTM", "C", 1, true},
        {"D.HTM", "D", 3, false}, {"E.HTM", "E", 2, true},
    };
    // E and C have title hits and lead with 2 and 1, ahead of B with its 9. A and D tie at 3, so
    // they must keep the order they came in.
    RankTextHits(hits);
    std::vector<std::string> order;
    for (const TextHit& hit : hits)
        order.push_back(hit.entry);
    EXPECT_EQ(order, (std::vector<std::string>{"E.HTM", "C.HTM", "B.HTM", "A.HTM", "D.HTM"}));
    EXPECT_EQ(TextHitLine(hits[0]), "E (2)");
}

TEST(Ranking, APageWithoutTitleIsListedByItsEntryName) {
    PageText text;
    ExtractPageText("<p>word</p>", true, 0, text);
    // The match is made by hand: its 1 is the number printed, and the entry name stands in because
    // the page gave no title.
    const TextHit hit = MakeTextHit("GUIDE/X.HTM", text, {1, false});
    EXPECT_EQ(TextHitLine(hit), "GUIDE/X.HTM (1)");
}

} // namespace
