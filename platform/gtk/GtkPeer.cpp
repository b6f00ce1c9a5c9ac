// What every peer of the GTK backend does: placement in the parent,
// visibility, enabling, hints and cursors.
#include "platform/gtk/GtkBackend.h"

#include "platform/gtk/GtkStyle.h"
#include "ui/Forms.h"

namespace gtk {

// Holds what the peers have in common: a peer takes a reference to its widget, puts it into the
// parent's container and then carries the control's state over to GTK. ApplyAll sends the whole
// state and Update a single change; Update asks the derived class first and acts itself only if
// UpdateOwn returns false. Handlers made with Connect get the peer as their data and are recorded,
// so that the destructor can cut them. A container that is not a GtkLayout is taken to be a
// GtkFixed.
void PutChild(GtkWidget* container, GtkWidget* child, int x, int y) {
    if (GTK_IS_LAYOUT(container))
        gtk_layout_put(GTK_LAYOUT(container), child, x, y);
    else
        gtk_fixed_put(GTK_FIXED(container), child, x, y);
}

void MoveChild(GtkWidget* container, GtkWidget* child, int x, int y) {
    if (GTK_IS_LAYOUT(container))
        gtk_layout_move(GTK_LAYOUT(container), child, x, y);
    else
        gtk_fixed_move(GTK_FIXED(container), child, x, y);
}

GtkWidget* ParentContainer(const ui::TControl& control) {
    if (!control.Parent())
        return nullptr;
    // A parent without a peer gives null here as well, and the widget then stays unplaced.
    auto* parent = dynamic_cast<GtkPeer*>(control.Parent()->GetPeer());
    return parent ? parent->Container() : nullptr;
}

namespace {

// ApplyCursor does nothing before the widget has a window, so the cursor is applied again once
// GTK's own realize handler has run.
void OnRealizeApplyCursor(GtkWidget*, gpointer peer) {
    Guarded([&] { static_cast<GtkPeer*>(peer)->Update(ui::Change::Cursor); });
}

} // namespace

GtkPeer::GtkPeer(ui::TControl& control, GtkWidget* widget, GtkWidget* container)
    : control_(control), widget_(widget), container_(container) {
    // Takes over the floating reference of a new widget, so the widget outlives its removal from a
    // container. The destructor gives it back.
    g_object_ref_sink(widget_);
    if (control_.Kind() != ui::ControlKind::Form)
        Place();
    Connect(widget_, "realize", G_CALLBACK(OnRealizeApplyCursor), true);
}

void GtkPeer::Connect(gpointer instance, const char* signal, GCallback callback, bool after) {
    gulong id = g_signal_connect_data(instance, signal, callback, this, nullptr,
                                      after ? G_CONNECT_AFTER : GConnectFlags(0));
    handlers_.emplace_back(instance, id);
}

// Visible comes last, so the widget appears with its other properties already set. The constructor
// cannot do this work, since a derived UpdateOwn is not reachable from there.
void GtkPeer::ApplyAll() {
    using ui::Change;
    for (Change what :
         {Change::Style, Change::Font, Change::Color, Change::Caption, Change::Text,
          Change::Picture, Change::Items, Change::ItemIndex, Change::Extent, Change::Lines,
          Change::Bounds, Change::Enabled, Change::Hint, Change::Cursor, Change::Visible})
        Update(what);
}

GtkPeer::~GtkPeer() {
    // Destroying a widget emits signals, and by now the derived part of the peer is gone, so the
    // handlers must be disconnected first.
    for (auto& [instance, id] : handlers_)
        if (g_signal_handler_is_connected(instance, id))
            g_signal_handler_disconnect(instance, id);
    gtk_widget_destroy(widget_);
    g_object_unref(widget_);
}

void GtkPeer::Place() {
    GtkWidget* parent = ParentContainer(control_);
    // A widget that already has a parent is left where it is, so a repeated call changes nothing.
    if (parent && !gtk_widget_get_parent(widget_))
        PutChild(parent, widget_, control_.Left(), control_.Top());
}

void GtkPeer::Update(ui::Change what) {
    if (UpdateOwn(what))
        return;
    switch (what) {
    case ui::Change::Bounds:
        if (GtkWidget* parent = gtk_widget_get_parent(widget_))
            MoveChild(parent, widget_, control_.Left(), control_.Top());
        // GTK reads -1 as "no size requested", so negative sizes become 0.
        gtk_widget_set_size_request(widget_, std::max(0, control_.Width()),
                                    std::max(0, control_.Height()));
        break;
    case ui::Change::Visible:
        gtk_widget_set_visible(widget_, control_.Visible());
        break;
    case ui::Change::Enabled:
        gtk_widget_set_sensitive(widget_, control_.Enabled());
        break;
    case ui::Change::Hint:
        gtk_widget_set_tooltip_text(widget_, control_.ShowHint() && !control_.Hint().empty()
                                                 ? ToUtf8(control_.Hint()).c_str()
                                                 : nullptr);
        ApplyAccessibleName();
        break;
    case ui::Change::Cursor:
        ApplyCursor();
        break;
    default:
        break;
    }
}

void GtkPeer::ApplyAccessibleName() {
    if (control_.AccessibleName().empty())
        return; // the widget's own: its label
    const std::string name = ToUtf8(control_.AccessibleName());
    // A list's rows are in the view inside its scrolled window: both carry it.
    GtkWidget* inner = GTK_IS_BIN(widget_) ? gtk_bin_get_child(GTK_BIN(widget_)) : nullptr;
    for (GtkWidget* widget : {widget_, inner})
        if (AtkObject* accessible = widget ? gtk_widget_get_accessible(widget) : nullptr)
            atk_object_set_name(accessible, name.c_str());
}

void GtkPeer::ApplyCursor() {
    GtkWidget* target = CursorWidget();
    // A widget without its own window would return its parent's, and the cursor would then change
    // for the whole parent.
    if (!gtk_widget_get_realized(target) || !gtk_widget_get_has_window(target))
        return;
    GdkWindow* window = gtk_widget_get_window(target);
    GdkCursor* cursor = NewCursor(gdk_window_get_display(window), control_.Cursor());
    gdk_window_set_cursor(window, cursor);
    if (cursor)
        g_object_unref(cursor);
}

void GtkPeer::Repaint() {
    gtk_widget_queue_draw(widget_);
}

void GtkPeer::SetFocus() {
    gtk_widget_grab_focus(widget_);
}

void GtkPeer::BringToFront() {
    GtkWidget* parent = gtk_widget_get_parent(widget_);
    if (!parent || control_.Kind() == ui::ControlKind::Form)
        return;
    // Containers draw their children in the order they were added.
    g_object_ref(widget_);
    // Put back last, the widget is drawn over its siblings. The position is lost on removal and
    // comes from the control again.
    gtk_container_remove(GTK_CONTAINER(parent), widget_);
    PutChild(parent, widget_, control_.Left(), control_.Top());
    g_object_unref(widget_);
}

} // namespace gtk
