// Forms: a top-level GtkWindow whose client area is a GtkLayout, which
// places the controls where the library's layout puts them without
// imposing a minimum size on the window.
#include "platform/gtk/GtkPeers.h"

#include "platform/gtk/GtkStyle.h"
#include "platform/gtk/KeyStroke.h"
#include "ui/Application.h"
#include "ui/Forms.h"

#include <gdk/gdkx.h>

namespace gtk {

namespace {

class FormPeer final : public GtkPeer {
  public:
    FormPeer(ui::TForm& form, GtkBackend& backend)
        : GtkPeer(form, gtk_window_new(GTK_WINDOW_TOPLEVEL), gtk_layout_new(nullptr, nullptr)),
          form_(form), backend_(backend) {
        gtk_container_add(GTK_CONTAINER(widget_), container_);
        gtk_widget_show(container_);
        Connect(widget_, "delete-event", G_CALLBACK(OnDelete));
        // Before GTK's own handler, which ends the signal's emission. The
        // client area's new size also comes as its allocation (a maximised
        // window, a display without window manager).
        Connect(widget_, "configure-event", G_CALLBACK(OnConfigure));
        Connect(container_, "size-allocate", G_CALLBACK(OnAllocate));
        Connect(container_, "draw", G_CALLBACK(OnDraw));
        // Before GTK hands the key to the focused widget (the page too).
        Connect(widget_, "key-press-event", G_CALLBACK(OnKey));
        Connect(widget_, "window-state-event", G_CALLBACK(OnWindowState));
        SetFormOfWindow(widget_, &form_);
        backend_.AddWindow(GTK_WINDOW(widget_));
    }
    ~FormPeer() override {
        SetFormOfWindow(widget_, nullptr);
        if (idle_)
            g_source_remove(idle_);
        backend_.RemoveWindow(GTK_WINDOW(widget_));
    }

  protected:
    bool UpdateOwn(ui::Change what) override {
        GtkWindow* window = GTK_WINDOW(widget_);
        switch (what) {
        case ui::Change::Bounds:
            // A form filling the screen by itself ignores its stored bounds here, or each Bounds
            // change would pull it back to its normal size.
            if (MaximisedByItself()) {
                TakeWholeScreen();
            } else {
                gtk_window_move(window, form_.Left(), form_.Top());
                // GTK takes the client size, since the frame lies outside it, and accepts no size
                // below 1.
                gtk_window_resize(window, std::max(1, form_.ClientWidth()),
                                  std::max(1, form_.ClientHeight()));
            }
            // GTK sizes a window that cannot be resized by what its content requests, so the
            // resize above has no effect on it and the request must change.
            if (!gtk_window_get_resizable(window))
                gtk_widget_set_size_request(container_, form_.ClientWidth(), form_.ClientHeight());
            // Whether a form is shown depends on its area too: a visible form growing from 0 x 0
            // to 300 x 200 must appear now, though no Visible change comes. The inner call does
            // not lead back to this case.
            if (Shown() != static_cast<bool>(gtk_widget_get_visible(widget_)))
                UpdateOwn(ui::Change::Visible);
            return true;
        case ui::Change::Visible:
            if (Shown()) {
                gtk_widget_show(widget_);
                gtk_window_present(window);
                // Presenting raises this window, possibly over those meant to stay on top.
                backend_.RaiseStayOnTop();
            } else {
                gtk_widget_hide(widget_);
            }
            return true;
        case ui::Change::Caption:
            gtk_window_set_title(window, ToUtf8(form_.Caption()).c_str());
            return true;
        case ui::Change::Color:
            // The colour is not stored here; OnDraw reads it from the form when the area is
            // repainted.
            gtk_widget_queue_draw(container_);
            return true;
        case ui::Change::Style:
            ApplyStyle();
            return true;
        default:
            return false;
        }
    }

  private:
    // Maximised without a window manager (a bare X server) that could do
    // it: the window takes the whole screen itself.
    bool MaximisedByItself() const {
        if (form_.WindowState() != ui::TWindowState::wsMaximized)
            return false;
        GdkScreen* screen = gdk_screen_get_default();
        // The display type is tested first because the hint query is valid for X11 screens alone;
        // on other displays the answer is false and maximising is left to GTK. The query is
        // repeated on each call, so a window manager started later is taken into account.
        return GDK_IS_X11_SCREEN(screen) &&
               !gdk_x11_screen_supports_net_wm_hint(
                   screen, gdk_atom_intern_static_string("_NET_WM_STATE_MAXIMIZED_VERT"));
    }

    void TakeWholeScreen() {
        const ui::TSize screen = backend_.ScreenSize();
        gtk_window_move(GTK_WINDOW(widget_), 0, 0);
        gtk_window_resize(GTK_WINDOW(widget_), screen.cx, screen.cy);
    }

    // A form without area stays invisible, as on Windows; GTK would show
    // a window of 1 x 1 pixels.
    bool Shown() const {
        return form_.Visible() && form_.ClientWidth() > 0 && form_.ClientHeight() > 0;
    }

    void ApplyStyle() {
        GtkWindow* window = GTK_WINDOW(widget_);
        ui::TFormBorderStyle border = form_.BorderStyle();
        gtk_window_set_decorated(window, border != ui::TFormBorderStyle::bsNone);
        bool sizeable = border == ui::TFormBorderStyle::bsSizeable;
        gtk_window_set_resizable(window, sizeable);
        // For a sizeable form -1 withdraws any earlier request, which would otherwise stop the
        // user from making the window smaller than that.
        gtk_widget_set_size_request(container_, sizeable ? -1 : form_.ClientWidth(),
                                    sizeable ? -1 : form_.ClientHeight());
        gtk_window_set_type_hint(window, border == ui::TFormBorderStyle::bsDialog
                                             ? GDK_WINDOW_TYPE_HINT_DIALOG
                                             : GDK_WINDOW_TYPE_HINT_NORMAL);
        gtk_window_set_deletable(window, form_.BorderIcons().systemMenu);
        bool onTop = form_.FormStyle() == ui::TFormStyle::fsStayOnTop;
        gtk_window_set_keep_above(window, onTop);
        // False is stored as a null pointer, which removes the entry, so RaiseStayOnTop can test
        // for its mere presence.
        g_object_set_data(G_OBJECT(window), kStayOnTop, GINT_TO_POINTER(onTop));
        switch (form_.WindowState()) {
        case ui::TWindowState::wsMaximized:
            gtk_window_maximize(window);
            // gtk_window_maximize is a request to the window manager; where none can honour it,
            // the size is set directly.
            if (MaximisedByItself())
                TakeWholeScreen();
            break;
        case ui::TWindowState::wsMinimized:
            gtk_window_iconify(window);
            break;
        case ui::TWindowState::wsNormal:
            // Both states are undone, as the form may come from either one.
            gtk_window_unmaximize(window);
            gtk_window_deiconify(window);
            break;
        }
    }

    static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
        auto* self = static_cast<FormPeer*>(data);
        bool handled = false;
        Guarded([&] { handled = self->form_.UserShortcut(KeyStrokeOf(*event)); });
        return handled ? TRUE : FALSE;
    }

    // The window manager maximised or restored the window. A window that
    // maximises itself (no window manager) gets no such event.
    static gboolean OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
        auto* self = static_cast<FormPeer*>(data);
        if (!(event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED))
            return FALSE;
        const bool maximised = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
        Guarded([&] {
            self->form_.UserWindowState(maximised ? ui::TWindowState::wsMaximized
                                                  : ui::TWindowState::wsNormal);
        });
        return FALSE;
    }

    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
        auto* self = static_cast<FormPeer*>(data);
        Guarded([&] { self->form_.UserClose(); });
        return TRUE; // the library decides whether the window goes
    }

    // The user (or the window manager) moved or resized the window: the
    // library's bounds follow, from the loop, so the layout runs outside
    // GTK's own size allocation.
    static gboolean OnConfigure(GtkWidget*, GdkEventConfigure*, gpointer data) {
        static_cast<FormPeer*>(data)->QueueSync();
        // Lets GTK's own handling of the event go on, which the layout of the window's content
        // depends on.
        return FALSE;
    }

    static void OnAllocate(GtkWidget*, GdkRectangle*, gpointer data) {
        static_cast<FormPeer*>(data)->QueueSync();
    }

    void QueueSync() {
        // A nonzero idle_ means a sync is already waiting, so a burst of events while the user
        // drags the window costs a single update.
        if (!idle_)
            idle_ = g_idle_add(SyncBounds, this);
    }

    static gboolean SyncBounds(gpointer data) {
        auto* self = static_cast<FormPeer*>(data);
        // Cleared before the work, so that changes caused by SetBounds can queue another sync, and
        // so that the destructor does not try to remove a source that is ending anyway.
        self->idle_ = 0;
        Guarded([&] {
            ui::TForm& form = self->form_;
            int x = 0, y = 0;
            gtk_window_get_position(GTK_WINDOW(self->widget_), &x, &y);
            GtkAllocation area;
            gtk_widget_get_allocation(self->container_, &area);
            // A size of 1 x 1 is what GTK reports before a real layout; copying it would shrink
            // the form to nothing.
            if (area.width <= 1 || area.height <= 1)
                return;
            // SetBounds takes outer sizes while the allocation is the client area, so the form's
            // own difference is added back. With Width 408, ClientWidth 400 and an area 500 wide,
            // the new Width is 508.
            if (x != form.Left() || y != form.Top() || area.width != form.ClientWidth() ||
                area.height != form.ClientHeight())
                form.SetBounds(x, y, area.width + form.Width() - form.ClientWidth(),
                               area.height + form.Height() - form.ClientHeight());
        });
        return G_SOURCE_REMOVE;
    }

    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
        auto* self = static_cast<FormPeer*>(data);
        // A GtkLayout has more than one GDK window, and the background belongs to the inner one
        // that holds the controls.
        if (!gtk_cairo_should_draw_window(cr, gtk_layout_get_bin_window(GTK_LAYOUT(widget))))
            return FALSE;
        GdkRGBA color = ToRgba(self->form_.Color());
        gdk_cairo_set_source_rgba(cr, &color);
        FillWidget(cr, widget);
        // Returning FALSE lets GtkLayout's own handler run next and draw the children over the
        // fill.
        return FALSE;
    }

    ui::TForm& form_;
    GtkBackend& backend_;
    guint idle_ = 0;
};

} // namespace

std::unique_ptr<GtkPeer> NewFormPeer(ui::TControl& form, GtkBackend& backend) {
    // The cast relies on CreatePeer calling this for controls of kind Form.
    return std::make_unique<FormPeer>(static_cast<ui::TForm&>(form), backend);
}

} // namespace gtk
