#include "platform/gtk/PageScheme.h"

#include "archive/BookImage.h"
#include "book/PageAddress.h"
#include "book/RenamedPages.h"
#include "delivery/PageProtocol.h"
#include "sys/Text.h"

namespace gtk {

namespace {

// The bytes an address asks for. A missing entry, an address outside the
// page base and an entry that does not inflate all give an empty document.
std::string PageBytes(const std::string& address, std::string& name) {
    if (ProtocolMode != 1)
        return std::string();
    std::optional<std::string> entry = PageEntryName(address, kPageScheme);
    if (!entry)
        return std::string();
    try {
        const std::optional<std::string> served = book::ServedBookEntry(*entry);
        if (!served)
            return std::string();
        name = *served;
        return ReadEntry(name);
    } catch (const std::exception&) {
        return std::string();
    }
}

void ServePage(WebKitURISchemeRequest* request, gpointer) {
    if (!FromOwnPages(request, kPageScheme))
        return;
    std::string address = webkit_uri_scheme_request_get_uri(request);
    std::string name;
    std::string bytes = PageBytes(address, name);
    GBytes* data = g_bytes_new(bytes.data(), bytes.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(data);
    g_bytes_unref(data);
    webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(bytes.size()),
                                     MimeTypeFor(name).c_str());
    g_object_unref(stream);
}

} // namespace

bool FromOwnPages(WebKitURISchemeRequest* request, std::string_view scheme) {
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    const char* origin = headers ? soup_message_headers_get_one(headers, "Origin") : nullptr;
    if (::FromOwnPages(origin ? origin : "", scheme))
        return true;
    GError* error =
        g_error_new(G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, "Not for pages outside the eBook");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return false;
}

std::string MimeTypeFor(std::string_view entryName) {
    static const std::pair<std::string_view, std::string_view> kTypes[] = {
        {"htm", "text/html"},
        {"html", "text/html"},
        {"css", "text/css"},
        {"js", "text/javascript"},
        {"txt", "text/plain"},
        {"gif", "image/gif"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"png", "image/png"},
        {"bmp", "image/bmp"},
        {"svg", "image/svg+xml"},
        {"ico", "image/x-icon"},
        {"xml", "text/xml"},
        {"pdf", "application/pdf"},
        {"swf", "application/x-shockwave-flash"},
        {"mp3", "audio/mpeg"},
        {"wav", "audio/wav"},
        {"mid", "audio/midi"},
    };
    // Without a "?" the position is npos, and substr then keeps the whole name.
    std::size_t query = entryName.find('?');
    std::string_view path = entryName.substr(0, query);
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "a.b/page" has its dot at 1 and its slash
    // at 3, so it has no extension and counts as a page. "img/Logo.PNG?x=1" is cut to
    // "img/Logo.PNG" and gives "png", so image/png.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return "text/html";
    std::string extension = LowerCaseAscii(std::string(path.substr(dot + 1)));
    for (const auto& [known, type] : kTypes)
        if (extension == known)
            return std::string(type);
    return "application/octet-stream";
}

void RegisterPageScheme(WebKitWebContext* context) {
    static WebKitWebContext* registered = nullptr;
    if (registered == context)
        return;
    registered = context;
    webkit_web_context_register_uri_scheme(context, std::string(kPageScheme).c_str(), ServePage,
                                           nullptr, nullptr);
    // Pages of the eBook may use each other's resources like pages of one site.
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security,
                                                          std::string(kPageScheme).c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security,
                                                                std::string(kPageScheme).c_str());
    // Only the book's own pages read it: an outside page a book links to
    // (http, https, data) may neither load nor link anything of the book, as
    // a web page may not with the files on the disk.
    webkit_security_manager_register_uri_scheme_as_local(security,
                                                         std::string(kPageScheme).c_str());
}

} // namespace gtk
