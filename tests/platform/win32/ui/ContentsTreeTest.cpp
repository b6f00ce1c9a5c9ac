// The contents pane in real Win32 windows: the tree view and the tab control
// hold the book's titles as UTF-16, and the user's click, Enter and arrow
// keys reach the pane, which opens pages through the browser seam.
#include "archive/BookImage.h"
#include "book/Contents.h"
#include "delivery/PageProtocol.h"
#include "format/BookFormat.h"
#include "tests/support/RecordingBrowser.h"
#include "tests/platform/win32/ui/ReaderProcess.h"
#include "tests/window/ReaderBook.h"
#include "ui/EmbeddedWB.h"
#include "ui/NativeBackend.h"
#include "window/AboutBox.h"
#include "window/MainWindow.h"

#include <gtest/gtest.h>

// After the library's headers: <windows.h> renames MessageBox.
#include <windows.h>

#include <commctrl.h>

#include <cstring>

namespace {

// Titles are UTF-8 here: é takes two bytes, the dash and the two Japanese letters three each, the
// book sign four. The first number is the level, so "Section" at 1 sits below the item before it.
// Both of these name CH1.HTM, and only the place "a" tells them apart.
const std::vector<book::ContentsItem> kItems = {
    {0, "Start", "INDEX.HTM", ""},
    {0, "Caf\xC3\xA9 \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC", "CH1.HTM", ""},
    {1, "Section \xF0\x9F\x93\x96", "CH1.HTM", "a"},
    {0, "Chapter two", "CH2.HTM", ""},
};
// Same order as kItems, so one index serves both. The book sign lies above U+FFFF and becomes two
// UTF-16 units, a pair that must reach the control whole.
const std::wstring kTitles[] = {L"Start", L"Caf\u00E9 \u2014 \u65E5\u672C", L"Section \U0001F4D6",
                                L"Chapter two"};

// The cast holds only with the native backend, whose handles are window handles.
HWND HandleOf(const ui::TControl& control) {
    return static_cast<HWND>(control.GetPeer()->NativeHandle());
}

// Asks with the wide message, so the text comes back without passing through the ANSI code page.
// The buffer takes 255 characters and the closing zero.
std::wstring TextOf(HWND tree, HTREEITEM row) {
    wchar_t text[256] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = row;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return text;
}

// `how` names the step to take from `row`. The root and the selected item don't depend on a row,
// so callers pass null for those. The result is null where the step leads nowhere.
HTREEITEM Next(HWND tree, HTREEITEM row, UINT how) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(row)));
}

class ContentsTreeTest : public ::testing::Test {
  protected:
    // After the backend, which installs the system's browser.
    void SetUp() override {
        // The window owns the browser it is given; the test keeps a plain pointer to fire events
        // and read navigations. It is null until Open creates the form, and must not be used after
        // TearDown has ended the application.
        SetBrowserFactory([this](TEmbeddedWB&) {
            auto made = std::make_unique<TRecordingBrowser>();
            browser = made.get();
            return made;
        });
        // Globals that outlive a test, so each test starts them afresh.
        PageBase.clear();
        ProtocolMode = 0;
    }
    void TearDown() override {
        // The application goes first, while the book and the factory are still in place. The
        // factory captures `this` and so must be taken out before the fixture is gone.
        app.reset();
        MainWindow = nullptr;
        SetBrowserFactory(nullptr);
        ClearArchiveImage();
    }
    // Builds the book in memory and only then creates the form, which reads it. The contents go
    // through FormatContents, so the tree shows what was written to the entry and parsed again.
    // The messages left by the creation are handled before the test looks at the windows.
    void Open(const std::vector<book::ContentsItem>& items) {
        UseBook({{"XSE1.KELC", Ini({{"cSettings", {"DATA=" + Flags({{5, '1'}}), "home=INDEX.HTM"}},
                                    {"cTool", {"BL6=Search"}}})},
                 {"INDEX.HTM", "<p>home</p>"},
                 {"CH1.HTM", "<p id=a>one</p>"},
                 {"CH2.HTM", "<p>two</p>"},
                 {format::kContentsEntry, book::FormatContents(items)}});
        app->CreateForm(MainWindow);
        app->ProcessMessages();
    }
    HWND Tree() { return HandleOf(*MainWindow->Contents().Tree()); }
    HTREEITEM Selected() { return Next(Tree(), nullptr, TVGN_CARET); }

    // Declared before the application, which holds a reference to it: members are destroyed in
    // reverse order, so the backend outlives its user.
    std::unique_ptr<ui::Backend> backend = ui::CreateNativeBackend();
    std::unique_ptr<ui::TApplication> app = std::make_unique<ui::TApplication>(*backend);
    TRecordingBrowser* browser = nullptr;
};

TEST_F(ContentsTreeTest, TabsAndTreeHoldTheTitlesAsUtf16) {
    Open(kItems);
    HWND tabs = HandleOf(*MainWindow->Contents().Tabs());
    EXPECT_EQ(ClassOf(tabs), WC_TABCONTROLA);
    ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    const wchar_t* captions[] = {L"Contents", L"Search"};
    for (int i = 0; i < 2; ++i) {
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(std::wstring(text), captions[i]);
    }
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);

    HWND tree = Tree();
    EXPECT_EQ(ClassOf(tree), WC_TREEVIEWA);
    EXPECT_TRUE(IsWindowVisible(tree));
    // The count takes in rows below closed items, so "Section" counts although its parent has not
    // been opened yet.
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 4);
    HTREEITEM start = Next(tree, nullptr, TVGN_ROOT);
    HTREEITEM cafe = Next(tree, start, TVGN_NEXT);
    HTREEITEM section = Next(tree, cafe, TVGN_CHILD);
    HTREEITEM two = Next(tree, cafe, TVGN_NEXT);
    EXPECT_EQ(TextOf(tree, start), kTitles[0]);
    EXPECT_EQ(TextOf(tree, cafe), kTitles[1]);
    EXPECT_EQ(TextOf(tree, section), kTitles[2]);
    EXPECT_EQ(TextOf(tree, two), kTitles[3]);
    // Nothing follows "Chapter two": three rows at the top and one child make up the four.
    EXPECT_EQ(Next(tree, two, TVGN_NEXT), nullptr);
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(cafe));
    UpdateWindow(tree);
    TakeScreenshot("contents-tree");
}

TEST_F(ContentsTreeTest, ClickEnterAndArrowsReachThePaneAndThePageSelectsItsItem) {
    Open(kItems);
    HWND tree = Tree();
    // Opening the book may already have navigated, so later checks count from here.
    const std::size_t before = browser->Navigations().size();

    // The page on screen selects its item, opening its parent.
    browser->FireDocumentComplete(nullptr, PageBase + L"CH1.HTM#a");
    // The handle stays good for the whole test, as the rows are not rebuilt.
    HTREEITEM cafe = Next(tree, Next(tree, nullptr, TVGN_ROOT), TVGN_NEXT);
    // "Section" and not its parent, though both name CH1.HTM: the place after # decides.
    EXPECT_EQ(TextOf(tree, Selected()), kTitles[2]);
    EXPECT_TRUE(
        SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(cafe), TVIS_EXPANDED) &
        TVIS_EXPANDED);
    EXPECT_EQ(browser->Navigations().size(), before); // the program's selection opens nothing

    // Enter opens the selected item's page with its place.
    SetFocus(tree);
    // Sent, not posted: the tree's window procedure has run by the time the call returns, so the
    // navigation can be checked at once.
    SendMessageW(tree, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(browser->Navigations().size(), before + 1);
    EXPECT_EQ(browser->Navigations().back(), PageBase + L"CH1.HTM#a");

    // An arrow key moves the selection and opens nothing.
    SendMessageW(tree, WM_KEYDOWN, VK_DOWN, 0);
    // Indexes follow kItems through all levels: from "Section" at 2 the next row down is "Chapter
    // two" at 3.
    EXPECT_EQ(MainWindow->Contents().Tree()->ItemIndex(), 3);
    EXPECT_EQ(browser->Navigations().size(), before + 1);

    // A click on an item's text opens it.
    HTREEITEM start = Next(tree, nullptr, TVGN_ROOT);
    RECT rect{};
    std::memcpy(&rect, &start, sizeof(start)); // the message takes the item in the rectangle
    // TRUE asks for the rectangle of the text alone, not of the whole row, so its middle is sure
    // to lie on the title.
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)));
    POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    POINT screen = point;
    ClientToScreen(tree, &screen);
    // Code that asks the system for the cursor finds the same point as the messages carry.
    SetCursorPos(screen.x, screen.y);
    // The release is queued before the press is sent. A tree view handles the press in a loop of
    // its own that waits for the mouse to move or the button to come up; with no release waiting,
    // the call could hang there.
    PostMessageW(tree, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    SendMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    app->ProcessMessages();
    ASSERT_EQ(browser->Navigations().size(), before + 2);
    EXPECT_EQ(browser->Navigations().back(), PageBase + L"INDEX.HTM");
    EXPECT_EQ(TextOf(tree, Selected()), kTitles[0]);

    // The Search tab, picked by the toolbar's Search button.
    MainWindow->searchButton->UserClick();
    EXPECT_FALSE(IsWindowVisible(tree));
    EXPECT_TRUE(IsWindowVisible(HandleOf(*MainWindow->resultList)));
    EXPECT_EQ(SendMessageW(HandleOf(*MainWindow->Contents().Tabs()), TCM_GETCURSEL, 0, 0), 1);
}

TEST_F(ContentsTreeTest, AHundredThousandItemsTwentyLevelsDeepFillTheTree) {
    std::vector<book::ContentsItem> items;
    // Levels run from 0 to 19 and start over, which gives 5000 chains of 20 items. The last,
    // 99999, is 4999 * 20 + 19 and so lies at the deepest level. Each place is unique, so the page
    // address below can match one item only.
    for (int i = 0; i < 100000; ++i)
        items.push_back({i % 20, "Item " + std::to_string(i), "INDEX.HTM", std::to_string(i)});
    Open(items);
    EXPECT_EQ(SendMessageW(Tree(), TVM_GETCOUNT, 0, 0), 100000);
    browser->FireDocumentComplete(nullptr, PageBase + L"INDEX.HTM#99999");
    EXPECT_EQ(TextOf(Tree(), Selected()), L"Item 99999");
}

} // namespace
