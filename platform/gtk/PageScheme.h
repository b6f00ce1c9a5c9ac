#pragma once
// Protocol mode on Linux: WebKitGTK cannot take over "http", so pages are
// served under a scheme of their own, registered on the web context, by the
// same address rule and ReadEntry as on Windows.
#include <webkit2/webkit2.h>

#include <string>
#include <string_view>

namespace gtk {

// The scheme of page addresses: PageBase is PageBaseFor(kPageScheme).
inline constexpr std::string_view kPageScheme = "kelvra";

// Registers the page scheme on the context once; requests are answered from
// the archive image while ProtocolMode is 1, with an empty document before.
void RegisterPageScheme(WebKitWebContext* context);

// Whether the request comes from the book's own pages (FromOwnPages of its
// Origin header under `scheme`): outside pages get nothing of the book.
bool FromOwnPages(WebKitURISchemeRequest* request, std::string_view scheme);

// The MIME type for an entry name, from its extension.
std::string MimeTypeFor(std::string_view entryName);

} // namespace gtk
