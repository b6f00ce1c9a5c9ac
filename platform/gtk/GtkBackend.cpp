#include "platform/gtk/GtkBackend.h"

#include "platform/gtk/BrowserFactory.h"
#include "platform/gtk/GtkPeers.h"
#include "platform/gtk/GtkStyle.h"
#include "sys/Exception.h"
#include "ui/Application.h"
#include "ui/Forms.h"
#include "ui/NativeBackend.h"
#include "ui/Timer.h"

#include <glib-unix.h>

#include <csignal>

namespace gtk {

// The program's seams this backend fills besides the browser factory
// (PageSchemePort.cpp, Keyboard.cpp).
void InstallPageProtocolPort();
void InstallCtrlKeyStateSource();

namespace {

// Set as the constructor's last step, so it stays null when the display cannot be opened. It does
// not own the backend.
GtkBackend* current = nullptr;

// Removing the source makes GLib call FreePosted, so the action must not be deleted here.
// FreePosted also runs when a source is dropped before its turn.
gboolean RunPosted(gpointer data) {
    auto* action = static_cast<std::function<void()>*>(data);
    Guarded([&] { ui::DispatchEvent(*action); });
    return G_SOURCE_REMOVE;
}

void FreePosted(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

// Picks the parent for a message box: the active visible window, or else the first visible one in
// GTK's list, or null when there is none. Popup windows such as menus are passed over by their
// type.
GtkWindow* ActiveWindow() {
    GtkWindow* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (gtk_widget_get_visible(GTK_WIDGET(window)) &&
            gtk_window_get_window_type(window) == GTK_WINDOW_TOPLEVEL) {
            if (!found || gtk_window_is_active(window))
                found = window;
        }
    }
    // Frees the list alone; the windows in it belong to GTK.
    g_list_free(windows);
    return found;
}

// The system ends the reader (a closed terminal, a logout, Ctrl+C): what must
// outlive it is kept, then it ends as after its last window closed, so its
// windows are destroyed and the extraction folder with them. A message box
// still open is answered first.
gboolean OnEndSignal(gpointer) {
    Guarded([] {
        if (GtkBackend* backend = CurrentGtkBackend())
            backend->CloseMessageBox();
        if (ui::Application)
            ui::Application->EndSession();
    });
    return G_SOURCE_CONTINUE;
}

} // namespace

GtkBackend* CurrentGtkBackend() {
    return current;
}

GtkBackend::GtkBackend() {
    if (!gtk_init_check(nullptr, nullptr))
        throw Exception("Cannot open the display");
    pango_ = gdk_pango_context_get();
    // Controls are as small as the program designs them.
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(
        css,
        "button.kelvra-tool { padding: 0; min-height: 0; min-width: 0; }"
        "button.kelvra, entry.kelvra { padding-top: 0; padding-bottom: 0; min-height: 0; }"
        "button.kelvra { padding-left: 0; padding-right: 0; min-width: 0; }",
        -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    InstallBrowserFactory();
    InstallPageProtocolPort();
    InstallCtrlKeyStateSource();
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        signals_.push_back(g_unix_signal_add(signal, OnEndSignal, nullptr));
    current = this;
}

std::unique_ptr<ui::Peer> GtkBackend::CreatePeer(ui::TControl& control) {
    std::unique_ptr<GtkPeer> peer;
    switch (control.Kind()) {
    case ui::ControlKind::Form:
        peer = NewFormPeer(control, *this);
        break;
    case ui::ControlKind::Panel:
        peer = NewPanelPeer(control);
        break;
    case ui::ControlKind::SpeedButton:
        peer = NewSpeedButtonPeer(control);
        break;
    case ui::ControlKind::Label:
        peer = NewLabelPeer(control);
        break;
    case ui::ControlKind::Edit:
        peer = NewEditPeer(control);
        break;
    case ui::ControlKind::Button:
        peer = NewButtonPeer(control);
        break;
    case ui::ControlKind::ListBox:
        peer = NewListBoxPeer(control);
        break;
    case ui::ControlKind::Splitter:
        peer = NewSplitterPeer(control);
        break;
    case ui::ControlKind::Bevel:
        peer = NewBevelPeer(control);
        break;
    case ui::ControlKind::Image:
        peer = NewImagePeer(control);
        break;
    case ui::ControlKind::Memo:
        peer = NewMemoPeer(control);
        break;
    case ui::ControlKind::TreeView:
        peer = NewTreeViewPeer(control);
        break;
    case ui::ControlKind::TabControl:
        peer = NewTabControlPeer(control);
        break;
    case ui::ControlKind::Custom:
        return nullptr;
    }
    peer->ApplyAll();
    return peer;
}

GtkBackend::~GtkBackend() {
    // The sources sit in the default context, which outlives this object, and would go on firing
    // if they were left there.
    for (auto& [id, source] : timers_)
        g_source_remove(source);
    for (guint source : signals_)
        g_source_remove(source);
    if (pango_)
        g_object_unref(pango_);
    if (current == this)
        current = nullptr;
}

void GtkBackend::RunLoop(const std::function<bool()>& done) {
    // The condition is tested between iterations, and each iteration sleeps until a source is
    // ready. A change that no event brings about therefore needs Wake() to be noticed.
    while (!done())
        g_main_context_iteration(nullptr, TRUE);
}

void GtkBackend::ProcessMessages() {
    // Handles what is pending without waiting. The bound ends the loop even if handlers keep
    // producing new events.
    for (int n = 0; n < 100000 && g_main_context_iteration(nullptr, FALSE); ++n) {
    }
}

void GtkBackend::WaitForMessage(std::uint32_t ms) {
    // One blocking iteration returns once any source is ready: the timeout
    // bounds it.
    GSource* timeout = g_timeout_source_new(ms);
    g_source_set_callback(
        timeout, [](gpointer) { return G_SOURCE_REMOVE; }, nullptr, nullptr);
    g_source_attach(timeout, nullptr);
    g_main_context_iteration(nullptr, TRUE);
    g_source_destroy(timeout);
    g_source_unref(timeout);
}

void GtkBackend::Post(std::function<void()> action) {
    // The source owns the heap copy until FreePosted deletes it. Default priority is above that of
    // ordinary idle sources, so posted actions do not wait behind GTK's resizing and redrawing.
    g_idle_add_full(G_PRIORITY_DEFAULT, RunPosted, new std::function<void()>(std::move(action)),
                    FreePosted);
}

void GtkBackend::Wake() {
    g_main_context_wakeup(nullptr);
}

// The timer's id travels inside the data pointer itself, so there is nothing to free. The timer
// repeats until StopTimer removes it, which its own handler may do.
gboolean GtkBackend::OnTimer(gpointer id) {
    Guarded([&] { ui::TimerElapsed(static_cast<ui::TimerId>(GPOINTER_TO_UINT(id))); });
    return G_SOURCE_CONTINUE;
}

void GtkBackend::StartTimer(ui::TimerId id, std::uint32_t intervalMs) {
    // Without this, a restarted timer's old source would lose its entry in timers_ and keep firing
    // beside the new one.
    StopTimer(id);
    timers_[id] = g_timeout_add(intervalMs, OnTimer, GUINT_TO_POINTER(id));
}

void GtkBackend::StopTimer(ui::TimerId id) {
    auto found = timers_.find(id);
    // An unknown id is ignored, which StartTimer relies on for a timer's first start.
    if (found == timers_.end())
        return;
    g_source_remove(found->second);
    timers_.erase(found);
}

void GtkBackend::ShowMessageBox(const std::string& text, const std::string& caption,
                                ui::MessageKind kind) {
    // The text goes in through "%s", so a percent sign in it is shown and not read as a format.
    GtkWidget* dialog = gtk_message_dialog_new(ActiveWindow(), GTK_DIALOG_MODAL,
                                               kind == ui::MessageKind::Error ? GTK_MESSAGE_ERROR
                                                                              : GTK_MESSAGE_INFO,
                                               GTK_BUTTONS_OK, "%s", ToUtf8(text).c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), ToUtf8(caption).c_str());
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    // gtk_dialog_run spins a nested loop, in which an event may open a second box. messageBox_
    // names the innermost one: with B opened over A it goes from A to B, back to A, then to null.
    GtkWidget* outer = messageBox_;
    messageBox_ = dialog;
    gtk_dialog_run(GTK_DIALOG(dialog));
    messageBox_ = outer;
    gtk_widget_destroy(dialog);
}

void GtkBackend::CloseMessageBox() {
    // Only makes gtk_dialog_run return; ShowMessageBox then destroys the dialog itself. With
    // nested boxes this answers the innermost.
    if (messageBox_)
        gtk_dialog_response(GTK_DIALOG(messageBox_), GTK_RESPONSE_DELETE_EVENT);
}

void GtkBackend::BeginModal(ui::TForm& form) {
    // The modal form's own window may not exist yet; it is added later.
    auto* peer = static_cast<GtkPeer*>(form.GetPeer());
    for (GtkWindow* window : windows_)
        if (!peer || GTK_WIDGET(window) != peer->Widget())
            gtk_widget_set_sensitive(GTK_WIDGET(window), FALSE);
}

void GtkBackend::EndModal(ui::TForm& form) {
    for (GtkWindow* window : windows_)
        gtk_widget_set_sensitive(GTK_WIDGET(window), TRUE);
}

void GtkBackend::AddWindow(GtkWindow* window) {
    // The set holds plain pointers and no references, so a window must be taken out before it is
    // destroyed; FormPeer's destructor does this.
    windows_.insert(window);
}

void GtkBackend::RemoveWindow(GtkWindow* window) {
    windows_.erase(window);
}

void GtkBackend::RaiseStayOnTop() {
    for (GtkWindow* window : windows_) {
        // Null until the window is realized, and such a window has nothing to raise yet.
        GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
        if (native && gtk_widget_get_visible(GTK_WIDGET(window)) &&
            g_object_get_data(G_OBJECT(window), kStayOnTop))
            gdk_window_raise(native);
    }
}

void GtkBackend::SetAppCursor(ui::TCursor cursor) {
    appCursor_ = cursor;
    for (GtkWindow* window : windows_) {
        GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
        if (!native)
            continue;
        GdkCursor* gdkCursor = NewCursor(gdk_window_get_display(native), cursor);
        // A null cursor is allowed and makes the window use its parent's cursor. The window takes
        // its own reference, hence the release below.
        gdk_window_set_cursor(native, gdkCursor);
        if (gdkCursor)
            g_object_unref(gdkCursor);
    }
    // Sends the change to the display now, since a program that turns busy may not return to the
    // loop for a while.
    gdk_display_flush(gdk_display_get_default());
}

ui::TSize GtkBackend::ScreenSize() {
    GdkDisplay* display = gdk_display_get_default();
    // Not every display names a primary monitor, so the first one stands in, and a fixed size if
    // there is none at all. The geometry covers the whole monitor, including any area taken by
    // desktop panels.
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor)
        monitor = gdk_display_get_monitor(display, 0);
    if (!monitor)
        return {1024, 768};
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    return {area.width, area.height};
}

std::vector<ui::TRect> GtkBackend::WorkAreas() {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    std::vector<ui::TRect> areas;
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        GdkRectangle area;
        gdk_monitor_get_workarea(monitor, &area);
        const ui::TRect rect{area.x, area.y, area.x + area.width, area.y + area.height};
        areas.insert(monitor == primary ? areas.begin() : areas.end(), rect);
    }
    if (areas.empty())
        return ui::Backend::WorkAreas();
    return areas;
}

int GtkBackend::TextWidth(const ui::TFont& font, std::string_view text) {
    PangoLayout* layout = pango_layout_new(pango_);
    PangoFontDescription* description = NewFontDescription(font);
    pango_layout_set_font_description(layout, description);
    std::string utf8 = ToUtf8(text);
    // The length is passed in bytes of the converted text, not in characters. For text with line
    // breaks the measured width is that of the widest line.
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    pango_font_description_free(description);
    g_object_unref(layout);
    return width;
}

int GtkBackend::TextHeight(const ui::TFont& font) {
    PangoLayout* layout = pango_layout_new(pango_);
    PangoFontDescription* description = NewFontDescription(font);
    pango_layout_set_font_description(layout, description);
    // Two fixed letters yield the height of one line, which is taken to hold for whatever text is
    // later drawn in the font.
    pango_layout_set_text(layout, "Ag", 2);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    pango_font_description_free(description);
    g_object_unref(layout);
    return height;
}

ui::TRect GtkBackend::FrameInsets(const ui::TForm&) {
    // The window manager draws the frame outside the size GTK is given, so
    // the form's size is its client size.
    return {0, 0, 0, 0};
}

void GtkBackend::TitleChanged(const std::string& title) {
    // GLib takes the application's name once; windows show their own captions.
    static bool named = false;
    // GLib warns when the name is set a second time. An empty title does not use up the single
    // chance, so the first title with text wins.
    if (named || title.empty())
        return;
    named = true;
    g_set_application_name(ToUtf8(title).c_str());
}

} // namespace gtk

namespace ui {

std::unique_ptr<Backend> CreateNativeBackend() {
    return std::make_unique<gtk::GtkBackend>();
}

} // namespace ui
