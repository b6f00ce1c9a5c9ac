#include "platform/gtk/FolderScheme.h"

#include "book/PageAddress.h"
#include "delivery/PageProtocol.h"
#include "platform/gtk/PageScheme.h"
#include "platform/posix/FileIgnoringCase.h"
#include "sys/Files.h"
#include "sys/Text.h"
#include "sys/WideText.h"

namespace gtk {

namespace {

std::string Prefix() {
    return std::string(kFolderScheme) + "://" + std::string(PageHost);
}

// The extraction folder with its trailing "/", or empty outside folder mode.
std::string ExtractionFolder() {
    std::string folder = sys::WideToAnsi(PageBase);
    // The closing "/" makes ServeFile's prefix test end at a folder boundary: "/tmp/b/" does not
    // match "/tmp/bc/x.htm".
    if (folder.empty() || folder.front() != '/' || folder.back() != '/')
        return std::string();
    return folder;
}

void ServeFile(WebKitURISchemeRequest* request, gpointer) {
    if (!FromOwnPages(request, kFolderScheme))
        return;
    const std::optional<std::string> path =
        FolderFilePath(webkit_uri_scheme_request_get_uri(request));
    const std::string folder = ExtractionFolder();
    std::optional<std::string> file;
    if (path && !folder.empty() && path->compare(0, folder.size(), folder) == 0)
        file = sys::FindFileIgnoringCase(folder, path->substr(folder.size()));
    std::string bytes;
    // Tells an empty file, which is served with zero bytes, from a failed read. A refused address,
    // a path outside the folder and a missing file leave it false too, and all get the same
    // not-found error.
    bool read = false;
    if (file) {
        try {
            bytes = sys::ReadWholeFile(*file);
            read = true;
        } catch (const std::exception&) {
        }
    }
    if (!read) {
        GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "No such file: %s",
                                    path ? path->c_str() : "");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    // g_bytes_new copies the content, so the stream stays valid after this function's string is
    // gone.
    GBytes* data = g_bytes_new(bytes.data(), bytes.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(data);
    g_bytes_unref(data);
    webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(bytes.size()),
                                     MimeTypeFor(*file).c_str());
    g_object_unref(stream);
}

bool KeptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

} // namespace

std::string FolderFileUri(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = Prefix();
    // Unsigned, so that bytes from 0x80 up give a table index of 0 to 15: 0xC3 becomes "%C3".
    for (unsigned char c : path) {
        if (KeptAsIs(c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

std::optional<std::string> FolderFilePath(std::string_view uri) {
    // The comparison lowers only the address, so the prefix itself must be in small letters to
    // match.
    const std::string prefix = Prefix();
    if (uri.size() <= prefix.size() || LowerCaseAscii(uri.substr(0, prefix.size())) != prefix ||
        uri[prefix.size()] != '/')
        return std::nullopt;
    std::string_view path = uri.substr(prefix.size());
    // Cut before decoding, so an encoded "#" stays in the name: "/a%23b.htm#top" gives "/a#b.htm".
    path = path.substr(0, path.find_first_of("?#"));
    std::string decoded = PercentDecoded(path);
    // No file name holds a control byte, and a NUL would end the path early.
    if (HoldsControlByte(decoded))
        return std::nullopt;
    return decoded;
}

// Swaps only the prefix; escapes, query and fragment stay as written, and a foreign address comes
// back unchanged.
std::string FileAddressOf(std::string_view uri) {
    const std::string prefix = Prefix();
    if (uri.size() <= prefix.size() || LowerCaseAscii(uri.substr(0, prefix.size())) != prefix ||
        uri[prefix.size()] != '/')
        return std::string(uri);
    return "file://" + std::string(uri.substr(prefix.size()));
}

std::string FolderAddressOf(std::string_view address) {
    constexpr std::string_view kFile = "file://";
    if (LowerCaseAscii(address.substr(0, kFile.size())) != kFile)
        return std::string(address);
    std::string_view rest = address.substr(kFile.size());
    const std::size_t slash = rest.find('/'); // past an authority ("localhost")
    if (slash == std::string_view::npos)
        return std::string(address);
    rest = rest.substr(slash);
    const std::size_t tail = rest.find_first_of("?#");
    const std::string_view suffix = tail == std::string_view::npos ? "" : rest.substr(tail);
    return FolderFileUri(PercentDecoded(rest.substr(0, tail))) + std::string(suffix);
}

void RegisterFolderScheme(WebKitWebContext* context) {
    static WebKitWebContext* registered = nullptr;
    // A repeated call with the same context must stop here, as WebKit takes a scheme only once per
    // context.
    if (registered == context)
        return;
    registered = context;
    const std::string scheme(kFolderScheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), ServeFile, nullptr, nullptr);
    // The pages of one eBook use each other's files like pages of one site.
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
    // Only the book's own pages read it: an outside page a book links to
    // (http, https, data) may neither load nor link anything of the book, as
    // a web page may not with the files on the disk.
    webkit_security_manager_register_uri_scheme_as_local(security, scheme.c_str());
}

} // namespace gtk
