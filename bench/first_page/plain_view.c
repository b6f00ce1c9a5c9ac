/* The bound of the reader's first page: a plain WebKitGTK view in a window of
 * the reader's size that serves one page from memory under a custom scheme,
 * as the reader's page scheme does, and prints "page shown" and its address when it has loaded.
 *   plain_view PAGE_FILE
 * The page's bytes are read before the window is made. */
#include <stdio.h>
#include <stdlib.h>
#include <webkit2/webkit2.h>

static gchar* page;
static gsize pageSize;

static void OnRequest(WebKitURISchemeRequest* request, gpointer data) {
    (void)data;
    GInputStream* stream = g_memory_input_stream_new_from_data(page, (gssize)pageSize, NULL);
    webkit_uri_scheme_request_finish(request, stream, (gint64)pageSize, "text/html");
    g_object_unref(stream);
}

static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    (void)data;
    if (event == WEBKIT_LOAD_FINISHED) {
        printf("page shown %s\n", webkit_web_view_get_uri(view));
        fflush(stdout);
    }
}

int main(int argc, char** argv) {
    if (argc != 2 || !g_file_get_contents(argv[1], &page, &pageSize, NULL)) {
        fprintf(stderr, "usage: plain_view PAGE_FILE\n");
        return 2;
    }
    gtk_init(&argc, &argv);
    WebKitWebContext* context = webkit_web_context_get_default();
    webkit_web_context_register_uri_scheme(context, "plain", OnRequest, NULL, NULL);
    /* The reader registers its page scheme so too. */
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, "plain");
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "plain");
    webkit_security_manager_register_uri_scheme_as_local(security, "plain");
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 725, 488);
    GtkWidget* view = webkit_web_view_new_with_context(context);
    g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), NULL);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_container_add(GTK_CONTAINER(window), view);
    /* Asked for before the window shows, as the reader does: that is the
     * quicker order. */
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "plain://book/INDEX.HTM");
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
