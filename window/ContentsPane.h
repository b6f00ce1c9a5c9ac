#pragma once
// The contents pane of a book that carries contents (book/Contents.h): the
// left panel gets two tabs, Contents and Search. The Contents tab holds the
// tree; the Search tab holds the search panel's own controls, unchanged. A
// book without contents never gets the tabs or the tree.
#include "book/Contents.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"

#include <functional>
#include <string>
#include <vector>

class TContentsPane {
  public:
    // What the pane is built into.
    struct Parts {
        ui::TPanel* panel = nullptr;               // the left panel
        ui::TSplitter* splitter = nullptr;         // its splitter
        std::vector<ui::TControl*> searchControls; // what the Search tab shows
        std::string searchCaption;                 // the Search tab's caption ("Search" when empty)
        // Opens a page name (with its "#fragment") under the page base.
        std::function<void(const std::string& name)> openPage;
    };

    // Builds the tabs and the tree in the left panel and shows it with the
    // Contents tab open, when `items` is not empty; otherwise adds nothing.
    void Build(Parts parts, std::vector<book::ContentsItem> items);
    bool Built() const { return tree_ != nullptr; }

    // The Search toolbar button was pressed: the Search tab comes up.
    void ShowSearch();
    // The browser shows `address` (a page of the book under `pageBase`, or
    // anything else): the item of that page is selected.
    void PageShown(const std::string& address, const std::string& pageBase);

    ui::TTabControl* Tabs() const { return tabs_; }
    ui::TTreeView* Tree() const { return tree_; }
    const std::vector<book::ContentsItem>& Items() const { return items_; }

    static constexpr int kContentsTab = 0;
    static constexpr int kSearchTab = 1;

  private:
    void ShowTab(int tab);
    void OpenSelected();
    std::size_t ItemOf(const std::string& page, const std::string& fragment) const;

    Parts parts_;
    std::vector<book::ContentsItem> items_;
    ui::TTabControl* tabs_ = nullptr;
    ui::TTreeView* tree_ = nullptr;
};
