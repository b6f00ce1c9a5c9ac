// The search panel: full-text search, the result list, find on page, layout.
#include "tests/window/ReaderBook.h"

#include "archive/BookImage.h"
#include "archive/EntryNames.h"
#include "book/FullTextSearch.h"
#include "delivery/PageProtocol.h"
#include "format/Marker.h"
#include "sys/WideText.h"
#include "tools/pack/BookSearch.h"
#include "tools/pack/EntryWriter.h"
#include "ui/EmbeddedWB.h"

#include <string>
#include <utility>
#include <vector>

using reader::SearchHits;
using Entries = std::vector<std::pair<std::string, std::string>>;

namespace {

const std::string kSettings = Ini({{"cSettings", {"DATA=" + Flags({})}}});

} // namespace

// Tests drive the panel as a user would and then compare SearchHits, the entry names in hit order,
// with the lines shown in the list.
class SearchTest : public ReaderWindowTest {
  protected:
    // The panel is opened first because the query field and the search button are part of it.
    // Calling this again in one test repeats the search in the same window.
    void Search(const std::string& query) {
        MainWindow->OnOpenSearchClick();
        MainWindow->queryEdit->SetText(query);
        Backend().Click(*MainWindow->searchAllButton);
    }
    std::vector<std::string> Lines() const { return MainWindow->resultList->Items(); }
};

// Matching works on stored bytes without decoding or stripping markup, so "table" is found inside
// a tag. Case folding covers A to Z only: byte C9 does not match E9. Extensions are compared as
// written, which leaves out D.htm even though it holds "hello".
TEST_F(SearchTest, FindsPagesByTheirRawBytesIgnoringOnlyAsciiCase) {
    struct Case {
        const char* query;
        std::vector<std::string> hits;
    } cases[] = {
        {"HELLO", {"A.HTM", "C.TXT"}},
        {"hello", {"A.HTM", "C.TXT"}},
        {"table", {"B.HTML"}}, // only the markup tag holds it
        {"\xC9t\xC9", {}},     // accented capital vs small accented letter
        {"secret", {}},        // lower-case .htm, .KELC and pictures
    };
    for (const Case& c : cases) {
        // Each query gets a new window, so neither hits nor the status line can be left over from
        // the case before.
        Fresh();
        Open(kSettings, {{"A.HTM", "<p>Hello</p>"},
                         {"B.HTML", "<TABLE><tr><td>x</td></tr></TABLE> \xE9t\xE9"},
                         {"C.TXT", "hello world"},
                         {"D.htm", "secret hello"},
                         {"E.KELC", "secret"},
                         {"F.BMP", "secret"}});
        Search(c.query);
        EXPECT_EQ(SearchHits, c.hits) << c.query;
        EXPECT_EQ(MainWindow->statusLabel->Caption(),
                  std::to_string(c.hits.size()) + " Pages found");
    }
}

TEST_F(SearchTest, StatusCountsHitsAndEmptyListHasNoExtent) {
    Open(kSettings, {{"A.HTM", "<title>Alpha</title>one"}, {"B.HTM", "two"}});
    Search("one");
    EXPECT_EQ(MainWindow->statusLabel->Caption(), "1 Pages found");
    // The scroll extent is the width of the widest line plus one "x" of room, so for the single
    // line "Alpha" it equals the width of "Alphax".
    EXPECT_EQ(MainWindow->resultList->HorizontalExtent(),
              MainWindow->resultList->TextWidth("Alphax"));
    Search("none");
    EXPECT_EQ(MainWindow->statusLabel->Caption(), "0 Pages found");
    EXPECT_TRUE(Lines().empty());
    // A search without hits must also reset the extent, or the empty list would keep the scroll
    // range of the previous result.
    EXPECT_EQ(MainWindow->resultList->HorizontalExtent(), 0);
    // The button and the cursor must be back to normal after a search that found nothing, just as
    // after one with hits.
    EXPECT_TRUE(MainWindow->searchAllButton->Enabled());
    EXPECT_EQ(Backend().cursor, ui::TCursor::crDefault);
}

// A title counts only when its opening tag is followed by a closing one; tag case is ignored and
// outer spaces are trimmed. Otherwise the entry name is listed. A title of spaces alone still
// counts as a title and gives an empty line.
TEST_F(SearchTest, ListsEachHitByItsTitleOrEntryName) {
    struct Case {
        const char* content;
        const char* line;
    } cases[] = {
        {"<TiTlE>  My Page  </tItLe> word", "My Page"},
        {"<title>Open word", "P.HTM"},       // no closing tag
        {"word </title> <title>x", "P.HTM"}, // closing tag before the opening one
        {"<title>   </title> word", ""},
    };
    for (const Case& c : cases) {
        Fresh();
        Open(kSettings, {{"P.HTM", c.content}});
        Search("word");
        EXPECT_EQ(Lines(), std::vector<std::string>{c.line}) << c.content;
        // The line is opened as well as read, because a hit must lead to its entry whatever text
        // is listed, even an empty line.
        Backend().Select(*MainWindow->resultList, 0);
        EXPECT_EQ(Browser().Navigations().back(), PageBase + L"P.HTM") << c.content;
    }
}

// The entries are deliberately not in alphabetical order, so sorting either the hits or the lines
// would break the test. Opening relies on the line index being the index into SearchHits;
// reordering one without the other would open the wrong page.
TEST_F(SearchTest, HitsKeepImageOrderAndLineIOpensHitI) {
    Open(kSettings,
         {{"Z.HTM", "<title>Zed</title>k"}, {"A.HTM", "<title>Ay</title>k"}, {"M.TXT", "k"}});
    Search("k");
    EXPECT_EQ(SearchHits, (std::vector<std::string>{"Z.HTM", "A.HTM", "M.TXT"}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Zed", "Ay", "M.TXT"}));
    for (int i = 0; i < 3; ++i) {
        Backend().Select(*MainWindow->resultList, i);
        // Widening the name byte by byte is enough here because these entry names are plain ASCII.
        EXPECT_EQ(Browser().Navigations().back(),
                  PageBase + std::wstring(SearchHits[i].begin(), SearchHits[i].end()));
    }
}

// The handler can run without a selected line, and it must then return without using an index into
// SearchHits.
TEST_F(SearchTest, NothingSelectedOpensNothing) {
    Open(kSettings, {{"A.HTM", "k"}});
    Search("k");
    const std::size_t before = Browser().Navigations().size();
    MainWindow->OnResultClick();
    EXPECT_EQ(Browser().Navigations().size(), before);
}

TEST_F(SearchTest, BlankQueryChangesNothing) {
    Open(kSettings, {{"A.HTM", "k"}});
    Search("k");
    MainWindow->searchAllButton->SetEnabled(false);
    Search(" \t ");
    EXPECT_EQ(SearchHits, std::vector<std::string>{"A.HTM"});
    EXPECT_EQ(Lines(), std::vector<std::string>{"A.HTM"});
    EXPECT_EQ(MainWindow->statusLabel->Caption(), "1 Pages found");
    EXPECT_FALSE(MainWindow->searchAllButton->Enabled());
}

TEST_F(SearchTest, DamagedEntryEndsScanKeepingEarlierHits) {
    Open(kSettings, {{"A.HTM", "k"}, {"B.HTM", "k k k k k k k k k k"}, {"C.HTM", "k"}});
    // The image is copied so that its bytes can be changed, and the changed copy is put back
    // before the search runs.
    std::string image(ArchiveImage());
    // Encoding the same name and content again gives the bytes to look for in the image. The
    // assertion below stops the test if they are not found, since the edit would otherwise start
    // from a meaningless offset.
    const std::string damaged = EncodeEntry("B.HTM", "k k k k k k k k k k");
    const std::size_t at = image.find(damaged);
    ASSERT_NE(at, std::string::npos);
    // Byte B6 ends the entry name, so the data starts one byte later. Overwriting six bytes from
    // there leaves the marker and the name intact: the scan still finds the entry and fails only
    // when it reads the content.
    const std::size_t data = image.find('\xB6', at) + 1;
    for (std::size_t i = data; i < data + 6; ++i)
        image[i] = '\xFF';
    SetArchiveImage(image);
    Search("k");
    // The scan stops at the damaged B.HTM, so C.HTM is not reached although it would match, while
    // the earlier hit stays listed and counted. The failure gives one message, and the button and
    // cursor are restored on this path too.
    EXPECT_EQ(SearchHits, std::vector<std::string>{"A.HTM"});
    EXPECT_EQ(MainWindow->statusLabel->Caption(), "1 Pages found");
    EXPECT_TRUE(MainWindow->searchAllButton->Enabled());
    EXPECT_EQ(Backend().cursor, ui::TCursor::crDefault);
    EXPECT_EQ(MessageTexts().size(), 1u);
}

// The carriage return starts the search and must not end up in the field, where it would become
// part of the next query.
TEST_F(SearchTest, EnterInEditRunsSearchAndIsSwallowed) {
    Open(kSettings, {{"A.HTM", "abc"}});
    MainWindow->OnOpenSearchClick();
    Backend().Type(*MainWindow->queryEdit, "abc\r");
    EXPECT_EQ(MainWindow->queryEdit->Text(), "abc");
    EXPECT_EQ(SearchHits, std::vector<std::string>{"A.HTM"});
}

TEST_F(SearchTest, Button2OpensFindDialog) {
    Open(kSettings);
    MainWindow->OnOpenSearchClick();
    Backend().Click(*MainWindow->findOnPageButton);
    // This is a fatal check because calling back() on an empty list is undefined.
    ASSERT_FALSE(Browser().calls.empty());
    EXPECT_EQ(Browser().calls.back().operation, "ShowFindDialog");
}

TEST_F(SearchTest, SplitterMoveRelaysPanel) {
    Open(kSettings);
    MainWindow->OnOpenSearchClick();
    Backend().DragSplitter(*MainWindow->searchSplitter, 250);
    // The position is read back from the splitter, so the checks hold wherever it came to rest.
    // The panel's controls follow from it: at 250 the query field would be 229 wide, the search
    // button would start at 178 and the close button at 222.
    const int x = MainWindow->searchSplitter->Left();
    EXPECT_EQ(x, MainWindow->searchPanel->Width());
    EXPECT_EQ(MainWindow->queryEdit->Width(), x - 21);
    EXPECT_EQ(MainWindow->searchAllButton->Left(), x - 72);
    EXPECT_EQ(MainWindow->closeSearchButton->Left(), x - 28);
    for (ui::TControl* bevel :
         {MainWindow->allPagesRule, MainWindow->resultsRule, MainWindow->pageSearchRule})
        EXPECT_EQ(bevel->Width(), x - 21);
}

// The scan is tested on hand-made images, without a window. The first marker belongs to the
// program itself and starts no entry; each later one starts a name that runs to byte B6. An image
// of 10 bytes or less is not scanned at all.
TEST(SearchScanTest, TakesEveryMarkerAfterTheOwnOneAndPumps) {
    const std::string m = format::StartMarker();
    // In the images, text after a B6 byte is added as a separate string. In one literal the hex
    // escape would swallow the digits that follow it.
    struct Case {
        std::string image;
        std::vector<std::string> names;
    } cases[] = {
        {"", {}},
        {m + "A\xB6xxxx", {}},                                      // 10 bytes: no scan
        {m + "own" + m + " A.HTM \xB6" + "0123456789", {"A.HTM"}},  // name trimmed
        {m + "own" + m + "B.HTM no terminator 0123456789", {}},     // no 0xB6: no entry
        {m + m + "C\xB6" + m + "D\xB6" + "0123456789", {"C", "D"}}, // in image order
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        int pumps = 0;
        ScanEntries(
            c.image, [&](const std::string& name) { names.push_back(name); }, [&] { ++pumps; });
        EXPECT_EQ(names, c.names) << c.image;
        // The pump callback keeps the window responsive during a scan. It runs for an image that
        // is long enough even when no entry is found, as in the row without a terminator.
        EXPECT_EQ(pumps > 0, c.image.size() > 10) << c.image;
    }
}

// ebook-pack search runs the same functions: one table, both must agree, hit
// for hit, line for line.
TEST_F(SearchTest, PanelAndEbookPackSearchGiveTheSameHitsTitlesAndOrder) {
    // The plain search lists titles in the system's code page, so the expected dash is converted
    // the same way and not written as fixed bytes.
    const std::string dash = sys::WideToAnsi(L"\u2014");
    // The titles cover decimal, hexadecimal and named character references. Those that cannot be
    // resolved, such as &bogus; and &#0;, stay as written, and so does the bare ampersand in AT&T.
    // S.KELC holds the word but is not a page, so it must not be listed.
    const Entries book = {
        {"Z.HTM", "<title>Tools &#8212; Zed &amp; Co</title>word"},
        {"A.HTM", "<title>A &lt;b&gt; &#x2014; &mdash; &bogus; &#0; AT&T</title>WORD"},
        {"GUIDE/B.HTML", "<TITLE>\t Caf&eacute; </TITLE> a word"},
        {"N.TXT", "words"},
        {"X.HTM", "nothing"},
        {"S.KELC", "word"}};
    struct Case {
        const char* query;
        std::vector<std::string> names;
        std::vector<std::string> lines;
    } cases[] = {
        {"word",
         {"Z.HTM", "A.HTM", "GUIDE/B.HTML", "N.TXT"},
         {"Tools " + dash + " Zed & Co", "A <b> " + dash + " " + dash + " &bogus; &#0; AT&T",
          "Caf" + sys::WideToAnsi(L"\u00E9"), "N.TXT"}},
        {"  WORDS ", {"N.TXT"}, {"N.TXT"}},
        {"&#8212;", {"Z.HTM"}, {"Tools " + dash + " Zed & Co"}}, // the page's own bytes
        {"absent", {}, {}},
    };
    for (const Case& c : cases) {
        Fresh();
        Open(kSettings, book);
        Search(c.query);
        EXPECT_EQ(SearchHits, c.names) << c.query;
        EXPECT_EQ(Lines(), c.lines) << c.query;
        std::vector<std::string> names, lines;
        // This searches the book that Open has just loaded, so it has to follow Open in the same
        // round. Comparing both results with one table shows which side has drifted when they
        // disagree.
        for (const BookSearchHit& hit : SearchLoadedBook(c.query)) {
            names.push_back(hit.name);
            lines.push_back(hit.line);
        }
        EXPECT_EQ(names, c.names) << c.query;
        EXPECT_EQ(lines, c.lines) << c.query;
    }
}
