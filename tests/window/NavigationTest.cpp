// Back, Next and the page list; Home; the other toolbar buttons; the
// browser's command-state, context-menu and keyboard events.
#include "tests/window/ReaderBook.h"

#include "book/Settings.h"
#include "delivery/PageProtocol.h"
#include "sys/Keyboard.h"
#include "ui/EmbeddedWB.h"

namespace {

using Call = TRecordingBrowser::Call;

// Each char becomes one wide character without any code page conversion. That is enough for the
// ASCII page names in these tests and wrong for others.
std::wstring W(const std::string& name) {
    return std::wstring(name.begin(), name.end());
}

// Position 19 of the flags selects how Back and Next work: '1' walks through the page list, which
// is what this fixture sets up.
class PageListTest : public ReaderWindowTest {
  protected:
    // Page-list mode with these lines in "XSE2.KELC".
    void OpenList(const std::string& pageList, const std::string& home = "") {
        // Position 19 is the last of the 20 characters Flags makes by default, so no length has to
        // be passed. An empty home still writes the line "home=".
        Open(Ini({{"cSettings",
                   {"DATA=" + Flags({{0, '1'}, {1, '1'}, {3, '1'}, {19, '1'}}), "home=" + home}}}),
             {{"XSE2.KELC", pageList}});
    }
    // Calling back() on an empty list is undefined, so a page must have been opened first.
    // OpenList sees to that by opening the start page.
    std::wstring LastAddress() { return Browser().Navigations().back(); }
};

// With an empty home the first name of the list is opened and also stored in book::HomePage. Back
// is enabled even at index 0, since it wraps to the last page.
TEST_F(PageListTest, StartsAtTheFirstNameWhenHomeIsEmpty) {
    // The line break after C.HTM ends the third line and does not add a fourth, empty page.
    OpenList("A.HTM\r\nB.HTM\r\nC.HTM\r\n");
    EXPECT_EQ(reader::PageCount, 3);
    EXPECT_EQ(reader::PageIndex, 0);
    EXPECT_EQ(book::HomePage, "A.HTM");
    EXPECT_EQ(Browser().Navigations(), std::vector<std::wstring>{PageBase + L"A.HTM"});
    EXPECT_TRUE(MainWindow->backButton->Enabled());
    EXPECT_TRUE(MainWindow->nextButton->Enabled());
    // The memo keeps the page list's text.
    EXPECT_EQ(MainWindow->lineMemo->Lines(), (std::vector<std::string>{"A.HTM", "B.HTM", "C.HTM"}));
}

// The list entry is in the book, but position 19 is '0', so it is not loaded. With no home name
// either, the address is PageBase with nothing appended.
TEST_F(ReaderWindowTest, WithoutPageListModeAnEmptyHomeOpensPageBaseAlone) {
    Open(Ini({{"cSettings", {"DATA=" + Flags({{0, '1'}})}}}), {{"XSE2.KELC", "A.HTM"}});
    EXPECT_EQ(Browser().Navigations(), std::vector<std::wstring>{PageBase});
    EXPECT_TRUE(reader::PageList.empty());
    EXPECT_EQ(reader::PageCount, 0);
}

// With three pages Next goes from 2 to 0 and Back from 0 to 2. With a single page both stay at 0
// and still open that page again.
TEST_F(PageListTest, NextAndBackWrapAround) {
    struct Case {
        std::string pageList;
        int startIndex;
        bool next;
        int index;
        std::string opened;
    } cases[] = {
        {"A.HTM", 0, true, 0, "A.HTM"},
        {"A.HTM", 0, false, 0, "A.HTM"},
        {"A.HTM\r\nB.HTM\r\nC.HTM", 2, true, 0, "A.HTM"},
        {"A.HTM\r\nB.HTM\r\nC.HTM", 0, false, 2, "C.HTM"},
        {"A.HTM\r\nB.HTM\r\nC.HTM", 1, true, 2, "C.HTM"},
        {"A.HTM\r\nB.HTM\r\nC.HTM", 1, false, 0, "A.HTM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageList + (c.next ? " next from " : " back from ") +
                     std::to_string(c.startIndex));
        Fresh();
        OpenList(c.pageList);
        // Setting the index directly tests one step from any place in the list without clicking
        // there first.
        reader::PageIndex = c.startIndex;
        ASSERT_TRUE(Backend().Click(c.next ? *MainWindow->nextButton : *MainWindow->backButton));
        EXPECT_EQ(reader::PageIndex, c.index);
        EXPECT_EQ(LastAddress(), PageBase + W(c.opened));
        // One navigation comes from the start page and one from the click, so the click opens
        // exactly one page.
        EXPECT_EQ(Browser().Navigations().size(), 2u);
        End();
    }
}

// The start page does not move PageIndex, which begins at 0 even if home is elsewhere in the list.
// C.HTM is at index 2, yet Next goes from 0 to 1 and opens B.HTM instead of wrapping to A.HTM.
TEST_F(PageListTest, FirstNextAndBackAfterStartIgnoreTheStartPage) {
    OpenList("A.HTM\r\nB.HTM\r\nC.HTM", "C.HTM");
    EXPECT_EQ(LastAddress(), PageBase + L"C.HTM");
    Backend().Click(*MainWindow->nextButton);
    EXPECT_EQ(LastAddress(), PageBase + L"B.HTM");
    End();

    // Fresh does not reset the reader's globals, and the first half left PageIndex at 1. Back
    // would open A.HTM from there; C.HTM shows that the index was 0 again and wrapped to 2.
    Fresh();
    OpenList("A.HTM\r\nB.HTM\r\nC.HTM", "OUTSIDE.HTM");
    Backend().Click(*MainWindow->backButton);
    EXPECT_EQ(LastAddress(), PageBase + L"C.HTM");
}

// Home is outside the list's order. Next moves the index to 1, Home leaves it there, and the
// following Next reaches 2, which is C.HTM. The leading blank in the home name is trimmed from the
// address.
TEST_F(PageListTest, HomeLeavesPageIndexAlone) {
    OpenList("A.HTM\r\nB.HTM\r\nC.HTM", " INDEX.HTM");
    Backend().Click(*MainWindow->nextButton);
    Backend().Click(*MainWindow->homeButton);
    EXPECT_EQ(LastAddress(), PageBase + L"INDEX.HTM");
    EXPECT_EQ(reader::PageIndex, 1);
    Backend().Click(*MainWindow->nextButton);
    EXPECT_EQ(LastAddress(), PageBase + L"C.HTM");
}

// An empty line keeps its place in the list: index 1 has no name and opens PageBase itself, and
// the second Next goes on to index 2. Blanks and tabs around B.HTM are not part of the address.
TEST_F(PageListTest, BlankNamesOpenPageBaseAndPaddedNamesAreTrimmed) {
    OpenList("A.HTM\r\n\r\n  B.HTM \t");
    Backend().Click(*MainWindow->nextButton);
    EXPECT_EQ(LastAddress(), PageBase);
    Backend().Click(*MainWindow->nextButton);
    EXPECT_EQ(LastAddress(), PageBase + L"B.HTM");
}

TEST_F(ReaderWindowTest, HistoryModeButtonsUseTheBrowser) {
    Open(Ini({{"cSettings",
               {"DATA=" + Flags({{0, '1'}, {1, '1'}, {2, '1'}, {4, '1'}, {6, '1'}, {19, '2'}})}}}));
    // Opening the window has already recorded calls, so they are dropped to let the exact
    // comparison cover the clicks alone.
    Browser().calls.clear();
    for (ui::TSpeedButton* button :
         {MainWindow->backButton, MainWindow->nextButton, MainWindow->reloadButton,
          MainWindow->stopButton, MainWindow->printButton})
        ASSERT_TRUE(Backend().Click(*button));
    EXPECT_EQ(Browser().calls, (std::vector<Call>{{"GoBack", L""},
                                                  {"GoForward", L""},
                                                  {"Refresh", L""},
                                                  {"Stop", L""},
                                                  {"PrintPage", L""}}));
}

// Command 2 controls Back and command 1 controls Next; another number such as 3 changes neither.
// Zero disables and any other value tried, -1 or 1, enables. In the other two modes the browser's
// history does not matter, so both buttons stay enabled.
TEST_F(ReaderWindowTest, CommandStateFollowsTheBrowserOnlyWithPosition19Zero) {
    struct Step {
        int command;
        std::int16_t enable;
        bool backEnabled;
        bool nextEnabled;
    };
    struct Case {
        char position19;
        std::vector<Step> steps;
    } cases[] = {
        {'0',
         {{2, 0, false, true},
          {1, 0, false, false},
          {2, -1, true, false},
          {1, 1, true, true},
          {3, 0, true, true}}},
        {'2', {{2, 0, true, true}, {1, 0, true, true}}},
        {'1', {{2, 0, true, true}, {1, 0, true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position19);
        Fresh();
        Open(Ini({{"cSettings", {"DATA=" + Flags({{0, '1'}, {1, '1'}, {19, c.position19}})}}}));
        // The steps of a row share one window, so each expects the state left by those before it
        // and names both buttons to catch a change to the wrong one.
        for (const Step& step : c.steps) {
            Browser().FireCommandStateChange(step.command, step.enable);
            EXPECT_EQ(MainWindow->backButton->Enabled(), step.backEnabled) << step.command;
            EXPECT_EQ(MainWindow->nextButton->Enabled(), step.nextEnabled) << step.command;
        }
        End();
    }
}

// Only '1' counts as on here. Answering that the event was handled keeps the browser from showing
// its own menu, while the default answer lets it.
TEST_F(ReaderWindowTest, Position10SuppressesTheContextMenu) {
    const std::pair<char, BrowserAnswer> cases[] = {
        {'1', kBrowserHandled}, {'0', kBrowserDefault}, {'2', kBrowserDefault}};
    for (const auto& [position10, answer] : cases) {
        SCOPED_TRACE(position10);
        Fresh();
        Open(Ini({{"cSettings", {"DATA=" + Flags({{10, position10}})}}}));
        EXPECT_EQ(Browser().FireShowContextMenu(0, nullptr, nullptr, nullptr), answer);
        End();
    }
    Fresh();
    // Nine characters cover positions 0 to 8. A position past the end of the text reads as off and
    // must not be an error.
    Open(Ini({{"cSettings", {"DATA=111111111"}}})); // position 10 absent
    EXPECT_EQ(Browser().FireShowContextMenu(0, nullptr, nullptr, nullptr), kBrowserDefault);
}

TEST_F(ReaderWindowTest, KeysHeldWithCtrlNeverReachTheBrowser) {
    Open(Ini({{"cSettings", {"DATA=1"}}}));
    for (const bool ctrl : {true, false}) {
        // The lambda copies ctrl because it stays installed after the loop variable is gone, until
        // the next round replaces it or TearDown removes it.
        sys::SetCtrlKeyStateSource([ctrl] { return ctrl; });
        for (std::uint32_t command : {0u, 1u, 42u})
            EXPECT_EQ(Browser().FireTranslateAccelerator(nullptr, nullptr, command),
                      ctrl ? kBrowserHandled : kBrowserDefault)
                << ctrl;
    }
}

TEST_F(ReaderWindowTest, SearchButtonShowsThePanelAndItsXHidesIt) {
    Open(Ini({{"cSettings", {"DATA=" + Flags({{5, '1'}})}}}));
    ASSERT_TRUE(Backend().Click(*MainWindow->searchButton));
    EXPECT_TRUE(MainWindow->searchPanel->Visible());
    EXPECT_TRUE(MainWindow->searchSplitter->Visible());
    EXPECT_EQ(MainWindow->searchPanel->Left(), 0);
    // The splitter has to end up to the right of the panel, at 185, and not at the window's left
    // edge.
    EXPECT_EQ(MainWindow->searchSplitter->Left(), 185);
    ASSERT_TRUE(Backend().Click(*MainWindow->closeSearchButton));
    EXPECT_FALSE(MainWindow->searchPanel->Visible());
    EXPECT_FALSE(MainWindow->searchSplitter->Visible());
}

TEST_F(ReaderWindowTest, ExitClosesTheProgramAfterTheClosingMessage) {
    Open(Ini({{"cSettings", {"DATA=" + Flags({{8, '1'}})}}, {"cEve", {"close=Goodbye"}}}));
    ASSERT_TRUE(Backend().Click(*MainWindow->exitButton));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Goodbye"});
    // The click alone ends the application, after the text of the close key was shown once.
    EXPECT_TRUE(app->application.Terminated());
}

TEST_F(ReaderWindowTest, DocumentCompleteAndShowFocusThePage) {
    Open(Ini({{"cSettings", {"DATA=1"}}}));
    // Showing the window has already focused the document once. Without clearing, that call would
    // hide a missing one from the event below.
    Browser().calls.clear();
    Browser().FireDocumentComplete(nullptr, L"x");
    EXPECT_EQ(Browser().calls, (std::vector<Call>{{"FocusDocument", L""}}));
}

} // namespace
