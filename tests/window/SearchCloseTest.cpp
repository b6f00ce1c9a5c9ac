// The search panel beyond the scan itself: closing the window while a search
// runs, and an opened hit showing the query on its page.
#include "tests/window/ReaderBook.h"

#include "delivery/PageProtocol.h"
#include "ui/Application.h"

#include <string>
#include <vector>

using reader::SearchHits;

namespace {

const std::string kSettings =
    Ini({{"cSettings", {"DATA=" + Flags({{8, '1'}})}}, {"cEve", {"close=Goodbye"}}});

} // namespace

class SearchCloseTest : public ReaderWindowTest {
  protected:
    void Search(const std::string& query) {
        MainWindow->OnOpenSearchClick();
        MainWindow->queryEdit->SetText(query);
        Backend().Click(*MainWindow->searchAllButton);
    }
};

TEST_F(SearchCloseTest, ClosingDuringASearchClosesOnceHidesAndEndsTheScan) {
    // Exit and then the close box, both while the scan pumps messages.
    Open(kSettings, {{"A.HTM", "word"}, {"B.HTM", "word"}});
    Backend().Post([] { MainWindow->OnExitClick(); });
    Backend().Post([] { MainWindow->UserClose(); });
    Search("word");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Goodbye"}); // the closing steps ran once
    EXPECT_TRUE(ui::Application->Terminated());
    EXPECT_FALSE(MainWindow->Visible());
    EXPECT_TRUE(SearchHits.empty()); // the scan ended at the pump that saw the end
    EXPECT_EQ(MainWindow->statusLabel->Caption(), "0 Pages found");
}

TEST_F(SearchCloseTest, ASecondCloseAfterTheEndWasRequestedDoesNothing) {
    Open(kSettings);
    MainWindow->OnExitClick();
    MainWindow->OnExitClick();
    MainWindow->UserClose();
    Backend().ProcessMessages();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Goodbye"});
}

TEST_F(SearchCloseTest, AnOpenedHitFindsTheQueryOnItsPageOnce) {
    Open(kSettings, {{"A.HTM", "<title>A</title>Some Word"}, {"B.HTM", "word"}});
    Search("  WORD ");
    ASSERT_EQ(SearchHits, (std::vector<std::string>{"A.HTM", "B.HTM"}));
    auto finds = [this] {
        std::vector<std::wstring> texts;
        for (const auto& call : Browser().calls)
            if (call.operation == "FindOnPage")
                texts.push_back(call.address);
        return texts;
    };

    Backend().Select(*MainWindow->resultList, 1);
    EXPECT_TRUE(finds().empty()); // not before the page is there
    Browser().FireDocumentComplete(nullptr, PageBase + L"B.HTM");
    EXPECT_EQ(finds(), std::vector<std::wstring>{L"word"}); // the query as searched
    Browser().FireDocumentComplete(nullptr, PageBase + L"B.HTM");
    EXPECT_EQ(finds().size(), 1u); // once per opened hit

    // Pages opened otherwise show no find, even after a new query is typed.
    MainWindow->queryEdit->SetText("other");
    MainWindow->OnHomeClick();
    Browser().FireDocumentComplete(nullptr, PageBase + L"INDEX.HTM");
    EXPECT_EQ(finds().size(), 1u);
    Backend().Select(*MainWindow->resultList, 0);
    Browser().FireDocumentComplete(nullptr, PageBase + L"A.HTM");
    EXPECT_EQ(finds(), (std::vector<std::wstring>{L"word", L"word"}));
}
