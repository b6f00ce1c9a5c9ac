#pragma once
// Who asks the page protocol handler for an address, and whether it is
// served. urlmon names no initiator, but the browser's own negotiation hands
// the http request's headers (Referer, and Origin for cross-origin reads) to
// whoever serves it. The handler answers every http request of the process,
// so an outside page that a book links to, shown in the same window, asks it
// too: over https (no Referer from https to http) or with no-referrer it
// names nobody, and then the page on top of the window decides.
#include <urlmon.h>

#include <string>

namespace win32 {

// The address of the page on top of the window, as the browser last reported
// it (its top frame's navigation completed); "" before the first page.
extern std::wstring TopPageAddress;

// What a request tells of the page that asks.
struct RequestFacts {
    bool navigatesWindow = false; // a navigation of the window or a frame
    std::string origin;           // its Origin (or XDR origin), "" for none
    std::string referer;          // its Referer, "" for none
    std::wstring topPage;         // TopPageAddress when it was asked
};

RequestFacts RequestFactsOf(IInternetBindInfo* bindInfo, LPCWSTR url);

// Whether the book answers: a navigation (typed by the reader, a link, a
// frame: the window shows the page, no page reads it); else a request whose
// Origin, or else whose Referer, is one of the book's own pages; else, for a
// request that names nobody, only while the page on top is the book's own
// (or none is there yet).
bool ServesRequest(const RequestFacts& request);

} // namespace win32
