#pragma once
// The tree view and the tab control: filling them from the library's
// controls, the program's selection, and the notifications they send their
// parent.
#include "ui/ComCtrls.h"

#include <windows.h>

#include <commctrl.h>

#include <vector>

namespace win32ui {

// Replaces the tree window's items by the control's, in one batch with
// redrawing off; `rows` gets the handle of each item.
void FillTree(HWND window, const ui::TTreeView& tree, std::vector<HTREEITEM>& rows);
// Selects the control's item (opening its parents) and scrolls it into view.
void SelectTreeRow(HWND window, const ui::TTreeView& tree, const std::vector<HTREEITEM>& rows);

void FillTabs(HWND window, const ui::TTabControl& tabs);
void SelectTab(HWND window, const ui::TTabControl& tabs);

// A WM_NOTIFY from a tree view or tab control child of ours: passes what the
// user did on to the control. False when the notification is not one of those.
bool HandleTreeNotify(ui::TControl& control, const NMHDR& header, LRESULT& result);

} // namespace win32ui
