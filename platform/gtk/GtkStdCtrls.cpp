// Labels, edit fields, push buttons, list boxes and memos.
#include "platform/gtk/GtkPeers.h"

#include "platform/gtk/GtkStyle.h"
#include "ui/StdCtrls.h"

namespace gtk {

// Works byte by byte, which suits both UTF-8 and the Windows code page because '&' is a plain
// ASCII byte in each. An '&' at the very end has nothing to mark and is kept: "&Open" gives
// "Open", "A && B" gives "A & B", and "Save&" stays "Save&".
std::string WithoutShortcutMark(const std::string& caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i; // "&x" shows x, "&&" shows one '&'
        text += caption[i];
    }
    return text;
}

namespace {

// The share of the spare width that GTK puts left of the text: 0 keeps it at the left edge, 1 at
// the right. Left alignment takes the default branch.
float XAlign(ui::TAlignment alignment) {
    switch (alignment) {
    case ui::TAlignment::taRightJustify:
        return 1.0f;
    case ui::TAlignment::taCenter:
        return 0.5f;
    default:
        return 0.0f;
    }
}

// A label in an event box: the box has its own window for the cursor (the
// link look) and the clicks.
class LabelPeer final : public GtkPeer {
  public:
    // The event box is widget_, and the real label is its child text_. Caption, font and alignment
    // go to text_, while the background and the clicks belong to the box.
    explicit LabelPeer(ui::TLabel& label) : GtkPeer(label, gtk_event_box_new()), label_(label) {
        text_ = gtk_label_new("");
        // Keeps the text at the top when the control is taller than its text, where GTK would
        // centre it.
        gtk_label_set_yalign(GTK_LABEL(text_), 0.0f);
        gtk_container_add(GTK_CONTAINER(widget_), text_);
        // Showing a container does not show its child, so the label has to be shown on its own.
        gtk_widget_show(text_);
        gtk_event_box_set_visible_window(GTK_EVENT_BOX(widget_), TRUE);
        // Leaves the background to OnDraw instead of the theme.
        gtk_widget_set_app_paintable(widget_, TRUE);
        gtk_widget_add_events(widget_, GDK_BUTTON_RELEASE_MASK);
        Connect(widget_, "draw", G_CALLBACK(OnDraw));
        Connect(widget_, "button-release-event", G_CALLBACK(OnRelease));
    }

  protected:
    // True means the change has been dealt with here, false that this peer has nothing of its own
    // to do for it. The current value is read from the control each time, so no copy is kept that
    // could go stale.
    bool UpdateOwn(ui::Change what) override {
        switch (what) {
        case ui::Change::Caption:
            gtk_label_set_text(GTK_LABEL(text_),
                               ToUtf8(WithoutShortcutMark(label_.Caption())).c_str());
            return true;
        case ui::Change::Font:
            ApplyFont(text_, label_.Font());
            return true;
        case ui::Change::Style:
            gtk_label_set_xalign(GTK_LABEL(text_), XAlign(label_.Alignment()));
            return true;
        case ui::Change::Color:
            // OnDraw works out the colour at each drawing, so a redraw is all that a new colour
            // needs.
            gtk_widget_queue_draw(widget_);
            return true;
        default:
            return false;
        }
    }

  private:
    // A transparent label is not truly see-through: it is filled with its parent's plain colour.
    // Without a parent it falls back to its own colour. Returning FALSE lets GTK go on and draw
    // the child label over the fill.
    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
        auto* self = static_cast<LabelPeer*>(data);
        ui::TLabel& label = self->label_;
        ui::TColor color =
            label.Transparent() && label.Parent() ? label.Parent()->Color() : label.Color();
        GdkRGBA rgba = ToRgba(color);
        gdk_cairo_set_source_rgba(cr, &rgba);
        FillWidget(cr, widget);
        return FALSE;
    }

    static gboolean OnRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
        if (event->button == 1)
            Guarded([&] { static_cast<LabelPeer*>(data)->label_.UserClick(); });
        return FALSE;
    }

    ui::TLabel& label_;
    GtkWidget* text_;
};

// An entry. Every typed character goes through the field's key filter
// first; Enter, Backspace and Escape are offered to it as the control
// characters 13, 8 and 27.
class EditPeer final : public GtkPeer {
  public:
    explicit EditPeer(ui::TEdit& edit) : GtkPeer(edit, gtk_entry_new()), edit_(edit) {
        // Lowers the width the entry asks for, which by default is many characters, so that narrow
        // fields can be narrow.
        gtk_entry_set_width_chars(GTK_ENTRY(widget_), 1);
        gtk_style_context_add_class(gtk_widget_get_style_context(widget_), "kelvra");
        Connect(widget_, "insert-text", G_CALLBACK(OnInsert));
        Connect(widget_, "changed", G_CALLBACK(OnChanged));
        Connect(widget_, "key-press-event", G_CALLBACK(OnKey));
    }

  protected:
    bool UpdateOwn(ui::Change what) override {
        switch (what) {
        case ui::Change::Text:
            // Text that the entry already shows is left alone, because gtk_entry_set_text would
            // move the cursor back to the start, even in the middle of typing.
            if (FieldText(gtk_entry_get_text(GTK_ENTRY(widget_))) != edit_.Text()) {
                // Setting the text emits "insert-text" and "changed". The flag keeps the key
                // filter from running on the program's own text and keeps that text from being
                // reported as a user's edit.
                programmatic_ = true;
                gtk_entry_set_text(GTK_ENTRY(widget_), ToUtf8(edit_.Text()).c_str());
                programmatic_ = false;
            }
            return true;
        case ui::Change::Font:
            ApplyFont(widget_, edit_.Font());
            return true;
        default:
            return false;
        }
    }

  private:
    // The entry's UTF-8 as the field's text.
    std::string FieldText(std::string_view utf8) const {
        // With InputEncoding() set, the bytes stay UTF-8, so an accented letter is more than one
        // char. Otherwise each character becomes one byte of the Windows code page.
        return edit_.InputEncoding() ? std::string(utf8) : FromUtf8(utf8);
    }

    // Runs before GTK puts the text in, for pasted text as well as typed keys, so the text may
    // hold many characters. If the filter changes nothing, GTK's own insertion goes ahead;
    // otherwise that insertion is stopped and the filtered text is put in instead.
    static void OnInsert(GtkEditable* editable, gchar* text, gint length, gint* position,
                         gpointer data) {
        auto* self = static_cast<EditPeer*>(data);
        if (self->programmatic_)
            return;
        // GTK need not end the text with a NUL, so the length decides. Only a negative length
        // means that the text runs up to a NUL.
        std::string typed =
            self->FieldText(std::string_view(text, length < 0 ? strlen(text) : length));
        std::string kept;
        Guarded([&] {
            auto alive = self->edit_.LifeToken();
            for (char c : typed) {
                char key = self->edit_.UserKeyPress(c);
                if (alive.expired())
                    return;
                // The filter may return the character, another one in its place, or 0 to drop it.
                // With a filter that drops digits, "a1b" becomes "ab".
                if (key != 0)
                    kept += key;
            }
        });
        if (kept == typed)
            return;
        // Must come before the insertion below, or the unfiltered text would be inserted as well.
        g_signal_stop_emission_by_name(editable, "insert-text");
        if (!kept.empty()) {
            std::string utf8 = ToUtf8(kept);
            self->programmatic_ = true;
            // This emits "insert-text" again, and the flag lets that inner call pass unfiltered.
            // Handing on `position` lets GTK move it past the new text, so the cursor ends up
            // behind what was inserted.
            gtk_editable_insert_text(editable, utf8.c_str(), static_cast<gint>(utf8.size()),
                                     position);
            self->programmatic_ = false;
            // A "changed" sent during the inner insertion was ignored because of the flag, so the
            // edit is reported by hand once the flag is down.
            OnChanged(editable, data);
        }
    }

    // Reports the whole text after each change by the user, deletions included, which do not pass
    // through OnInsert.
    static void OnChanged(GtkEditable* editable, gpointer data) {
        auto* self = static_cast<EditPeer*>(data);
        if (self->programmatic_)
            return;
        std::string text = self->FieldText(gtk_entry_get_text(GTK_ENTRY(editable)));
        Guarded([&] { self->edit_.UserEdited(text); });
    }

    // These keys insert no text in an entry and so would not reach OnInsert. Other keys return
    // FALSE and take the normal way.
    static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
        auto* self = static_cast<EditPeer*>(data);
        char key = 0;
        switch (event->keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
            key = 13;
            break;
        case GDK_KEY_BackSpace:
            key = 8;
            break;
        case GDK_KEY_Escape:
            key = 27;
            break;
        default:
            return FALSE;
        }
        // Stays 0 if the filter throws, which counts as a dropped key.
        char result = 0;
        Guarded([&] { result = self->edit_.UserKeyPress(key); });
        // Backspace answered with 8 gives FALSE, and the entry deletes a character; answered with
        // 0 it gives TRUE and nothing happens. Enter and Escape give TRUE whatever the answer, so
        // GTK does not act on them further.
        return result == 0 || key != 8 ? TRUE : FALSE; // only Backspace has a native meaning
    }

    ui::TEdit& edit_;
    // True only while the peer itself changes the entry; OnInsert and OnChanged then do nothing.
    bool programmatic_ = false;
};

// A push button whose "clicked" signal, sent for the mouse and the keyboard alike, becomes the
// control's UserClick.
class ButtonPeer final : public GtkPeer {
  public:
    explicit ButtonPeer(ui::TButton& button)
        : GtkPeer(button, gtk_button_new_with_label("")), button_(button) {
        gtk_style_context_add_class(gtk_widget_get_style_context(widget_), "kelvra");
        Connect(widget_, "clicked", G_CALLBACK(OnClicked));
    }

  protected:
    bool UpdateOwn(ui::Change what) override {
        switch (what) {
        case ui::Change::Caption:
            gtk_button_set_label(GTK_BUTTON(widget_),
                                 ToUtf8(WithoutShortcutMark(button_.Caption())).c_str());
            // The button keeps its designed width whatever its caption:
            // a caption too long for it is shortened, not the button widened
            // over its neighbours or past its panel's edge.
            if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget_)))
                if (GTK_IS_LABEL(label))
                    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
            return true;
        case ui::Change::Font:
            // The font goes to the label inside rather than to the button, since ApplyFont can
            // underline only a GtkLabel.
            if (GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget_)))
                ApplyFont(child, button_.Font());
            return true;
        default:
            return false;
        }
    }

  private:
    static void OnClicked(GtkButton*, gpointer data) {
        Guarded([&] { static_cast<ButtonPeer*>(data)->button_.UserClick(); });
    }

    ui::TButton& button_;
};

// A tree view of one text column in a scrolled window.
class ListBoxPeer final : public GtkPeer {
  public:
    explicit ListBoxPeer(ui::TListBox& list)
        : GtkPeer(list, gtk_scrolled_window_new(nullptr, nullptr)), list_(list) {
        gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(widget_), GTK_SHADOW_IN);
        store_ = gtk_list_store_new(1, G_TYPE_STRING);
        view_ = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store_));
        // The view holds its own reference to the store. Dropping this one leaves the view as the
        // owner, so store_ is valid as long as the view keeps its model.
        g_object_unref(store_);
        gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view_), FALSE);
        renderer_ = gtk_cell_renderer_text_new();
        column_ = gtk_tree_view_column_new_with_attributes("", renderer_, "text", 0, nullptr);
        gtk_tree_view_append_column(GTK_TREE_VIEW(view_), column_);
        gtk_container_add(GTK_CONTAINER(widget_), view_);
        gtk_widget_show(view_);
        Connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(view_)), "changed",
                G_CALLBACK(OnSelection));
        Connect(view_, "button-press-event", G_CALLBACK(OnPress));
        Connect(view_, "button-release-event", G_CALLBACK(OnRelease));
    }

    // The scrolled window is only the frame; the tree view inside is what takes the keys.
    void SetFocus() override { gtk_widget_grab_focus(view_); }

  protected:
    bool UpdateOwn(ui::Change what) override {
        switch (what) {
        case ui::Change::Items: {
            // Clearing the store can change the selection, and OnSelection must not take that for
            // a choice by the user.
            programmatic_ = true;
            gtk_list_store_clear(store_);
            for (const std::string& item : list_.Items()) {
                GtkTreeIter row;
                gtk_list_store_append(store_, &row);
                // The store copies the string, so the temporary may go at the end of the
                // statement. The final -1 ends the list of columns.
                gtk_list_store_set(store_, &row, 0, ToUtf8(item).c_str(), -1);
            }
            programmatic_ = false;
            // The selection went with the old rows and has to be set again from the control's
            // index.
            Update(ui::Change::ItemIndex);
            return true;
        }
        case ui::Change::ItemIndex: {
            programmatic_ = true;
            GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(view_));
            int index = list_.ItemIndex();
            // An index outside the list clears the selection: with three items 0 to 2 select a
            // row, while -1 and 3 select none. An empty list ends here too.
            if (index < 0 || index >= static_cast<int>(list_.Items().size())) {
                gtk_tree_selection_unselect_all(selection);
            } else {
                GtkTreePath* path = gtk_tree_path_new_from_indices(index, -1);
                gtk_tree_selection_select_path(selection, path);
                gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(view_), path, nullptr, FALSE, 0, 0);
                gtk_tree_path_free(path);
            }
            programmatic_ = false;
            return true;
        }
        case ui::Change::Extent:
            // A column wider than the view is what gives the scrolled window something to scroll
            // sideways.
            gtk_tree_view_column_set_min_width(column_, list_.HorizontalExtent());
            return true;
        case ui::Change::Font:
            ApplyFont(view_, list_.Font());
            return true;
        default:
            return false;
        }
    }

  private:
    // Reports a row newly chosen by mouse or keyboard. An emptied selection is not reported, nor
    // is a row that the control already has as its index.
    static void OnSelection(GtkTreeSelection* selection, gpointer data) {
        auto* self = static_cast<ListBoxPeer*>(data);
        if (self->programmatic_)
            return;
        GtkTreeModel* model = nullptr;
        GtkTreeIter row;
        if (!gtk_tree_selection_get_selected(selection, &model, &row))
            return;
        GtkTreePath* path = gtk_tree_model_get_path(model, &row);
        // The list is flat, so the first index of the path is the row number. The array belongs to
        // the path and must be read before the path is freed.
        int index = gtk_tree_path_get_indices(path)[0];
        gtk_tree_path_free(path);
        if (index != self->list_.ItemIndex())
            Guarded([&] { self->list_.UserSelect(index); });
    }

    // A click on the line that is already selected selects it again (the
    // selection does not change then, so OnSelection does not run).
    static int RowAt(GtkWidget* view, GdkEventButton* event) {
        // Gives -1 for any button but the left one and for a click that hits no row. A path
        // exists, and has to be freed, only when GTK finds a row.
        GtkTreePath* path = nullptr;
        if (event->button != 1 || !gtk_tree_view_get_path_at_pos(
                                      GTK_TREE_VIEW(view), static_cast<int>(event->x),
                                      static_cast<int>(event->y), &path, nullptr, nullptr, nullptr))
            return -1;
        int index = gtk_tree_path_get_indices(path)[0];
        gtk_tree_path_free(path);
        return index;
    }

    static gboolean OnPress(GtkWidget* view, GdkEventButton* event, gpointer data) {
        auto* self = static_cast<ListBoxPeer*>(data);
        int index = RowAt(view, event);
        // Compared at the press because by the release a newly chosen row would also equal
        // ItemIndex() and be reported twice.
        self->reclick_ = index >= 0 && index == self->list_.ItemIndex() ? index : -1;
        return FALSE;
    }

    // With row 2 selected, pressing and releasing on row 2 selects it again. A press on row 2
    // released over row 3 does not, since both ends must hit the same row.
    static gboolean OnRelease(GtkWidget* view, GdkEventButton* event, gpointer data) {
        auto* self = static_cast<ListBoxPeer*>(data);
        int index = RowAt(view, event);
        if (index >= 0 && index == self->reclick_)
            Guarded([&] { self->list_.UserSelect(index); });
        self->reclick_ = -1;
        return FALSE;
    }

    ui::TListBox& list_;
    GtkListStore* store_;
    GtkWidget* view_;
    GtkCellRenderer* renderer_;
    GtkTreeViewColumn* column_;
    bool programmatic_ = false;
    // The selected row on which the button went down, or -1 when the press was no such click.
    int reclick_ = -1;
};

// A text view in a scrolled window. Text goes one way, from the control's lines into the view's
// buffer.
class MemoPeer final : public GtkPeer {
  public:
    explicit MemoPeer(ui::TMemo& memo)
        : GtkPeer(memo, gtk_scrolled_window_new(nullptr, nullptr)), memo_(memo) {
        view_ = gtk_text_view_new();
        gtk_container_add(GTK_CONTAINER(widget_), view_);
        gtk_widget_show(view_);
    }

    void SetFocus() override { gtk_widget_grab_focus(view_); }

  protected:
    bool UpdateOwn(ui::Change what) override {
        GtkTextView* view = GTK_TEXT_VIEW(view_);
        switch (what) {
        case ui::Change::Lines: {
            std::string text;
            for (std::size_t i = 0; i < memo_.Lines().size(); ++i) {
                if (i > 0)
                    text += '\n';
                // Each line is converted by itself because ToUtf8 judges a text as a whole: one
                // line in the Windows code page would otherwise make it misread the UTF-8 lines as
                // well. The separator goes only between lines, so "a" and "b" give "a\nb" and no
                // lines give an empty buffer.
                text += ToUtf8(memo_.Lines()[i]);
            }
            gtk_text_buffer_set_text(gtk_text_view_get_buffer(view), text.c_str(), -1);
            return true;
        }
        case ui::Change::Style: {
            gtk_text_view_set_editable(view, !memo_.ReadOnly());
            gtk_text_view_set_cursor_visible(view, !memo_.ReadOnly());
            gtk_text_view_set_wrap_mode(view, memo_.WordWrap() ? GTK_WRAP_WORD : GTK_WRAP_NONE);
            GtkJustification justify =
                memo_.Alignment() == ui::TAlignment::taCenter         ? GTK_JUSTIFY_CENTER
                : memo_.Alignment() == ui::TAlignment::taRightJustify ? GTK_JUSTIFY_RIGHT
                                                                      : GTK_JUSTIFY_LEFT;
            gtk_text_view_set_justification(view, justify);
            ui::TScrollStyle bars = memo_.ScrollBars();
            // A bar that is asked for is shown at all times; the other still appears when the text
            // does not fit. So ssVertical gives a fixed vertical bar and a horizontal one on
            // demand.
            bool h = bars == ui::TScrollStyle::ssHorizontal || bars == ui::TScrollStyle::ssBoth;
            bool v = bars == ui::TScrollStyle::ssVertical || bars == ui::TScrollStyle::ssBoth;
            gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(widget_),
                                           h ? GTK_POLICY_ALWAYS : GTK_POLICY_AUTOMATIC,
                                           v ? GTK_POLICY_ALWAYS : GTK_POLICY_AUTOMATIC);
            gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(widget_),
                                                memo_.Border() ? GTK_SHADOW_IN : GTK_SHADOW_NONE);
            return true;
        }
        case ui::Change::Font:
            ApplyFont(view_, memo_.Font());
            return true;
        default:
            return false;
        }
    }

  private:
    ui::TMemo& memo_;
    GtkWidget* view_;
};

} // namespace

// The casts in these makers are unchecked: the caller must pass a control of the matching class,
// which must outlive its peer because the peer keeps a reference to it.
std::unique_ptr<GtkPeer> NewLabelPeer(ui::TControl& label) {
    return std::make_unique<LabelPeer>(static_cast<ui::TLabel&>(label));
}
std::unique_ptr<GtkPeer> NewEditPeer(ui::TControl& edit) {
    return std::make_unique<EditPeer>(static_cast<ui::TEdit&>(edit));
}
std::unique_ptr<GtkPeer> NewButtonPeer(ui::TControl& button) {
    return std::make_unique<ButtonPeer>(static_cast<ui::TButton&>(button));
}
std::unique_ptr<GtkPeer> NewListBoxPeer(ui::TControl& list) {
    return std::make_unique<ListBoxPeer>(static_cast<ui::TListBox&>(list));
}
std::unique_ptr<GtkPeer> NewMemoPeer(ui::TControl& memo) {
    return std::make_unique<MemoPeer>(static_cast<ui::TMemo&>(memo));
}

} // namespace gtk
