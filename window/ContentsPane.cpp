#include "window/ContentsPane.h"

#include "book/BookmarkPage.h"
#include "sys/Text.h"

namespace {

// The tab strip's height, above the tab's controls.
constexpr int kTabsHeight = 24;

bool SameItem(const book::ContentsItem& item, const std::string& page,
              const std::string& fragment) {
    return SameIgnoringAsciiCase(item.page, page) && item.fragment == fragment;
}

} // namespace

void TContentsPane::Build(Parts parts, std::vector<book::ContentsItem> items) {
    if (items.empty() || !parts.panel)
        return;
    parts_ = std::move(parts);
    items_ = std::move(items);
    ui::TPanel* panel = parts_.panel;
    ui::TComponent* owner = panel->Owner();

    tabs_ = new ui::TTabControl(owner);
    tabs_->SetName("ContentsTabs");
    // Above the search box: the top edge orders its controls by position.
    tabs_->SetBounds(0, 0, panel->Width(), kTabsHeight);
    tabs_->SetParent(panel);
    tabs_->SetAlign(ui::TAlign::alTop);
    // The Search tab is named as the Search button, which a book may leave without a caption.
    tabs_->SetTabs({"Contents", parts_.searchCaption.empty() ? "Search" : parts_.searchCaption});
    tabs_->OnChange = [this](ui::TObject*) { ShowTab(tabs_->TabIndex()); };

    tree_ = new ui::TTreeView(owner);
    tree_->SetName("ContentsTree");
    tree_->SetParent(panel);
    tree_->SetAlign(ui::TAlign::alClient);
    std::vector<ui::TTreeItem> lines;
    lines.reserve(items_.size());
    for (const book::ContentsItem& item : items_)
        lines.push_back({item.title, item.depth});
    tree_->SetItems(std::move(lines));
    tree_->OnOpen = [this](ui::TObject*) { OpenSelected(); };

    ShowTab(kContentsTab);
    // As the Search button does: the panel lies at the edge, its splitter right of it.
    if (parts_.splitter)
        parts_.splitter->Show();
    panel->Show();
}

void TContentsPane::ShowTab(int tab) {
    if (!tabs_)
        return;
    tabs_->SetTabIndex(tab);
    const bool contents = tab == kContentsTab;
    // Hidden first, so the pane never holds both at once.
    if (contents)
        for (ui::TControl* control : parts_.searchControls)
            control->Hide();
    else
        tree_->Hide();
    if (contents) {
        tree_->Show();
    } else {
        for (ui::TControl* control : parts_.searchControls)
            control->Show();
    }
}

void TContentsPane::ShowSearch() {
    ShowTab(kSearchTab);
}

void TContentsPane::OpenSelected() {
    const int index = tree_->ItemIndex();
    if (index < 0 || index >= static_cast<int>(items_.size()) || !parts_.openPage)
        return;
    const book::ContentsItem& item = items_[static_cast<std::size_t>(index)];
    parts_.openPage(item.fragment.empty() ? item.page : item.page + "#" + item.fragment);
}

std::size_t TContentsPane::ItemOf(const std::string& page, const std::string& fragment) const {
    // The item the reader chose stays chosen when another one opens the same place.
    const int selected = tree_->ItemIndex();
    if (selected >= 0 && SameItem(items_[static_cast<std::size_t>(selected)], page, fragment))
        return static_cast<std::size_t>(selected);
    return book::ContentsItemForPage(items_, page, fragment);
}

void TContentsPane::PageShown(const std::string& address, const std::string& pageBase) {
    if (!tree_)
        return;
    const std::optional<std::string> shown = PageOfBook(address, pageBase);
    if (!shown)
        return;
    const std::size_t hash = shown->find('#');
    std::string page = shown->substr(0, hash);
    page = page.substr(0, page.find('?'));
    const std::string fragment =
        hash == std::string::npos ? std::string() : shown->substr(hash + 1);
    std::size_t index = ItemOf(page, fragment);
    if (index == items_.size()) // a link may escape what the entry name holds
        index = ItemOf(PercentDecoded(page), fragment);
    if (index < items_.size())
        tree_->SetItemIndex(static_cast<int>(index));
}
