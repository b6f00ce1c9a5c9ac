// The search panel of a book with mode=text: ranked "Title (N)" lines, the
// status line, and the opened hit's page marking the query.
#include "tests/window/ReaderBook.h"

#include "archive/BookImage.h"
#include "delivery/PageProtocol.h"
#include "sys/WideText.h"

#include <string>
#include <vector>

using reader::SearchHits;

namespace {

std::string TextModeSettings(const std::string& extra = "") {
    std::vector<std::string> search = {"mode=text"};
    if (!extra.empty())
        search.push_back(extra);
    return Ini({{"cSettings", {"DATA=" + Flags({})}}, {"search", search}});
}

const std::vector<std::pair<std::string, std::string>> kPages = {
    {"A.HTM", "<title>Intro</title><p>Guide, guide, GUIDE</p>"},
    {"B.HTM", "<title>The Guide</title><p>text</p>"},
    {"C.HTM", "<table><tr><td>guide</td></tr></table>"},
    {"D.HTM", "<p class=guide>nothing</p>"},
};

class TextSearchPanelTest : public ReaderWindowTest {
  protected:
    void Search(const std::string& query) {
        MainWindow->OnOpenSearchClick();
        MainWindow->queryEdit->SetText(query);
        Backend().Click(*MainWindow->searchAllButton);
    }
    std::vector<std::wstring> Finds() {
        std::vector<std::wstring> texts;
        for (const auto& call : Browser().calls)
            if (call.operation == "MarkOnPage")
                texts.push_back(call.address);
        return texts;
    }
};

TEST_F(TextSearchPanelTest, ListsRankedHitsWithTheirCounts) {
    Open(TextModeSettings(), kPages);
    Search("GUIDE");
    EXPECT_EQ(MainWindow->resultList->Items(),
              (std::vector<std::string>{"The Guide (1)", "Intro (3)", "C.HTM (1)"}));
    EXPECT_EQ(SearchHits, (std::vector<std::string>{"B.HTM", "A.HTM", "C.HTM"}));
    EXPECT_EQ(MainWindow->statusLabel->Caption(), "3 Pages found");
    EXPECT_TRUE(MainWindow->searchAllButton->Enabled());

    // Markup is no text: the word "table" is only a tag.
    Search("table");
    EXPECT_TRUE(SearchHits.empty());
    EXPECT_EQ(MainWindow->statusLabel->Caption(), "0 Pages found");

    // A query without a word changes nothing.
    Search("guide");
    Search(" \"\" ");
    EXPECT_EQ(SearchHits.size(), 3u);
}

TEST_F(TextSearchPanelTest, AnOpenedHitMarksTheQueryUnlessTheBookTurnsItOff) {
    const struct {
        std::string extra;
        std::vector<std::wstring> finds;
    } cases[] = {{"", {L"the guide"}}, {"highlight=0", {}}};
    for (const auto& c : cases) {
        Fresh();
        Open(TextModeSettings(c.extra), kPages);
        Search("\"The   Guide\" text");
        ASSERT_EQ(SearchHits, std::vector<std::string>{"B.HTM"}) << c.extra;
        Backend().Select(*MainWindow->resultList, 0);
        EXPECT_EQ(Browser().Navigations().back(), PageBase + L"B.HTM");
        Browser().FireDocumentComplete(nullptr, PageBase + L"B.HTM");
        EXPECT_EQ(Finds(), c.finds) << c.extra;
    }
}

// Cyrillic as UTF-8 and as Windows-1251: the word "privet" in capitals and
// small letters, and two titles.
const std::string kPrivetUtf8 = "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2";
const std::string kPrivet1251 = "\xCF\xD0\xC8\xC2\xC5\xD2";
const std::wstring kPrivetSmall = L"\x043F\x0440\x0438\x0432\x0435\x0442";
const std::string kMirUtf8 = "\xD0\x9C\xD0\xB8\xD1\x80";          // the title of U.HTM
const std::string kOknoUtf8 = "\xD0\x9E\xD0\xBA\xD0\xBD\xD0\xBE"; // the title of W.HTM
const std::string kOkno1251 = "\xCE\xEA\xED\xEE";

const std::vector<std::pair<std::string, std::string>> kCyrillicPages = {
    {"L.HTM", "<title>Latin</title><p>privet</p>"},
    {"U.HTM",
     "<meta charset=\"utf-8\"><title>" + kMirUtf8 + "</title><p>" + kPrivetUtf8 + "! book</p>"},
    {"W.HTM", "<meta charset=\"windows-1251\"><title>" + kOkno1251 + "</title><p>" + kPrivet1251 +
                  " book</p>"},
};

// The query as the query field gives it (the system's input encoding: UTF-8)
// finds a page in any code page, whatever the system's code page; titles are
// listed as UTF-8.
TEST_F(TextSearchPanelTest, ACyrillicQueryFindsUtf8And1251Pages) {
    const std::string typed = sys::WideToUtf8(kPrivetSmall);
    Open(TextModeSettings(), kCyrillicPages);
    Search(typed);
    EXPECT_EQ(SearchHits, (std::vector<std::string>{"U.HTM", "W.HTM"}));
    EXPECT_EQ(MainWindow->resultList->Items(),
              (std::vector<std::string>{kMirUtf8 + " (1)", kOknoUtf8 + " (1)"}));
}

// With mode=text the query field keeps the system's input encoding and the
// list holds UTF-8, so titles outside the system's code page show whole; the
// plain search keeps the program's text in both, and its lines as the pages
// hold them.
TEST_F(TextSearchPanelTest, OnlyTheTextSearchTakesTheInputEncodingAndListsUtf8) {
    const struct {
        std::string settings;
        bool textMode;
        std::vector<std::string> lines;
    } cases[] = {{TextModeSettings(), true, {kMirUtf8 + " (1)", kOknoUtf8 + " (1)"}},
                 {Ini({{"cSettings", {"DATA=" + Flags({})}}}), false, {kMirUtf8, kOkno1251}}};
    for (const auto& c : cases) {
        Fresh();
        Open(c.settings, kCyrillicPages);
        EXPECT_EQ(MainWindow->queryEdit->InputEncoding(), c.textMode);
        EXPECT_EQ(MainWindow->resultList->Utf8Items(), c.textMode);
        Search("book");
        EXPECT_EQ(MainWindow->resultList->Items(), c.lines) << c.textMode;
    }
}

} // namespace
