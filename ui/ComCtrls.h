#pragma once
// A tree of titles and a strip of tabs.
#include "ui/Control.h"

#include <string>
#include <vector>

namespace ui {

// One line of a tree. Unlike the other controls' texts, which are in the
// program's code page, a tree item's text is UTF-8: titles come in any script.
struct TTreeItem {
    std::string text;
    int depth = 0; // 0 for a top item; a child of the nearest item before with a smaller depth
};

// A tree of items the user can open and close (the native tree does that
// itself). The program sets all items at once, so that a backend fills its
// widget in one batch. OnChange runs when the user moves the selection (mouse
// or keyboard), OnOpen when the user clicks an item or presses Enter on it;
// neither runs when the program sets ItemIndex.
class TTreeView : public TWinControl {
  public:
    explicit TTreeView(TComponent* owner);
    ControlKind Kind() const override { return ControlKind::TreeView; }

    static constexpr int kDeepestLevel = 63;
    const std::vector<TTreeItem>& Items() const { return items_; }
    // Depths are brought into the tree's rules (not below 0, at most one
    // below the item before, at most kDeepestLevel); nothing is selected
    // afterwards.
    void SetItems(std::vector<TTreeItem> items);
    // -1 when nothing is selected. Selecting an item opens its parents and
    // scrolls it into view.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // The item's parent, -1 for a top item or an index outside the tree.
    int ParentOf(int index) const;

    TNotifyEvent OnChange;
    TNotifyEvent OnOpen;

    // The user moved the selection to `index`: selects it and runs OnChange.
    void UserSelect(int index);
    // The user clicked `index` or pressed Enter on it: selects it (with
    // OnChange when the selection moves) and runs OnOpen. An index outside the
    // tree does nothing.
    void UserOpen(int index);

  private:
    bool Reachable(int index) const;

    std::vector<TTreeItem> items_;
    int itemIndex_ = -1;
};

// A row of tabs above the pages they choose. The pages are other controls the
// program shows and hides in OnChange, which runs when the user picks a tab.
class TTabControl : public TWinControl {
  public:
    explicit TTabControl(TComponent* owner);
    ControlKind Kind() const override { return ControlKind::TabControl; }

    // The tabs' captions, in the program's code page.
    const std::vector<std::string>& Tabs() const { return tabs_; }
    void SetTabs(std::vector<std::string> tabs);
    // -1 when there are no tabs.
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int index);

    TNotifyEvent OnChange;

    // The user picked tab `index`: selects it and runs OnChange when it is
    // another tab than before.
    void UserSelect(int index);

  private:
    std::vector<std::string> tabs_;
    int tabIndex_ = -1;
};

} // namespace ui
