/*
 * Checks where aligned controls end up, in pixels, as things are shown, hidden, resized or
 * dragged. Most tests use the reader-like form, whose client area is 717 by 461 with a toolbar on
 * top, an optional search panel and splitter on the left, and the browser in what is left. A last
 * test builds a bare panel with one child or two per edge to pin down the order in which edges are
 * served.
 */
#include "tests/ui/TestForms.h"

#include <gtest/gtest.h>

namespace {

using ui::TAlign;
using ui::TRect;

TRect Bounds(const ui::TControl& c) {
    return c.BoundsRect();
}
// TRect stores right and bottom edges, while the expectations are easier to read as sizes:
// Rect(516, 1, 200, 48) becomes {516, 1, 716, 49}.
TRect Rect(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestClasses();
        app.application.CreateForm(form);
    }
    HeadlessApp app;
    ReaderLikeForm* form = nullptr;
};

TEST_F(LayoutTest, ToolbarSizesToItsLogoAndBrowserFillsTheRest) {
    EXPECT_EQ(form->ClientWidth(), 717);
    EXPECT_EQ(form->ClientHeight(), 461);
    // The height of 50 is the logo's 48 plus a bevel of 1 above and below. The same bevel puts the
    // logo at 717 - 1 - 200 = 516.
    EXPECT_EQ(Bounds(*form->toolbar), Rect(0, 0, 717, 50));
    EXPECT_EQ(Bounds(*form->logo), Rect(516, 1, 200, 48));
    EXPECT_EQ(Bounds(*form->webBrowser), Rect(0, 50, 717, 411));
}

TEST_F(LayoutTest, SearchPanelOpensLeftOfItsSplitter) {
    // The order the Search button uses: splitter first, then the panel.
    form->searchSplitter->Show();
    form->searchPanel->Show();
    EXPECT_EQ(Bounds(*form->searchPanel), Rect(0, 50, 185, 411));
    EXPECT_EQ(Bounds(*form->searchSplitter), Rect(185, 50, 7, 411));
    // The panel's 185 and the splitter's 7 put the browser at 192, with 717 - 192 = 525 left for
    // it.
    EXPECT_EQ(Bounds(*form->webBrowser), Rect(192, 50, 525, 411));
    // Inside: border width 2 plus the bevel.
    EXPECT_EQ(Bounds(*form->searchBox), Rect(3, 3, 179, 182));
    // Inside the margin of 3 on each side there are 411 - 6 = 405 pixels of height: 182 for the
    // box, 18 for the bar and 205 for the list between them.
    EXPECT_EQ(Bounds(*form->resultList), Rect(3, 185, 179, 205));
    EXPECT_EQ(Bounds(*form->statusBar), Rect(3, 390, 179, 18));

    form->searchPanel->Hide();
    form->searchSplitter->Hide();
    EXPECT_EQ(Bounds(*form->webBrowser), Rect(0, 50, 717, 411));

    // Opening again keeps the order.
    form->searchSplitter->Show();
    form->searchPanel->Show();
    // The splitter was shown while the panel was still hidden, yet it has to end up on the panel's
    // right and not at the window's edge.
    EXPECT_EQ(form->searchSplitter->Left(), 185);
}

TEST_F(LayoutTest, ToolbarFollowsATallerLogo) {
    form->logo->SetPicture(format::DecodeBmp(BlackBmp(120, 60)));
    // 717 - 1 - 120 = 596. The toolbar grows to 60 + 2 = 62, which leaves 461 - 62 = 399 for the
    // browser.
    EXPECT_EQ(Bounds(*form->logo), Rect(596, 1, 120, 60));
    EXPECT_EQ(Bounds(*form->toolbar), Rect(0, 0, 717, 62));
    EXPECT_EQ(Bounds(*form->webBrowser), Rect(0, 62, 717, 399));
}

TEST_F(LayoutTest, HiddenToolbarTakesNoRoom) {
    form->toolbar->Hide();
    EXPECT_EQ(Bounds(*form->webBrowser), Rect(0, 0, 717, 461));
}

TEST_F(LayoutTest, ResizingTheFormRelaysTheControls) {
    // These are outer sizes: the frame takes 8 and 27, so the client area is 1000 by 681 and the
    // browser gets 681 - 50 = 631.
    form->SetBounds(0, 0, 1008, 708);
    EXPECT_EQ(Bounds(*form->toolbar), Rect(0, 0, 1000, 50));
    EXPECT_EQ(Bounds(*form->logo), Rect(799, 1, 200, 48));
    EXPECT_EQ(Bounds(*form->webBrowser), Rect(0, 50, 1000, 631));
}

TEST_F(LayoutTest, SplitterKeepsBothSidesAtLeastMinSize) {
    form->searchSplitter->Show();
    form->searchPanel->Show();
    int movedAt = -1;
    // Reads the position inside the handler, which shows that the splitter has already moved when
    // OnMoved is called.
    form->searchSplitter->OnMoved = [&](ui::TObject*) { movedAt = form->searchSplitter->Left(); };
    // The panel starts at 0, so the drop position is also the width asked for. 100 and 10 are
    // raised to 163, 700 is cut to 547, and 547 and 164 pass unchanged.
    struct Case {
        int dropAt;
        int panelWidth;
    };
    // Client width 717: at most 717 - 163 - 7 = 547 for the panel; no snapping.
    for (Case c : {Case{300, 300}, Case{100, 163}, Case{10, 163}, Case{700, 547}, Case{547, 547},
                   Case{164, 164}}) {
        SCOPED_TRACE(c.dropAt);
        ASSERT_TRUE(app.backend.DragSplitter(*form->searchSplitter, c.dropAt));
        EXPECT_EQ(form->searchPanel->Width(), c.panelWidth);
        EXPECT_TRUE(form->searchPanel->Visible());
        EXPECT_EQ(movedAt, c.panelWidth);
        EXPECT_EQ(form->webBrowser->Left(), c.panelWidth + 7);
        EXPECT_EQ(form->resultList->Width(), c.panelWidth - 6);
    }
}

TEST(AlignOrderTest, EdgesInTurnThenClient) {
    HeadlessApp app;
    ui::TPanel host(nullptr);
    // Without the bevel the children can use the full 200 by 100 from the corner on.
    host.SetProperty("BevelOuter", "bvNone");
    host.SetBounds(0, 0, 200, 100);
    // Top and bottom are served first: B takes 0 to 30, A 30 to 50 and C 90 to 100. D and E then
    // share the 40 rows between them, and F gets the remaining 200 - 40 - 50 = 110 columns. N has
    // no alignment, keeps its place and takes no room from the others.
    struct Child {
        const char* name;
        TAlign align;
        TRect design; // left, top, width, height
        TRect expected;
    };
    // Within an edge the designed position decides, not the creation order.
    const std::vector<Child> children = {
        {"A", TAlign::alTop, Rect(0, 10, 5, 20), Rect(0, 30, 200, 20)},
        {"B", TAlign::alTop, Rect(0, 0, 5, 30), Rect(0, 0, 200, 30)},
        {"F", TAlign::alClient, Rect(0, 0, 5, 5), Rect(40, 50, 110, 40)},
        {"C", TAlign::alBottom, Rect(0, 0, 5, 10), Rect(0, 90, 200, 10)},
        {"E", TAlign::alRight, Rect(0, 0, 50, 5), Rect(150, 50, 50, 40)},
        {"D", TAlign::alLeft, Rect(0, 0, 40, 5), Rect(0, 50, 40, 40)},
        {"N", TAlign::alNone, Rect(7, 8, 9, 10), Rect(7, 8, 9, 10)},
    };
    std::vector<std::unique_ptr<ui::TPanel>> made;
    for (const Child& c : children) {
        made.push_back(std::make_unique<ui::TPanel>(nullptr));
        // The bounds are set before the panel joins the host, because the layout reads the
        // designed position from them.
        made.back()->SetBounds(c.design.left, c.design.top, c.design.right - c.design.left,
                               c.design.bottom - c.design.top);
        made.back()->SetAlign(c.align);
        made.back()->SetParent(&host);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(children[i].name);
        EXPECT_EQ(made[i]->BoundsRect(), children[i].expected);
    }
    // The panels have no owner and belong to the list; they are destroyed here while their host
    // still exists.
    made.clear();
}

} // namespace
