#include "platform/gtk/GtkBrowser.h"

#include "platform/gtk/FolderScheme.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/GtkStyle.h"
#include "platform/gtk/KeyStroke.h"
#include "platform/gtk/PageScheme.h"
#include "sys/WideText.h"

#include <cstdio>

namespace gtk {

std::string WideToUtf8(const std::wstring& text) {
    std::string result;
    for (wchar_t c : text) {
        char buffer[8];
        int n = g_unichar_to_utf8(static_cast<gunichar>(c), buffer);
        result.append(buffer, n);
    }
    return result;
}

std::wstring Utf8ToWide(const char* text) {
    std::wstring result;
    if (!text)
        return result;
    for (const char* p = text; *p; p = g_utf8_next_char(p))
        result += static_cast<wchar_t>(g_utf8_get_char(p));
    return result;
}

std::string AddressToUri(const std::wstring& address) {
    if (address.empty() || address[0] != L'/')
        return FolderAddressOf(WideToUtf8(address));
    // The path's bytes, exactly as the file system has them.
    return FolderFileUri(sys::WideToAnsi(address));
}

GtkBrowser::GtkBrowser(GtkWidget* parentContainer)
    : GtkBrowser(static_cast<const ui::TControl*>(nullptr)) {
    PutChild(parentContainer, overlay_, 0, 0);
}

GtkBrowser::GtkBrowser(const ui::TControl& control) : GtkBrowser(&control) {
    if (GtkWidget* parent = ParentContainer(control))
        PutChild(parent, overlay_, 0, 0);
}

GtkBrowser::GtkBrowser(const ui::TControl* control) : control_(control) {
    WebKitWebContext* context = webkit_web_context_get_default();
    RegisterPageScheme(context);
    RegisterFolderScheme(context);

    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    WebKitSettings* settings = webkit_web_view_get_settings(view_);
    webkit_settings_set_user_agent_with_application_details(settings, "eBook", nullptr);
    // The page schemes are local, as the files on disk are, so that no outside
    // page loads from them; each local page would then be an origin of its
    // own. The pages of one book are one site: they read each other's files.
    webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);

    // The find bar, over the top right corner of the page, is made when first
    // asked for: its pictures and fields are not needed to show the page.
    overlay_ = gtk_overlay_new();
    g_object_ref_sink(overlay_);
    gtk_container_add(GTK_CONTAINER(overlay_), GTK_WIDGET(view_));

    g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view_, "context-menu", G_CALLBACK(OnContextMenu), this);
    g_signal_connect(view_, "key-press-event", G_CALLBACK(OnKeyPress), this);
    // Releases pass the same filter, as on Windows, so a page never sees the
    // release of a key whose press it did not get.
    g_signal_connect(view_, "key-release-event", G_CALLBACK(OnKeyPress), this);
    // The wheel with Ctrl is the window's (the reader zooms); before the view scrolls.
    g_signal_connect(view_, "scroll-event", G_CALLBACK(OnScroll), this);
    g_signal_connect(webkit_web_view_get_back_forward_list(view_), "changed",
                     G_CALLBACK(OnHistoryChanged), this);

    gtk_widget_show(GTK_WIDGET(view_));
    gtk_widget_show(overlay_);
}

GtkBrowser::~GtkBrowser() {
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_back_forward_list(view_), this);
    g_signal_handlers_disconnect_by_data(view_, this);
    if (findText_)
        g_signal_handlers_disconnect_by_data(findText_, this);
    webkit_web_view_stop_loading(view_);
    gtk_widget_destroy(overlay_);
    g_object_unref(overlay_);
}

void GtkBrowser::Load(const std::wstring& address) {
    webkit_web_view_load_uri(view_, AddressToUri(address).c_str());
}

void GtkBrowser::Navigate(const std::wstring& address) {
    Load(address);
}

void GtkBrowser::Navigate2(const std::wstring& address) {
    Load(address);
}

void GtkBrowser::GoBack() {
    webkit_web_view_go_back(view_);
}

void GtkBrowser::GoForward() {
    webkit_web_view_go_forward(view_);
}

void GtkBrowser::Refresh() {
    webkit_web_view_reload(view_);
}

void GtkBrowser::Stop() {
    webkit_web_view_stop_loading(view_);
}

std::wstring GtkBrowser::LocationURL() {
    const char* uri = webkit_web_view_get_uri(view_);
    return uri ? Utf8ToWide(FileAddressOf(uri).c_str()) : std::wstring();
}

void GtkBrowser::FocusDocument() {
    if (webkit_web_view_get_uri(view_))
        gtk_widget_grab_focus(GTK_WIDGET(view_));
}

void GtkBrowser::PrintPage() {
    WebKitPrintOperation* operation = webkit_print_operation_new(view_);
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view_));
    webkit_print_operation_run_dialog(operation, GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr);
    g_object_unref(operation);
}

void GtkBrowser::MakeFindBar() {
    findBar_ = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    gtk_style_context_add_class(gtk_widget_get_style_context(findBar_), "background");
    gtk_container_set_border_width(GTK_CONTAINER(findBar_), 4);
    findText_ = gtk_search_entry_new();
    GtkWidget* previous = gtk_button_new_from_icon_name("go-up-symbolic", GTK_ICON_SIZE_BUTTON);
    GtkWidget* next = gtk_button_new_from_icon_name("go-down-symbolic", GTK_ICON_SIZE_BUTTON);
    gtk_widget_set_tooltip_text(previous, "Find previous");
    gtk_widget_set_tooltip_text(next, "Find next");
    matchCase_ = gtk_check_button_new_with_label("Match case");
    GtkWidget* close = gtk_button_new_from_icon_name("window-close-symbolic", GTK_ICON_SIZE_BUTTON);
    gtk_button_set_relief(GTK_BUTTON(close), GTK_RELIEF_NONE);
    for (GtkWidget* part : {findText_, previous, next, matchCase_, close})
        gtk_box_pack_start(GTK_BOX(findBar_), part, FALSE, FALSE, 0);
    gtk_widget_set_halign(findBar_, GTK_ALIGN_END);
    gtk_widget_set_valign(findBar_, GTK_ALIGN_START);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay_), findBar_);
    gtk_widget_show_all(findBar_);
    gtk_widget_set_no_show_all(findBar_, TRUE);
    gtk_widget_hide(findBar_);

    g_signal_connect(findText_, "activate", G_CALLBACK(OnFindNext), this);
    g_signal_connect(findText_, "search-changed", G_CALLBACK(OnFindNext), this);
    g_signal_connect(findText_, "key-press-event", G_CALLBACK(OnFindKey), this);
    g_signal_connect(next, "clicked", G_CALLBACK(OnFindNext), this);
    g_signal_connect(previous, "clicked", G_CALLBACK(OnFindPrevious), this);
    g_signal_connect(matchCase_, "toggled", G_CALLBACK(OnFindNext), this);
    g_signal_connect(close, "clicked", G_CALLBACK(OnFindClose), this);
}

void GtkBrowser::ShowFindDialog() {
    if (!findBar_)
        MakeFindBar();
    gtk_widget_show(findBar_);
    gtk_widget_grab_focus(findText_);
}

void GtkBrowser::FindOnPage(const std::wstring& text) {
    const std::string utf8 = WideToUtf8(text);
    if (utf8.empty())
        return;
    // WebKit's find scrolls to the first occurrence and selects it.
    webkit_find_controller_search(
        webkit_web_view_get_find_controller(view_), utf8.c_str(),
        WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND, G_MAXUINT);
}

void GtkBrowser::Find(bool backwards) {
    const char* text = gtk_entry_get_text(GTK_ENTRY(findText_));
    WebKitFindController* finder = webkit_web_view_get_find_controller(view_);
    if (!text || !*text) {
        webkit_find_controller_search_finish(finder);
        return;
    }
    guint32 options = WEBKIT_FIND_OPTIONS_WRAP_AROUND;
    if (!gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(matchCase_)))
        options |= WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE;
    if (backwards)
        options |= WEBKIT_FIND_OPTIONS_BACKWARDS;
    const char* current = webkit_find_controller_get_search_text(finder);
    if (current && g_strcmp0(current, text) == 0 &&
        webkit_find_controller_get_options(finder) == options) {
        if (backwards)
            webkit_find_controller_search_previous(finder);
        else
            webkit_find_controller_search_next(finder);
    } else {
        webkit_find_controller_search(finder, text, options, G_MAXUINT);
    }
}

// The view keeps its zoom level from page to page.
void GtkBrowser::SetZoom(int percent) {
    webkit_web_view_set_zoom_level(view_, percent / 100.0);
}

void GtkBrowser::SetBounds(int left, int top, int width, int height) {
    if (GtkWidget* parent = gtk_widget_get_parent(overlay_))
        MoveChild(parent, overlay_, left, top);
    else if (GtkWidget* container = control_ ? ParentContainer(*control_) : nullptr)
        PutChild(container, overlay_, left, top); // made before its window
    gtk_widget_set_size_request(overlay_, std::max(0, width), std::max(0, height));
}

void GtkBrowser::FireHistoryState() {
    int forward = webkit_web_view_can_go_forward(view_) ? 1 : 0;
    int back = webkit_web_view_can_go_back(view_) ? 1 : 0;
    if (forward != canForward_) {
        canForward_ = forward;
        FireCommandStateChange(1, forward ? -1 : 0);
    }
    if (back != canBack_) {
        canBack_ = back;
        FireCommandStateChange(2, back ? -1 : 0);
    }
}

void GtkBrowser::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<GtkBrowser*>(data);
    Guarded([&] {
        if (event == WEBKIT_LOAD_COMMITTED)
            self->FireHistoryState();
        else if (event == WEBKIT_LOAD_FINISHED) {
            // The benchmark of the first page waits for this line.
            if (g_getenv("KELVRA_BENCH_PAGE_SHOWN")) {
                std::printf("page shown %s\n", webkit_web_view_get_uri(view));
                std::fflush(stdout);
            }
            self->FireDocumentComplete(view, self->LocationURL());
        }
    });
}

void GtkBrowser::OnHistoryChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer,
                                  gpointer data) {
    Guarded([&] { static_cast<GtkBrowser*>(data)->FireHistoryState(); });
}

gboolean GtkBrowser::OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent* event,
                                   WebKitHitTestResult*, gpointer data) {
    auto* self = static_cast<GtkBrowser*>(data);
    ContextMenuPoint point;
    gdouble x = 0, y = 0;
    if (event && gdk_event_get_coords(event, &x, &y))
        point = {static_cast<int>(x), static_cast<int>(y)};
    BrowserAnswer answer = kBrowserDefault;
    Guarded([&] { answer = self->FireShowContextMenu(0, &point, nullptr, nullptr); });
    return answer == kBrowserHandled ? TRUE : FALSE;
}

gboolean GtkBrowser::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* self = static_cast<GtkBrowser*>(data);
    // F3 and Shift+F3 step through the occurrences the last find marked.
    if (event->keyval == GDK_KEY_F3) {
        WebKitFindController* finder = webkit_web_view_get_find_controller(self->view_);
        const char* text = webkit_find_controller_get_search_text(finder);
        if (text && *text) {
            if (event->state & GDK_SHIFT_MASK)
                webkit_find_controller_search_previous(finder);
            else
                webkit_find_controller_search_next(finder);
            return TRUE;
        }
    }
    BrowserAnswer answer = kBrowserDefault;
    Guarded([&] { answer = self->FireTranslateAccelerator(event, nullptr, 0); });
    return answer == kBrowserHandled ? TRUE : FALSE;
}

gboolean GtkBrowser::OnScroll(GtkWidget* widget, GdkEventScroll* event, gpointer) {
    if (!(event->state & GDK_CONTROL_MASK))
        return FALSE;
    ui::TForm* form = FormOfWidget(widget);
    bool handled = false;
    if (form)
        Guarded([&] { handled = form->UserShortcut(WheelStrokeOf(*event)); });
    return handled ? TRUE : FALSE;
}

gboolean GtkBrowser::OnFindKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    if (event->keyval != GDK_KEY_Escape)
        return FALSE;
    OnFindClose(nullptr, data);
    return TRUE;
}

void GtkBrowser::OnFindNext(GtkWidget*, gpointer data) {
    static_cast<GtkBrowser*>(data)->Find(false);
}

void GtkBrowser::OnFindPrevious(GtkWidget*, gpointer data) {
    static_cast<GtkBrowser*>(data)->Find(true);
}

void GtkBrowser::OnFindClose(GtkWidget*, gpointer data) {
    auto* self = static_cast<GtkBrowser*>(data);
    webkit_find_controller_search_finish(webkit_web_view_get_find_controller(self->view_));
    gtk_widget_hide(self->findBar_);
    gtk_widget_grab_focus(GTK_WIDGET(self->view_));
}

} // namespace gtk
