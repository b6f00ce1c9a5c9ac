// The tree and the tabs: items and their depths, the selection, and which
// events come from the user only.
#include "tests/support/HeadlessBackend.h"
#include "ui/ComCtrls.h"

#include <gtest/gtest.h>

namespace {

// Checks which depths a tree keeps from the items it is given, how it finds parents, and which
// calls raise events. Items go in through SetItems, and the kept depths are read back from Items.
// In the event tests a control sits on a shown form, and the headless backend plays the user while
// SetItemIndex and SetTabIndex play the program. Handlers record what they see, so a missing
// event, an extra one or a wrong order fails the comparison.
std::vector<int> Depths(const ui::TTreeView& tree) {
    std::vector<int> depths;
    for (const ui::TTreeItem& item : tree.Items())
        depths.push_back(item.depth);
    return depths;
}

TEST(TreeViewTest, DepthsFollowTheTreeRules) {
    // The limit comes from the depth kept for the item before, not the one given. In {2, 5, 1} the
    // 2 becomes 0, so the 5 may be 1 at most, and the last 1 stays.
    struct Case {
        std::vector<int> given, kept;
    } cases[] = {
        {{0, 1, 2, 1, 0}, {0, 1, 2, 1, 0}},
        {{2, 5, 1}, {0, 1, 1}},  // no level skipped, the first on top
        {{0, -3, 1}, {0, 0, 1}}, // none above the top
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
    };
    for (const Case& c : cases) {
        ui::TTreeView tree(nullptr);
        std::vector<ui::TTreeItem> items;
        for (int depth : c.given)
            items.push_back({"x", depth});
        tree.SetItems(items);
        EXPECT_EQ(Depths(tree), c.kept);
    }
}

TEST(TreeViewTest, ParentsAndAVeryDeepOrLongTree) {
    ui::TTreeView tree(nullptr);
    std::vector<ui::TTreeItem> items;
    // Depths run from 0 to 19 and start again, so item 20 is back on top without a parent, while
    // item 99999 has depth 19 and hangs under 99998.
    for (int i = 0; i < 100000; ++i)
        items.push_back({"item " + std::to_string(i), i % 20});
    tree.SetItems(std::move(items));
    EXPECT_EQ(tree.Items().size(), 100000u);
    EXPECT_EQ(tree.ParentOf(0), -1);
    EXPECT_EQ(tree.ParentOf(19), 18);
    EXPECT_EQ(tree.ParentOf(20), -1);
    EXPECT_EQ(tree.ParentOf(99999), 99998);
    EXPECT_EQ(tree.ParentOf(100000), -1);

    std::vector<ui::TTreeItem> chain(200, {"deeper", 0});
    // Each item is one deeper than the last, so the no-skipping rule changes nothing and only the
    // depth limit can lower the final 199.
    for (int i = 0; i < 200; ++i)
        chain[static_cast<std::size_t>(i)].depth = i;
    tree.SetItems(chain);
    EXPECT_EQ(tree.Items().back().depth, ui::TTreeView::kDeepestLevel);
}

TEST(TreeViewTest, EventsComeOnlyFromTheUser) {
    HeadlessApp app;
    ui::TForm form(nullptr);
    form.Show();
    ui::TTreeView tree(nullptr);
    tree.SetParent(&form);
    tree.SetItems({{"A", 0}, {"B", 1}, {"C", 0}});
    std::vector<std::string> events;
    tree.OnChange = [&](ui::TObject*) {
        events.push_back("change " + std::to_string(tree.ItemIndex()));
    };
    tree.OnOpen = [&](ui::TObject*) {
        events.push_back("open " + std::to_string(tree.ItemIndex()));
    };

    tree.SetItemIndex(1);
    EXPECT_TRUE(events.empty());
    app.backend.SelectItem(tree, 2);
    app.backend.SelectItem(tree, 2); // no move: nothing
    app.backend.OpenItem(tree, 2);   // an open of the selected item: open only
    app.backend.OpenItem(tree, 0);
    app.backend.OpenItem(tree, 3); // outside the tree
    // The open of item 0 moves the selection first, so its change comes before its open, and both
    // handlers already read the new index.
    EXPECT_EQ(events, (std::vector<std::string>{"change 2", "open 2", "change 0", "open 0"}));

    // Index 7 lies past the three items, which clears the selection instead of keeping item 2.
    tree.SetItemIndex(7);
    EXPECT_EQ(tree.ItemIndex(), -1);
    tree.Hide();
    EXPECT_FALSE(app.backend.OpenItem(tree, 1));
    tree.SetItems({{"only", 0}});
    EXPECT_EQ(tree.ItemIndex(), -1);
}

TEST(TreeViewTest, TabsChangeByTheUserOnly) {
    HeadlessApp app;
    ui::TForm form(nullptr);
    form.Show();
    ui::TTabControl tabs(nullptr);
    tabs.SetParent(&form);
    EXPECT_EQ(tabs.TabIndex(), -1);
    tabs.SetTabs({"Contents", "Search"});
    EXPECT_EQ(tabs.TabIndex(), 0);
    int changes = 0;
    tabs.OnChange = [&](ui::TObject*) { ++changes; };
    tabs.SetTabIndex(1);
    EXPECT_EQ(changes, 0);
    app.backend.SelectTab(tabs, 1); // already there
    app.backend.SelectTab(tabs, 0);
    app.backend.SelectTab(tabs, 2); // no such tab
    // Only the move from tab 1 to tab 0 counts.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tabs.TabIndex(), 0);
}

} // namespace
