// The reader's own keys, zoom and window place in the main window: what a
// book that uses none of them keeps, and what survives a restart.
#include "tests/window/ReaderBook.h"

#include "sys/Bookmark.h"
#include "sys/Files.h"
#include "tests/support/TempDir.h"

#include <cstdlib>

namespace {

using ui::TKey;
using ui::TKeyStroke;

const TKeyStroke kZoomIn{TKey::kPlus, true};
const TKeyStroke kZoomOut{TKey::kMinus, true};
const TKeyStroke kZoomNormal{TKey::kZero, true};

// Each test gets a book title and a settings folder of its own, so stored zoom and window values
// can outlive a window within one test but do not leak into another.
class ReadingTest : public ReaderWindowTest {
  protected:
    // The variable has to be set before a book is opened, since opening reads the stored values.
    // On Windows no folder is redirected, and the unique title alone keeps the tests apart.
    void SetUp() override {
        ReaderWindowTest::SetUp();
#ifndef _WIN32
        setenv("XDG_CONFIG_HOME", store.Path().string().c_str(), 1);
#endif
        // Values are looked up by book title. The tick count separates runs and the test name
        // separates tests, so a test that expects nothing stored does not meet leftovers.
        title = "Reading test " + std::to_string(sys::TickCount()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // The base class shuts down first, while the variable still points at the temporary folder, so
    // a value written during shutdown would land there too.
    void TearDown() override {
        ReaderWindowTest::TearDown();
#ifndef _WIN32
        unsetenv("XDG_CONFIG_HOME");
#endif
    }
    // Exit and the given buttons shown; history mode.
    std::string Settings(std::map<int, char> buttons = {}, const std::string& resize = "1") {
        // Position 8 is the Exit button, number 9. Restart and several tests close the book by
        // clicking it, so it has to be shown whatever buttons a test asks for.
        buttons[8] = '1';
        return Ini({{"cSettings", {"DATA=" + Flags(buttons), "home=INDEX.HTM"}},
                    {"cEve", {"width=640", "height=480", "resize=" + resize}},
                    {"cInfo", {"title=" + title}}});
    }
    void OpenBook(const std::string& settings) {
        Open(settings, {{"INDEX.HTM", "<p>home</p>"}});
    }
    // Closing through Exit runs the normal closing steps. Fresh then gives a new window and an
    // empty browser call list, so calls seen afterwards belong to the new start. The title stays
    // the same, which is how the second start finds what the first one stored.
    void Restart(const std::string& settings) {
        ASSERT_TRUE(Backend().Click(*MainWindow->exitButton));
        Fresh();
        OpenBook(settings);
    }
    // The result tells whether the window took the key; false means that it was left for the page
    // or the focused control.
    bool Press(const TKeyStroke& stroke) {
        return Backend().Press(*MainWindow, stroke);
    }
    // The browser double records the percent of a SetZoom call as text in the address field, in
    // call order.
    std::vector<std::wstring> Zooms() const {
        std::vector<std::wstring> zooms;
        for (const auto& call : browser->calls)
            if (call.operation == "SetZoom")
                zooms.push_back(call.address);
        return zooms;
    }
    // This reads the store directly, past the window. A value that was not written reads as an
    // empty string.
    std::string Stored(const char* name) {
        return sys::ReadBookValue(title, name);
    }

    // As a fixture member the folder exists before SetUp runs and is removed only after TearDown
    // has finished.
    TempDir store;
    std::string title;
};

TEST_F(ReadingTest, ABookThatUsesNoneOfItKeepsItsWindowAndWritesNothing) {
    OpenBook(Settings());
    EXPECT_EQ(Zooms(), std::vector<std::wstring>{});
    // A 640 by 480 window on a 1024 by 768 screen starts at (1024 - 640) / 2 = 192 and (768 - 480)
    // / 2 = 144.
    EXPECT_EQ(MainWindow->BoundsRect(), (ui::TRect{192, 144, 832, 624})); // centred
    ASSERT_TRUE(Backend().Click(*MainWindow->exitButton));
    EXPECT_EQ(Stored("zoom"), "");
    EXPECT_EQ(Stored("window"), "");
}

TEST_F(ReadingTest, TheZoomKeysStepAndTheZoomOpensAgainAtTheNextStart) {
    OpenBook(Settings());
    EXPECT_TRUE(Press(kZoomIn));
    EXPECT_TRUE(Press({TKey::kWheelUp, true}));
    EXPECT_TRUE(Press(kZoomOut));
    EXPECT_TRUE(Press(kZoomIn));
    // From 100 the steps are 110, 125, back to 110 and up to 125. The wheel with Ctrl takes the
    // same steps as the plus key.
    EXPECT_EQ(Zooms(), (std::vector<std::wstring>{L"110", L"125", L"110", L"125"}));
    Restart(Settings());
    EXPECT_EQ(Stored("zoom"), "125");
    EXPECT_EQ(Zooms(), std::vector<std::wstring>{L"125"}); // before the first page loads
    EXPECT_TRUE(Press(kZoomNormal));
    EXPECT_EQ(Zooms().back(), L"100");
    Restart(Settings());
    // Going back to normal replaces the stored 125 with "100" and does not remove the value. The
    // next start then makes no SetZoom call, because 100 is what a page has anyway.
    EXPECT_EQ(Stored("zoom"), "100");
    EXPECT_EQ(Zooms(), std::vector<std::wstring>{});
}

TEST_F(ReadingTest, SizePlaceAndMaximisedStateOpenAgainAtTheNextStart) {
    OpenBook(Settings());
    MainWindow->SetBounds(50, 60, 800, 600); // the user moved and resized it
    Restart(Settings());
    EXPECT_EQ(Stored("window"), "50 60 800 600 0");
    EXPECT_EQ(MainWindow->BoundsRect(), (ui::TRect{50, 60, 850, 660}));
    EXPECT_EQ(MainWindow->WindowState(), ui::TWindowState::wsNormal);

    // The state changes before the bounds do, so the full-screen rectangle that follows belongs to
    // the maximised window. If it were taken for the user's own size, the stored text would say "0
    // 0 1024 768 1" and restoring the window later would leave it filling the screen.
    MainWindow->UserWindowState(ui::TWindowState::wsMaximized);
    MainWindow->SetBounds(0, 0, 1024, 768);
    Restart(Settings());
    EXPECT_EQ(Stored("window"), "50 60 800 600 1");
    EXPECT_EQ(MainWindow->WindowState(), ui::TWindowState::wsMaximized);
    // The normal bounds must come back along with the maximised state, or leaving that state would
    // have no earlier place to return to.
    EXPECT_EQ(MainWindow->NormalBounds(), (ui::TRect{50, 60, 850, 660}));
}

TEST_F(ReadingTest, AWindowLeftOnAMonitorThatIsGoneOpensOnTheNearestOne) {
    // The stored place and the work areas must both be set before the book opens, because the
    // window is placed during opening. The stored window is 800 by 600, so the nearest place is
    // 1024 - 800 = 224 and 728 - 600 = 128.
    sys::WriteBookValue(title, "window", "1500 300 800 600 0");
    Backend().workAreas = {{0, 0, 1024, 728}};
    OpenBook(Settings());
    EXPECT_EQ(MainWindow->BoundsRect(), (ui::TRect{224, 128, 1024, 728}));
}

// With resize=0 the stored place is neither used at the start nor replaced at the end. The move to
// 10, 10 before Exit would show up in the stored text if the closing steps wrote it.
TEST_F(ReadingTest, AWindowOfFixedSizeOpensAsTheBookSays) {
    sys::WriteBookValue(title, "window", "50 60 800 600 1");
    OpenBook(Settings({}, "0"));
    EXPECT_EQ(MainWindow->BoundsRect(), (ui::TRect{192, 144, 832, 624}));
    EXPECT_EQ(MainWindow->WindowState(), ui::TWindowState::wsNormal);
    MainWindow->SetBounds(10, 10, 640, 480);
    ASSERT_TRUE(Backend().Click(*MainWindow->exitButton));
    EXPECT_EQ(Stored("window"), "50 60 800 600 1");
}

// A key does what its toolbar button does, and only while the book shows it.
TEST_F(ReadingTest, AToolbarKeyWorksOnlyWhileItsButtonIsShown) {
    const struct {
        TKeyStroke stroke;
        int button; // 0-based DATA position
        const char* operation;
    } cases[] = {
        {{TKey::kLeft, false, false, true}, 0, "GoBack"},
        {{TKey::kRight, false, false, true}, 1, "GoForward"},
        {{TKey::kF5}, 2, "Refresh"},
        {{TKey::kHome, false, false, true}, 3, "Navigate"},
        {{TKey::kF, true}, 5, "ShowFindDialog"},
        {{TKey::kP, true}, 6, "PrintPage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // The hidden case must refuse the key as well as leave the browser alone; otherwise the
        // page would lose a key that does nothing.
        for (const bool shown : {false, true}) {
            Fresh();
            OpenBook(shown ? Settings({{c.button, '1'}}) : Settings());
            // Opening the book already navigates to the home page. Without this count, that
            // earlier Navigate call could pass for the effect of the Home key.
            const std::size_t before = Browser().calls.size();
            EXPECT_EQ(Press(c.stroke), shown);
            const bool called =
                Browser().calls.size() > before && Browser().calls.back().operation == c.operation;
            EXPECT_EQ(called, shown);
        }
    }
    // A hidden toolbar hides every button, and their keys with them.
    Fresh();
    // Position 18 hides the whole toolbar although the reload button at position 2 is switched on.
    // Zoom depends on no button, so its keys go on working.
    OpenBook(Settings({{2, '1'}, {18, '1'}}));
    EXPECT_FALSE(Press({TKey::kF5}));
    EXPECT_TRUE(Press(kZoomIn));
}

TEST_F(ReadingTest, CtrlShiftFOpensTheSearchPanelAndF6MovesBetweenPanelAndPage) {
    OpenBook(Settings());
    // The search panel key depends on the button at position 5, which this first book does not
    // show.
    EXPECT_FALSE(Press({TKey::kF, true, true}));
    EXPECT_FALSE(MainWindow->searchPanel->Visible());
    Fresh();
    OpenBook(Settings({{5, '1'}}));
    EXPECT_FALSE(Press({TKey::kF6})); // no panel on screen yet
    EXPECT_TRUE(Press({TKey::kF, true, true}));
    EXPECT_TRUE(MainWindow->searchPanel->Showing());
    // The calls made while opening are dropped, so the last one can only come from F6. Pressed
    // right after the panel has opened, F6 moves the focus to the page.
    Browser().calls.clear();
    EXPECT_TRUE(Press({TKey::kF6}));
    EXPECT_EQ(Browser().calls.back().operation, "FocusDocument");
}

// A caption from the book becomes the accessible name; a button without one falls back to its
// built-in command name. BL numbers are 1-based, so BL2 names the button at DATA position 1. The
// hidden Print button is named too, and the result list takes its name from the label text in
// search entry 4.
TEST_F(ReadingTest, ToolbarButtonsAndTheResultListHaveNames) {
    OpenBook(Ini({{"cSettings", {"DATA=" + Flags({{0, '1'}, {1, '1'}, {8, '1'}})}},
                  {"cInfo", {"title=" + title}},
                  {"cTool", {"BL2=Forward", "BL9=Leave"}},
                  {"search", {"4=Found:", "5=Close it"}}}));
    EXPECT_EQ(MainWindow->backButton->AccessibleName(), "Back"); // no caption
    EXPECT_EQ(MainWindow->nextButton->AccessibleName(), "Forward");
    EXPECT_EQ(MainWindow->exitButton->AccessibleName(), "Leave");
    EXPECT_EQ(MainWindow->printButton->AccessibleName(), "Print");
    EXPECT_EQ(MainWindow->closeSearchButton->AccessibleName(), "Close it");
    EXPECT_EQ(MainWindow->resultList->AccessibleName(), "Found:");
}

} // namespace
