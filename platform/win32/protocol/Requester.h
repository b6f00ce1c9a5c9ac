#pragma once
// Who asks the page protocol handler for an address: urlmon names no
// initiator, but the browser's own negotiation hands the http request's
// headers (Referer, and Origin for cross-origin reads) to whoever serves it.
#include <urlmon.h>

#include <string>

namespace win32 {

// The origin of the page that asks, for FromOwnPages: its Origin, or the
// scheme and host of its Referer; "" for a request no page makes (the
// reader's navigation of its window) and for a navigation of the window.
std::string RequesterOrigin(IInternetBindInfo* bindInfo, LPCWSTR url);

} // namespace win32
