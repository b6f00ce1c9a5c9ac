// The contents tree and the row of tabs.
#include "platform/gtk/GtkPeers.h"

#include "platform/gtk/GtkStyle.h"
#include "ui/ComCtrls.h"

#include <vector>

namespace gtk {

namespace {

// A GtkTreeView over a GtkTreeStore (text, item index) in a scrolled window.
// A single click or Enter on a row opens it; the expanders and the arrow keys
// work as the view has them.
class TreeViewPeer final : public GtkPeer {
  public:
    explicit TreeViewPeer(ui::TTreeView& tree)
        : GtkPeer(tree, gtk_scrolled_window_new(nullptr, nullptr)), tree_(tree) {
        gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(widget_), GTK_SHADOW_IN);
        view_ = gtk_tree_view_new();
        gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view_), FALSE);
        gtk_tree_view_set_enable_search(GTK_TREE_VIEW(view_), FALSE);
        gtk_tree_view_set_activate_on_single_click(GTK_TREE_VIEW(view_), TRUE);
        // Rows of one height in a column as wide as the view, long titles
        // shortened with "...": the view then never measures every row, which
        // would take longer than the rest of the start of a book with
        // thousands of items.
        GtkCellRenderer* renderer = gtk_cell_renderer_text_new();
        g_object_set(renderer, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
        GtkTreeViewColumn* column =
            gtk_tree_view_column_new_with_attributes("", renderer, "text", 0, nullptr);
        gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
        gtk_tree_view_column_set_expand(column, TRUE);
        gtk_tree_view_append_column(GTK_TREE_VIEW(view_), column);
        gtk_tree_view_set_fixed_height_mode(GTK_TREE_VIEW(view_), TRUE);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(widget_), GTK_POLICY_NEVER,
                                       GTK_POLICY_AUTOMATIC);
        gtk_container_add(GTK_CONTAINER(widget_), view_);
        gtk_widget_show(view_);
        Connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(view_)), "changed",
                G_CALLBACK(OnSelection));
        Connect(view_, "row-activated", G_CALLBACK(OnActivated));
    }

    ~TreeViewPeer() override {
        if (store_)
            g_object_unref(store_);
    }

    void SetFocus() override { gtk_widget_grab_focus(view_); }

  protected:
    bool UpdateOwn(ui::Change what) override {
        switch (what) {
        case ui::Change::Items:
            Fill();
            Update(ui::Change::ItemIndex);
            return true;
        case ui::Change::ItemIndex:
            Select();
            return true;
        case ui::Change::Font:
            ApplyFont(view_, tree_.Font());
            return true;
        default:
            return false;
        }
    }

  private:
    // A new store, filled while no view watches it and then handed over in
    // one go. Each row is put first among its parent's rows, the items taken
    // from the last and each row's children right after it: a row's place is
    // then found at once, where appending would count its siblings every time.
    void Fill() {
        programmatic_ = true;
        gtk_tree_view_set_model(GTK_TREE_VIEW(view_), nullptr);
        if (store_)
            g_object_unref(store_);
        store_ = gtk_tree_store_new(2, G_TYPE_STRING, G_TYPE_INT);
        const std::vector<ui::TTreeItem>& items = tree_.Items();
        const int count = static_cast<int>(items.size());
        rows_.assign(items.size(), GtkTreeIter{});

        // children[p + 1]: the items whose parent is p (-1: the top).
        std::vector<std::vector<int>> children(items.size() + 1);
        std::vector<int> parents; // the nearest item of each depth so far
        for (int i = 0; i < count; ++i) {
            const int depth = items[static_cast<std::size_t>(i)].depth;
            parents.resize(static_cast<std::size_t>(depth));
            const int parent = depth == 0 ? -1 : parents.back();
            children[static_cast<std::size_t>(parent + 1)].push_back(i);
            parents.push_back(i);
        }
        struct Level {
            int item;
            int next; // the child to put next, counted down
        };
        std::vector<Level> levels{{-1, static_cast<int>(children[0].size()) - 1}};
        while (!levels.empty()) {
            Level& level = levels.back();
            if (level.next < 0) {
                levels.pop_back();
                continue;
            }
            const auto& siblings = children[static_cast<std::size_t>(level.item + 1)];
            const int item = siblings[static_cast<std::size_t>(level.next--)];
            GtkTreeIter* parent =
                level.item < 0 ? nullptr : &rows_[static_cast<std::size_t>(level.item)];
            const std::string& title = items[static_cast<std::size_t>(item)].text;
            gchar* repaired = g_utf8_validate(title.c_str(), -1, nullptr)
                                  ? nullptr
                                  : g_utf8_make_valid(title.c_str(), -1);
            gtk_tree_store_insert_with_values(store_, &rows_[static_cast<std::size_t>(item)],
                                              parent, 0, 0, repaired ? repaired : title.c_str(), 1,
                                              item, -1);
            g_free(repaired);
            levels.push_back(
                {item, static_cast<int>(children[static_cast<std::size_t>(item + 1)].size()) - 1});
        }
        gtk_tree_view_set_model(GTK_TREE_VIEW(view_), GTK_TREE_MODEL(store_));
        programmatic_ = false;
    }

    void Select() {
        programmatic_ = true;
        GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(view_));
        const int index = tree_.ItemIndex();
        if (index < 0 || index >= static_cast<int>(rows_.size()) || !store_) {
            gtk_tree_selection_unselect_all(selection);
        } else {
            GtkTreePath* path = gtk_tree_model_get_path(GTK_TREE_MODEL(store_),
                                                        &rows_[static_cast<std::size_t>(index)]);
            GtkTreePath* parent = gtk_tree_path_copy(path);
            if (gtk_tree_path_up(parent) && gtk_tree_path_get_depth(parent) > 0)
                gtk_tree_view_expand_to_path(GTK_TREE_VIEW(view_), parent);
            gtk_tree_path_free(parent);
            gtk_tree_selection_select_path(selection, path);
            gtk_tree_view_set_cursor(GTK_TREE_VIEW(view_), path, nullptr, FALSE);
            gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(view_), path, nullptr, FALSE, 0, 0);
            gtk_tree_path_free(path);
        }
        programmatic_ = false;
    }

    int IndexOf(GtkTreeModel* model, GtkTreeIter* row) const {
        int index = -1;
        gtk_tree_model_get(model, row, 1, &index, -1);
        return index;
    }

    static void OnSelection(GtkTreeSelection* selection, gpointer data) {
        auto* self = static_cast<TreeViewPeer*>(data);
        if (self->programmatic_)
            return;
        GtkTreeModel* model = nullptr;
        GtkTreeIter row;
        if (!gtk_tree_selection_get_selected(selection, &model, &row))
            return;
        const int index = self->IndexOf(model, &row);
        Guarded([&] { self->tree_.UserSelect(index); });
    }

    static void OnActivated(GtkTreeView*, GtkTreePath* path, GtkTreeViewColumn*, gpointer data) {
        auto* self = static_cast<TreeViewPeer*>(data);
        GtkTreeIter row;
        if (!self->store_ || !gtk_tree_model_get_iter(GTK_TREE_MODEL(self->store_), &row, path))
            return;
        const int index = self->IndexOf(GTK_TREE_MODEL(self->store_), &row);
        Guarded([&] { self->tree_.UserOpen(index); });
    }

    ui::TTreeView& tree_;
    GtkWidget* view_;
    GtkTreeStore* store_ = nullptr;
    std::vector<GtkTreeIter> rows_; // a tree store's rows stay valid while it is unchanged
    bool programmatic_ = false;
};

// Linked toggle buttons in a row, one active at a time, like a stack switcher.
class TabControlPeer final : public GtkPeer {
  public:
    explicit TabControlPeer(ui::TTabControl& tabs)
        : GtkPeer(tabs, gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0)), tabs_(tabs) {
        gtk_box_set_homogeneous(GTK_BOX(widget_), TRUE);
        gtk_style_context_add_class(gtk_widget_get_style_context(widget_), GTK_STYLE_CLASS_LINKED);
    }
    ~TabControlPeer() override { Clear(); }

  protected:
    bool UpdateOwn(ui::Change what) override {
        switch (what) {
        case ui::Change::Items:
            Fill();
            Update(ui::Change::ItemIndex);
            return true;
        case ui::Change::ItemIndex: {
            const int index = tabs_.TabIndex();
            if (index >= 0 && index < static_cast<int>(buttons_.size())) {
                programmatic_ = true;
                gtk_toggle_button_set_active(
                    GTK_TOGGLE_BUTTON(buttons_[static_cast<std::size_t>(index)]), TRUE);
                programmatic_ = false;
            }
            return true;
        }
        case ui::Change::Font:
            for (GtkWidget* button : buttons_)
                if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(button)))
                    ApplyFont(label, tabs_.Font());
            return true;
        default:
            return false;
        }
    }

  private:
    // The buttons go before the row, each without its handler first: a radio
    // group that loses a button may toggle another.
    void Clear() {
        for (GtkWidget* button : buttons_)
            g_signal_handlers_disconnect_by_data(button, this);
        for (GtkWidget* button : buttons_)
            gtk_widget_destroy(button);
        buttons_.clear();
    }

    void Fill() {
        Clear();
        GSList* group = nullptr;
        for (const std::string& caption : tabs_.Tabs()) {
            GtkWidget* button = gtk_radio_button_new_with_label(
                group, ToUtf8(WithoutShortcutMark(caption)).c_str());
            group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(button));
            gtk_toggle_button_set_mode(GTK_TOGGLE_BUTTON(button), FALSE);
            gtk_style_context_add_class(gtk_widget_get_style_context(button), "kelvra");
            gtk_widget_set_focus_on_click(button, FALSE);
            if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(button)))
                ApplyFont(label, tabs_.Font());
            gtk_box_pack_start(GTK_BOX(widget_), button, TRUE, TRUE, 0);
            g_signal_connect(button, "toggled", G_CALLBACK(OnToggled), this);
            gtk_widget_show(button);
            buttons_.push_back(button);
        }
    }

    static void OnToggled(GtkToggleButton* button, gpointer data) {
        auto* self = static_cast<TabControlPeer*>(data);
        if (self->programmatic_ || !gtk_toggle_button_get_active(button))
            return;
        for (std::size_t i = 0; i < self->buttons_.size(); ++i)
            if (self->buttons_[i] == GTK_WIDGET(button))
                Guarded([&] { self->tabs_.UserSelect(static_cast<int>(i)); });
    }

    ui::TTabControl& tabs_;
    std::vector<GtkWidget*> buttons_;
    bool programmatic_ = false;
};

} // namespace

std::unique_ptr<GtkPeer> NewTreeViewPeer(ui::TControl& tree) {
    return std::make_unique<TreeViewPeer>(static_cast<ui::TTreeView&>(tree));
}
std::unique_ptr<GtkPeer> NewTabControlPeer(ui::TControl& tabs) {
    return std::make_unique<TabControlPeer>(static_cast<ui::TTabControl&>(tabs));
}

} // namespace gtk
