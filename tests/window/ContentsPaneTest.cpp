// The contents pane: tabs and tree for a book with contents, items open their
// pages, the page on screen selects its item, and a book without contents
// keeps the window as it was.
#include "tests/window/ReaderBook.h"

#include "archive/BookImage.h"
#include "book/Contents.h"
#include "delivery/PageProtocol.h"
#include "format/BookFormat.h"
#include "format/Marker.h"
#include "sys/WideText.h"

#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// History mode with Back, Next and Search shown; `folder` for folder mode,
// `pageList` for Back and Next through the page list.
std::string Settings(bool folder, bool pageList = false, const std::string& searchCaption = "") {
    return Ini({{"cSettings",
                 {"DATA=" + Flags({{0, '1'},
                                   {1, '1'},
                                   {5, '1'},
                                   {17, folder ? '1' : '0'},
                                   {19, pageList ? '1' : '0'}}),
                  "home=INDEX.HTM"}},
                {"cTool", {"BL6=" + searchCaption}}});
}

// Two chapters, the first with two sections (one a place inside its page).
const std::vector<book::ContentsItem> kItems = {
    {0, "Start", "INDEX.HTM", ""},
    {0, "Chapter \xC3\xA9t\xC3\xA9 \xE2\x80\x94 one", "CH1.HTM", ""},
    {1, "Section A", "CH1.HTM", "a"},
    {1, "Section B", "SUB/CH1B.HTM", ""},
    {0, "Chapter two", "CH2.HTM", ""},
};

Entries Book(const std::vector<book::ContentsItem>& items = kItems) {
    Entries entries = {{"INDEX.HTM", "<p>home</p>"},
                       {"CH1.HTM", "<p id=a>one</p>"},
                       {"SUB/CH1B.HTM", "<p>one b</p>"},
                       {"CH2.HTM", "<p>two</p>"},
                       {"XSE2.KELC", "INDEX.HTM\r\nCH1.HTM\r\nCH2.HTM\r\n"}};
    if (!items.empty())
        entries.push_back({format::kContentsEntry, book::FormatContents(items)});
    return entries;
}

} // namespace

class ContentsPaneTest : public ReaderWindowTest {
  protected:
    TContentsPane& Pane() { return MainWindow->Contents(); }
    ui::TTreeView& Tree() { return *Pane().Tree(); }
    // The browser reports that it shows `name` under the page base.
    void Shows(const std::wstring& address) { Browser().FireDocumentComplete(nullptr, address); }
    std::vector<ui::TControl*> SearchControls() const {
        return {MainWindow->searchBox, MainWindow->statusBar, MainWindow->resultList};
    }
};

TEST_F(ContentsPaneTest, ABookWithoutContentsHasNoTabsAndTheSameLayout) {
    // The layout of the same book with contents, once its pane is on the Search tab, and
    // without: the search controls lie alike but for the row of tabs above them.
    Open(Settings(false), Book({}));
    EXPECT_FALSE(Pane().Built());
    EXPECT_EQ(MainWindow->FindComponent("ContentsTabs"), nullptr);
    EXPECT_EQ(MainWindow->FindComponent("ContentsTree"), nullptr);
    EXPECT_EQ(MainWindow->searchPanel->Controls().size(), 3u);
    EXPECT_FALSE(MainWindow->searchPanel->Visible());
    EXPECT_FALSE(MainWindow->searchSplitter->Visible());
    Backend().Click(*MainWindow->searchButton);
    EXPECT_EQ(MainWindow->searchBox->BoundsRect(), (ui::TRect{3, 3, 182, 185}));
    const ui::TRect list = MainWindow->resultList->BoundsRect();

    Fresh();
    Open(Settings(false), Book());
    ASSERT_TRUE(Pane().Built());
    Backend().Click(*MainWindow->searchButton);
    EXPECT_EQ(MainWindow->searchBox->Top(), 3 + Pane().Tabs()->Height());
    EXPECT_EQ(MainWindow->resultList->Left(), list.left);
    EXPECT_EQ(MainWindow->resultList->Width(), list.right - list.left);
}

TEST_F(ContentsPaneTest, ABookWithContentsOpensWithTheTreeOnTheContentsTab) {
    Open(Settings(false), Book());
    ASSERT_TRUE(Pane().Built());
    EXPECT_TRUE(MainWindow->searchPanel->Visible());
    EXPECT_TRUE(MainWindow->searchSplitter->Visible());
    EXPECT_EQ(MainWindow->searchPanel->Left(), 0);
    EXPECT_EQ(MainWindow->searchSplitter->Left(), MainWindow->searchPanel->Width());

    EXPECT_EQ(Pane().Tabs()->Tabs(), (std::vector<std::string>{"Contents", "Search"}));
    EXPECT_EQ(Pane().Tabs()->TabIndex(), TContentsPane::kContentsTab);
    EXPECT_TRUE(Tree().Visible());
    for (ui::TControl* control : SearchControls())
        EXPECT_FALSE(control->Visible()) << control->Name();

    ASSERT_EQ(Tree().Items().size(), kItems.size());
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        EXPECT_EQ(Tree().Items()[i].text, kItems[i].title);
        EXPECT_EQ(Tree().Items()[i].depth, kItems[i].depth);
    }
    EXPECT_EQ(Tree().ParentOf(3), 1);
    EXPECT_EQ(Tree().ParentOf(4), -1);
    // The tabs across the top of the panel, the tree filling the rest.
    EXPECT_EQ(Pane().Tabs()->BoundsRect(), (ui::TRect{3, 3, 182, 3 + Pane().Tabs()->Height()}));
    EXPECT_EQ(Tree().BoundsRect(), (ui::TRect{3, Pane().Tabs()->BoundsRect().bottom, 182,
                                              MainWindow->searchPanel->Height() - 3}));

    // The Search tab takes the Search button's caption.
    Fresh();
    Open(Settings(false, false, "Suchen"), Book());
    EXPECT_EQ(Pane().Tabs()->Tabs(), (std::vector<std::string>{"Contents", "Suchen"}));
}

TEST_F(ContentsPaneTest, AnOpenedItemOpensItsPageWithItsPlaceInEitherMode) {
    struct Case {
        int item;
        std::wstring name;
    } cases[] = {{1, L"CH1.HTM"}, {2, L"CH1.HTM#a"}, {3, L"SUB/CH1B.HTM"}};
    for (bool folder : {false, true}) {
        for (const Case& c : cases) {
            Fresh();
            Open(Settings(folder), Book());
            ASSERT_TRUE(Backend().OpenItem(Tree(), c.item));
            EXPECT_EQ(Tree().ItemIndex(), c.item);
            EXPECT_EQ(
                Browser().calls.back(),
                (TRecordingBrowser::Call{folder ? "Navigate2" : "Navigate", PageBase + c.name}))
                << folder << " " << c.item;
        }
    }
}

TEST_F(ContentsPaneTest, MovingTheSelectionOpensNothing) {
    Open(Settings(false), Book());
    const std::size_t before = Browser().Navigations().size();
    ASSERT_TRUE(Backend().SelectItem(Tree(), 4));
    EXPECT_EQ(Tree().ItemIndex(), 4);
    EXPECT_EQ(Browser().Navigations().size(), before);
}

TEST_F(ContentsPaneTest, ThePageOnScreenSelectsItsItem) {
    struct Case {
        std::wstring shown; // after the page base; a whole address when it has "://"
        int item;
    } cases[] = {
        {L"CH2.HTM", 4},
        {L"ch1.htm", 1},                     // a link in other letters
        {L"CH1.HTM#a", 2},                   // a place with its own item
        {L"CH2.HTM#nowhere", 4},             // a place without one: the page's item
        {L"SUB%2FCH1B.HTM", 3},              // escaped as a link may be
        {L"OTHER.HTM", 3},                   // not in the contents: the selection stays
        {L"https://example.org/CH1.HTM", 3}, // outside the book
    };
    for (bool folder : {false, true}) {
        Fresh();
        Open(Settings(folder), Book());
        EXPECT_EQ(Tree().ItemIndex(), -1);
        Shows(PageBase + L"INDEX.HTM");
        EXPECT_EQ(Tree().ItemIndex(), 0);
        for (const Case& c : cases) {
            const bool whole = c.shown.find(L"://") != std::wstring::npos;
            Shows(whole ? c.shown : PageBase + c.shown);
            EXPECT_EQ(Tree().ItemIndex(), c.item) << folder << " " << sys::WideToAnsi(c.shown);
        }
    }
}

TEST_F(ContentsPaneTest, FolderModeAddressesOfTheBrowserSelectTheirItems) {
    // The browser reports an extracted page as a file address.
    Open(Settings(true), Book());
    const std::string base = sys::WideToAnsi(PageBase);
    const std::string file = base[0] == '/' ? "file://" + base : "file:///" + base;
    Shows(sys::AnsiToWide(file + "SUB/CH1B.HTM"));
    EXPECT_EQ(Tree().ItemIndex(), 3);
}

TEST_F(ContentsPaneTest, BackNextAndLinksMoveTheSelectionWithThePage) {
    // Page-list mode: Next opens the list's next page, whose arrival selects it.
    Open(Settings(false, true), Book());
    Shows(PageBase + L"INDEX.HTM");
    Backend().Click(*MainWindow->nextButton);
    EXPECT_EQ(Browser().location, PageBase + L"CH1.HTM");
    Shows(Browser().location);
    EXPECT_EQ(Tree().ItemIndex(), 1);
    Backend().Click(*MainWindow->nextButton);
    Shows(Browser().location);
    EXPECT_EQ(Tree().ItemIndex(), 4);
    Backend().Click(*MainWindow->backButton);
    Shows(Browser().location);
    EXPECT_EQ(Tree().ItemIndex(), 1);
    Shows(PageBase + L"SUB/CH1B.HTM"); // a link in the page
    EXPECT_EQ(Tree().ItemIndex(), 3);
}

TEST_F(ContentsPaneTest, AChosenItemStaysWhenAnotherOpensTheSamePlace) {
    std::vector<book::ContentsItem> items = kItems;
    items.push_back({0, "Chapter two again", "CH2.HTM", ""});
    Open(Settings(false), Book(items));
    Backend().OpenItem(Tree(), 5);
    Shows(Browser().location);
    EXPECT_EQ(Tree().ItemIndex(), 5);
}

TEST_F(ContentsPaneTest, TheSearchButtonOpensTheSearchTabWhereTheSearchWorksAsBefore) {
    Open(Settings(false), Book());
    ASSERT_TRUE(Backend().Click(*MainWindow->searchButton));
    EXPECT_EQ(Pane().Tabs()->TabIndex(), TContentsPane::kSearchTab);
    EXPECT_FALSE(Tree().Visible());
    for (ui::TControl* control : SearchControls())
        EXPECT_TRUE(control->Showing()) << control->Name();

    MainWindow->queryEdit->SetText("two");
    ASSERT_TRUE(Backend().Click(*MainWindow->searchAllButton));
    EXPECT_EQ(MainWindow->resultList->Items(), std::vector<std::string>{"CH2.HTM"});
    ASSERT_TRUE(Backend().Select(*MainWindow->resultList, 0));
    EXPECT_EQ(Browser().location, PageBase + L"CH2.HTM");

    ASSERT_TRUE(Backend().SelectTab(*Pane().Tabs(), TContentsPane::kContentsTab));
    EXPECT_TRUE(Tree().Showing());
    EXPECT_FALSE(MainWindow->resultList->Visible());
    ASSERT_TRUE(Backend().SelectTab(*Pane().Tabs(), TContentsPane::kSearchTab));
    EXPECT_EQ(MainWindow->resultList->Items(), std::vector<std::string>{"CH2.HTM"});

    // The search's "X" closes the whole pane; the Search button brings it back.
    ASSERT_TRUE(Backend().Click(*MainWindow->closeSearchButton));
    EXPECT_FALSE(MainWindow->searchPanel->Visible());
    EXPECT_FALSE(Backend().OpenItem(Tree(), 1));
}

TEST_F(ContentsPaneTest, ADamagedContentsEntryIsReportedAfterTheFirstPageIsAsked) {
    UseBook({{"XSE1.KELC", Settings(false)}, {"INDEX.HTM", "<p>home</p>"}});
    SetArchiveImage(std::string(ArchiveImage()) + format::StartMarker() + format::kContentsEntry +
                    format::kNameTerminator + "not a zlib stream" + format::kEndMarker +
                    format::kContentsEntry);
    app->application.CreateForm(MainWindow);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"data error"});
    EXPECT_EQ(Browser().Navigations(), std::vector<std::wstring>{PageBase + L"INDEX.HTM"});
    EXPECT_FALSE(Pane().Built());
}
