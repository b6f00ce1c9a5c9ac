// The window's set-up: settings applied to the window, title, the early end,
// the start message and what a failing step leaves.
#include "tests/window/ReaderBook.h"

#include "book/Settings.h"
#include "delivery/PageProtocol.h"
#include "ui/EmbeddedWB.h"

namespace {

using Call = TRecordingBrowser::Call;

// Open puts no XSE1.KELC entry into the image when its text is empty, so the set-up finds no
// settings and stops once caption and application title are set. The window is still shown, with
// the logo at 200 by 48 and without tool buttons.
TEST_F(ReaderWindowTest, WithoutSettingsTheSetUpEndsAfterTheTitle) {
    Open("");
    EXPECT_EQ(MainWindow->Caption(), "KELVRA eBook");
    EXPECT_EQ(app->application.Title(), "KELVRA eBook");
    EXPECT_TRUE(MainWindow->Visible());
    for (int number = 1; number <= 9; ++number)
        EXPECT_FALSE(MainWindow->ToolButton(number)->Visible()) << number;
    EXPECT_TRUE(MainWindow->logo->Visible());
    EXPECT_EQ(MainWindow->logo->Picture().Width(), 200);
    EXPECT_EQ(MainWindow->logo->Picture().Height(), 48);
    // Shown, the browser was only asked to focus its (absent) document.
    EXPECT_EQ(Browser().calls, (std::vector<Call>{{"FocusDocument", L""}}));
    EXPECT_TRUE(PageBase.empty());
    // PageBase and ProtocolMode still have the values the fixture's SetUp gave them, which shows
    // that page delivery was not started.
    EXPECT_EQ(ProtocolMode, 0);
    EXPECT_TRUE(MessageTexts().empty());
}

// The title is trimmed before use. A blank one splits the two results: the caption falls back to
// "eBook" while the application title stays empty.
TEST_F(ReaderWindowTest, TitleBecomesCaptionAndApplicationTitleUnlessBlank) {
    struct Case {
        const char* titleLine;
        const char* caption;
        const char* applicationTitle;
    } cases[] = {
        {"title=  My Book  ", "My Book", "My Book"},
        {"title=   ", "eBook", ""},
        {"title=", "eBook", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titleLine);
        // The application of the previous round has to go before a new window is made. In the
        // first round this replaces the one the fixture was constructed with.
        Fresh();
        Open(Ini({{"cSettings", {"DATA=1"}}, {"cInfo", {c.titleLine}}}));
        EXPECT_EQ(MainWindow->Caption(), c.caption);
        EXPECT_EQ(app->application.Title(), c.applicationTitle);
        // book::Title keeps the trimmed text without the caption's fallback. For "title=   " the
        // caption is "eBook", so the expected title here is the empty string; for "  My Book  "
        // both are "My Book".
        EXPECT_EQ(book::Title, std::string(c.caption) == "eBook" ? "" : c.caption);
        End();
    }
}

// Sizes may be decimal or, with a leading $, hexadecimal: $300 is 3 * 256 = 768. Without keys the
// window is 640 by 480. Of the values tried for max, "1" maximises, while "true" counts as off, so
// that row still gets its 300 by 200.
TEST_F(ReaderWindowTest, WindowSizeFromTheSettings) {
    struct Case {
        std::vector<std::string> cEve;
        ui::TWindowState state;
        int width, height;
        ui::TFormBorderStyle border;
        bool maximizeIcon;
        ui::TPosition position;
    } cases[] = {
        {{},
         ui::TWindowState::wsNormal,
         640,
         480,
         ui::TFormBorderStyle::bsSizeable,
         true,
         ui::TPosition::poScreenCenter},
        {{"width=$300", "height=500"},
         ui::TWindowState::wsNormal,
         768,
         500,
         ui::TFormBorderStyle::bsSizeable,
         true,
         ui::TPosition::poScreenCenter},
        // max ignores width, height and resize: designed size, system placement.
        {{"max=1", "width=300", "height=200", "resize=0"},
         ui::TWindowState::wsMaximized,
         725,
         488,
         ui::TFormBorderStyle::bsSizeable,
         true,
         ui::TPosition::poDefault},
        {{"max=true", "width=300", "height=200"},
         ui::TWindowState::wsNormal,
         300,
         200,
         ui::TFormBorderStyle::bsSizeable,
         true,
         ui::TPosition::poScreenCenter},
        // resize off: a fixed frame without the maximise box, centred.
        {{"resize=0", "width=400", "height=300"},
         ui::TWindowState::wsNormal,
         400,
         300,
         ui::TFormBorderStyle::bsSingle,
         false,
         ui::TPosition::poScreenCenter},
    };
    for (const Case& c : cases) {
        // The first key line names the row in a failure. The defaults row has no lines, so it must
        // be tested for empty before element 0 is read.
        SCOPED_TRACE(c.cEve.empty() ? "defaults" : c.cEve[0]);
        Fresh();
        Open(Ini({{"cSettings", {"DATA=1"}}, {"cEve", c.cEve}}));
        EXPECT_EQ(MainWindow->WindowState(), c.state);
        EXPECT_EQ(MainWindow->Width(), c.width);
        EXPECT_EQ(MainWindow->Height(), c.height);
        EXPECT_EQ(MainWindow->BorderStyle(), c.border);
        EXPECT_EQ(MainWindow->BorderIcons().maximize, c.maximizeIcon);
        EXPECT_TRUE(MainWindow->BorderIcons().systemMenu);
        EXPECT_TRUE(MainWindow->BorderIcons().minimize);
        EXPECT_EQ(MainWindow->Position(), c.position);
        // The expected place follows from a screen of 1024 by 768: the default 640 by 480 window
        // lands at left (1024 - 640) / 2 = 192 and top (768 - 480) / 2 = 144. The maximised row is
        // left out, because there the system chooses the place.
        if (c.position == ui::TPosition::poScreenCenter) {
            EXPECT_EQ(MainWindow->Left(), (1024 - c.width) / 2);
            EXPECT_EQ(MainWindow->Top(), (768 - c.height) / 2);
        }
        End();
    }
}

// Toolbar and search panel treat a missing key differently. Without its key a toolbar caption
// becomes empty, whereas a search panel text falls back to an English default. Both kinds of gap
// are left in these settings on purpose.
TEST_F(ReaderWindowTest, SettingsReachTheToolbarAndTheSearchPanel) {
    Open(Ini({{"cSettings", {"DATA=1"}},
              {"cTool", {"BL1=Zurueck", "BL6=Finden"}},
              {"search", {"1=Diese Seite:", "5=Schliessen"}}}));
    EXPECT_EQ(MainWindow->backButton->Caption(), "Zurueck");
    EXPECT_EQ(MainWindow->nextButton->Caption(), ""); // designed captions are always replaced
    EXPECT_EQ(MainWindow->searchAllButton->Caption(), "Finden");
    EXPECT_EQ(MainWindow->pageSearchLabel->Caption(), "Diese Seite:");
    // Only keys 1 and 5 are given under "search", so this caption shows the default text.
    EXPECT_EQ(MainWindow->findOnPageButton->Caption(), "Search this page");
    EXPECT_EQ(MainWindow->closeSearchButton->Hint(), "Schliessen");
    // The search panel is on the form but hidden.
    EXPECT_FALSE(MainWindow->searchPanel->Visible());
    EXPECT_FALSE(MainWindow->searchSplitter->Visible());
    EXPECT_FALSE(MainWindow->lineMemo->Visible());
    EXPECT_FALSE(MainWindow->lineMemo->WordWrap());
}

TEST_F(ReaderWindowTest, StartMessageComesBeforeTheWindowAndAnyPage) {
    // The three start values are the opposite of what is expected later, so the test also fails if
    // the message box callback does not run at all.
    bool windowVisible = true;
    bool browserMade = true;
    std::wstring pendingAddress = L"?";
    // This runs while Open is still inside the window's set-up. MainWindow must therefore already
    // be assigned at that point, and browser is still null because the fixture's factory has not
    // been called.
    Backend().onMessageBox = [&](const RecordedMessage&) {
        windowVisible = MainWindow->Visible();
        browserMade = browser != nullptr;
        pendingAddress = MainWindow->webBrowser->LocationURL();
    };
    Open(Ini({{"cSettings", {"DATA=" + Flags({{0, '1'}}), "home=INDEX.HTM"}},
              {"cEve", {"start=Welcome!"}}}));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Welcome!"});
    EXPECT_FALSE(windowVisible);
    EXPECT_FALSE(browserMade);
    EXPECT_EQ(pendingAddress, L"");
    EXPECT_TRUE(MainWindow->Visible());
    // The start page is opened once, after the message, and not a second time when the window is
    // shown.
    EXPECT_EQ(Browser().Navigations().size(), 1u);
}

// Each row breaks a different step of the set-up. The error text is shown in a message, the
// remaining steps are skipped, and the window opens all the same. The colour rows fail before the
// buttons are placed, the two picture rows after it.
TEST_F(ReaderWindowTest, AFailingStepEndsTheSetUpAndTheWindowStillOpens) {
    struct Case {
        const char* what;
        std::vector<std::string> cTool;
        std::vector<std::pair<std::string, std::string>> entries;
        std::string flags;
        std::string message;
        bool buttonsPlaced; // step 4 of the toolbar set-up ran
    } cases[] = {
        {"bgColor",
         {"bgColor=#FF0000", "txColor=clRed"},
         {},
         Flags({{0, '1'}}),
         "'#FF0000' is not a valid integer value",
         false},
        {"txColor",
         {"bgColor=clNavy", "txColor=reddish"},
         {},
         Flags({{0, '1'}}),
         "'reddish' is not a valid integer value",
         false},
        {"button picture",
         {},
         {{"B3.KELC", "GIF89a not a bitmap"}},
         Flags({{0, '1'}}),
         "Bitmap image is not valid",
         true},
        {"logo",
         {},
         {{"LOGO.KELC", "JFIF"}},
         Flags({{0, '1'}, {15, '1'}}),
         "Bitmap image is not valid",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Open(Ini({{"cSettings", {"DATA=" + c.flags, "home=INDEX.HTM"}},
                  {"cEve", {"start=Hello"}},
                  {"cTool", c.cTool}}),
             c.entries);
        // Comparing the whole list proves two things: the error is reported once, and "Hello" from
        // the start key is not shown, so the start message belongs to a later step than those that
        // fail here.
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message}); // no start message
        EXPECT_TRUE(MainWindow->Visible());
        // Position 0 is '1' in each row, so the button's visibility tells how far the toolbar
        // set-up got, not what the flags asked for.
        EXPECT_EQ(MainWindow->backButton->Visible(), c.buttonsPlaced);
        // In the bgColor row txColor=clRed is valid, yet it must not be applied: the background
        // colour is read first, and its failure ends the step.
        EXPECT_NE(MainWindow->backButton->Font().color, ui::clRed);
        // Although home names a page, no address was opened and ProtocolMode is still 0, so the
        // failure came before page delivery.
        EXPECT_TRUE(Browser().Navigations().empty());
        EXPECT_EQ(ProtocolMode, 0);
        End();
    }
}

} // namespace
