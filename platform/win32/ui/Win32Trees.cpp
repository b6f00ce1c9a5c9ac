// The tree view and the tab control: filled from the library's controls in
// one batch, the program's selection, and what the user does passed back.
#include "platform/win32/ui/Win32Peers.h"

#include "sys/WideText.h"
#include "ui/ComCtrls.h"

#include <commctrl.h>

#include <vector>

namespace win32 {

namespace {

// Replaces the tree window's items by the control's, in one batch with
// redrawing off; `rows` gets the handle of each item.
void FillTree(HWND window, const ui::TTreeView& tree, std::vector<HTREEITEM>& rows) {
    SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    SendMessageW(window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    const std::vector<ui::TTreeItem>& items = tree.Items();
    rows.assign(items.size(), nullptr);
    // The last item of each level so far: a parent, and the item the next
    // sibling goes after (named, so the tree need not look for its last child).
    std::vector<HTREEITEM> last;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto depth = static_cast<std::size_t>(items[i].depth);
        std::wstring text = sys::Utf8ToWide(items[i].text);
        TVINSERTSTRUCTW insert{};
        insert.hParent = depth == 0 ? TVI_ROOT : last[depth - 1];
        insert.hInsertAfter = depth < last.size() && last[depth] ? last[depth] : TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = text.data();
        insert.item.lParam = static_cast<LPARAM>(i);
        rows[i] = reinterpret_cast<HTREEITEM>(
            SendMessageW(window, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        last.resize(depth + 1);
        last[depth] = rows[i];
    }
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(window, nullptr, TRUE);
}

// Selects the control's item (opening its parents) and scrolls it into view.
void SelectTreeRow(HWND window, const ui::TTreeView& tree, const std::vector<HTREEITEM>& rows) {
    const int index = tree.ItemIndex();
    HTREEITEM row = index >= 0 && index < static_cast<int>(rows.size())
                        ? rows[static_cast<std::size_t>(index)]
                        : nullptr;
    // The tree's own report of this change names no cause (TVC_UNKNOWN),
    // which tells it from the user's.
    SendMessageW(window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(row));
    if (row)
        SendMessageW(window, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(row));
}

void SelectTab(HWND window, const ui::TTabControl& tabs) {
    SendMessageA(window, TCM_SETCURSEL, static_cast<WPARAM>(tabs.TabIndex()), 0);
}

void FillTabs(HWND window, const ui::TTabControl& tabs) {
    SendMessageA(window, TCM_DELETEALLITEMS, 0, 0);
    int index = 0;
    for (const std::string& caption : tabs.Tabs()) {
        std::string text = caption;
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageA(window, TCM_INSERTITEMA, static_cast<WPARAM>(index++),
                     reinterpret_cast<LPARAM>(&item));
    }
    SelectTab(window, tabs);
}

int IndexOf(HWND tree, HTREEITEM row) {
    TVITEMW item{};
    item.mask = TVIF_PARAM;
    item.hItem = row;
    if (!row || !SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
        return -1;
    return static_cast<int>(item.lParam);
}

// The item under the mouse at the time of the message, when it is on the
// item's text or icon (not its button or the empty space).
int ClickedIndex(HWND tree) {
    const DWORD position = GetMessagePos();
    TVHITTESTINFO hit{};
    hit.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ScreenToClient(tree, &hit.pt);
    SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    return hit.flags & TVHT_ONITEM ? IndexOf(tree, hit.hItem) : -1;
}

class TreeViewPeer final : public Win32Peer {
  public:
    TreeViewPeer(ui::TTreeView& tree, Win32Backend& backend)
        : Win32Peer(backend, tree), tree_(tree) {
        CreateChildWindow(WC_TREEVIEWW,
                          WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                              TVS_SHOWSELALWAYS,
                          WS_EX_CLIENTEDGE);
    }

  protected:
    bool UpdateOwn(ui::Change what) override {
        switch (what) {
        case ui::Change::Items:
            FillTree(hwnd_, tree_, rows_);
            SelectTreeRow(hwnd_, tree_, rows_);
            return true;
        case ui::Change::ItemIndex:
        case ui::Change::Extent:
            SelectTreeRow(hwnd_, tree_, rows_);
            return true;
        default:
            return false;
        }
    }

    bool Notify(const NMHDR& header, LRESULT& result) override {
        switch (header.code) {
        case TVN_SELCHANGEDA:
        case TVN_SELCHANGEDW: {
            // Both forms lay out the part read here alike.
            const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
            if (change.action == TVC_BYMOUSE || change.action == TVC_BYKEYBOARD)
                tree_.UserSelect(IndexOf(header.hwndFrom, change.itemNew.hItem));
            return true;
        }
        case NM_CLICK: {
            const int index = ClickedIndex(header.hwndFrom);
            if (index >= 0)
                tree_.UserOpen(index);
            return true;
        }
        case NM_RETURN:
            tree_.UserOpen(
                IndexOf(header.hwndFrom, reinterpret_cast<HTREEITEM>(SendMessageW(
                                             header.hwndFrom, TVM_GETNEXTITEM, TVGN_CARET, 0))));
            result = TRUE; // no beep
            return true;
        default:
            return false;
        }
    }

  private:
    ui::TTreeView& tree_;
    std::vector<HTREEITEM> rows_; // the item of each index
};

// A row of tabs.
class TabControlPeer final : public Win32Peer {
  public:
    TabControlPeer(ui::TTabControl& tabs, Win32Backend& backend)
        : Win32Peer(backend, tabs), tabs_(tabs) {
        CreateChildWindow(WC_TABCONTROLW, WS_TABSTOP | TCS_FOCUSNEVER, 0);
    }

  protected:
    bool UpdateOwn(ui::Change what) override {
        switch (what) {
        case ui::Change::Items:
            FillTabs(hwnd_, tabs_);
            return true;
        case ui::Change::ItemIndex:
        case ui::Change::Extent:
            SelectTab(hwnd_, tabs_);
            return true;
        default:
            return false;
        }
    }

    bool Notify(const NMHDR& header, LRESULT&) override {
        if (header.code != TCN_SELCHANGE)
            return false;
        tabs_.UserSelect(static_cast<int>(SendMessageA(header.hwndFrom, TCM_GETCURSEL, 0, 0)));
        return true;
    }

  private:
    ui::TTabControl& tabs_;
};

} // namespace

std::unique_ptr<Win32Peer> NewTreeViewPeer(ui::TControl& tree, Win32Backend& backend) {
    return std::make_unique<TreeViewPeer>(static_cast<ui::TTreeView&>(tree), backend);
}
std::unique_ptr<Win32Peer> NewTabControlPeer(ui::TControl& tabs, Win32Backend& backend) {
    return std::make_unique<TabControlPeer>(static_cast<ui::TTabControl&>(tabs), backend);
}

} // namespace win32
