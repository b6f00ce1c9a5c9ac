/*
 * Keeps the items, tabs and selection of a tree and a tab strip, and tells the peer of each change
 * through Changed. The program's setters stop there; the User methods first check that the control
 * can be used, then call the same setters and run the event handlers.
 */
#include "ui/ComCtrls.h"

#include "ui/Application.h"

#include <algorithm>

namespace ui {

// --------------------------------------------------------------- TTreeView

TTreeView::TTreeView(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 97);
    SetColor(clWindow);
    SetTabStop(true);
}

void TTreeView::SetItems(std::vector<TTreeItem> items) {
    int previous = -1;
    for (TTreeItem& item : items) {
        // The first item always gets depth 0, as previous starts at -1. Depths 2, 2, 5 become 0,
        // 1, 2.
        item.depth = std::clamp(item.depth, 0, std::min(previous + 1, kDeepestLevel));
        previous = item.depth;
    }
    items_ = std::move(items);
    itemIndex_ = -1;
    Changed(Change::Items);
}

void TTreeView::SetItemIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size()))
        index = -1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    Changed(Change::ItemIndex);
}

int TTreeView::ParentOf(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return -1;
    const int depth = items_[static_cast<std::size_t>(index)].depth;
    // Items lie in display order, so the nearest earlier item with a smaller depth is the parent.
    for (int i = index - 1; i >= 0; --i)
        if (items_[static_cast<std::size_t>(i)].depth < depth)
            return i;
    return -1;
}

bool TTreeView::Reachable(int index) const {
    return Showing() && EnabledInParents() && index >= 0 && index < static_cast<int>(items_.size());
}

void TTreeView::UserSelect(int index) {
    if (!Reachable(index) || index == itemIndex_)
        return;
    SetItemIndex(index);
    if (OnChange)
        DispatchEvent([this] { OnChange(this); });
}

void TTreeView::UserOpen(int index) {
    if (!Reachable(index))
        return;
    // OnChange may destroy this tree, so the token is checked before OnOpen is even looked at.
    auto alive = LifeToken();
    UserSelect(index);
    if (!alive.expired() && OnOpen)
        DispatchEvent([this] { OnOpen(this); });
}

// ------------------------------------------------------------- TTabControl

TTabControl::TTabControl(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 24);
    SetTabStop(true);
}

void TTabControl::SetTabs(std::vector<std::string> tabs) {
    tabs_ = std::move(tabs);
    // The first tabs set select tab 0, and a shorter list pulls the index back: 4 becomes 2 with
    // three tabs. OnChange does not run.
    tabIndex_ = tabs_.empty() ? -1 : std::clamp(tabIndex_, 0, static_cast<int>(tabs_.size()) - 1);
    Changed(Change::Items);
}

void TTabControl::SetTabIndex(int index) {
    if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == tabIndex_)
        return;
    tabIndex_ = index;
    Changed(Change::ItemIndex);
}

void TTabControl::UserSelect(int index) {
    if (!Showing() || !EnabledInParents() || index < 0 || index >= static_cast<int>(tabs_.size()) ||
        index == tabIndex_)
        return;
    SetTabIndex(index);
    if (OnChange)
        DispatchEvent([this] { OnChange(this); });
}

} // namespace ui
