// The search panel of a book with mode=text: ranked "Title (N)" lines, the
// status line, and the opened hit's page marking the query.
#include "tests/window/ReaderBook.h"

#include "archive/BookImage.h"
#include "delivery/PageProtocol.h"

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

} // namespace
