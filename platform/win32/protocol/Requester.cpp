/*
 * Gathers what a request tells of the page that asks, then judges from that record whether it is
 * answered. RequestFactsOf fills a RequestFacts from urlmon's bind interfaces and a copy of
 * TopPageAddress, which the code here only reads. ServesRequest works on the record alone, so it
 * needs no live binding and a later change of the top page does not alter its answer.
 */
#include "platform/win32/protocol/Requester.h"

#include "book/PageAddress.h"
#include "sys/WideText.h"

namespace win32 {

namespace {

// The request headers the browser adds through its IHttpNegotiate, as the
// system's http handler would ask for them.
std::string BrowserHeaders(IInternetBindInfo* bindInfo, LPCWSTR url) {
    IServiceProvider* services = nullptr;
    if (FAILED(
            bindInfo->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&services))) ||
        !services)
        return std::string();
    IHttpNegotiate* negotiate = nullptr;
    std::string headers;
    if (SUCCEEDED(services->QueryService(IID_IHttpNegotiate, IID_IHttpNegotiate,
                                         reinterpret_cast<void**>(&negotiate))) &&
        negotiate) {
        LPWSTR added = nullptr;
        if (SUCCEEDED(negotiate->BeginningTransaction(url, L"", 0, &added)) && added)
            headers = sys::WideToAnsi(added);
        // Freed even after a failed call: CoTaskMemFree accepts null.
        CoTaskMemFree(added);
        negotiate->Release();
    }
    services->Release();
    return headers;
}

std::string BindString(IInternetBindInfo* bindInfo, ULONG kind) {
    LPOLESTR value = nullptr;
    ULONG fetched = 0;
    std::string text;
    if (SUCCEEDED(bindInfo->GetBindString(kind, &value, 1, &fetched)) && fetched == 1 && value)
        text = sys::WideToAnsi(value);
    CoTaskMemFree(value);
    return text;
}

bool NavigatesTheWindow(IInternetBindInfo* bindInfo) {
    DWORD flags = 0;
    BINDINFO info{};
    // urlmon needs the structure's size set before the call.
    info.cbSize = sizeof(info);
    if (FAILED(bindInfo->GetBindInfo(&flags, &info)))
        return false;
    const bool navigates = (info.dwOptions & BINDINFO_OPTIONS_SHDOCVW_NAVIGATE) != 0;
    // Frees what GetBindInfo attached to the structure, so the flag is copied out first.
    ReleaseBindInfo(&info);
    return navigates;
}

} // namespace

std::wstring TopPageAddress;

RequestFacts RequestFactsOf(IInternetBindInfo* bindInfo, LPCWSTR url) {
    RequestFacts request;
    // Set before the early returns, so even a request without bind information carries it.
    request.topPage = TopPageAddress;
    if (!bindInfo)
        return request;
    request.navigatesWindow = NavigatesTheWindow(bindInfo);
    if (request.navigatesWindow)
        return request;
    request.origin = BindString(bindInfo, BINDSTRING_XDR_ORIGIN);
    const std::string headers = BrowserHeaders(bindInfo, url);
    if (request.origin.empty())
        request.origin = HeaderValue(headers, "Origin");
    request.referer = HeaderValue(headers, "Referer");
    return request;
}

// The first non-empty fact decides alone: a foreign Origin is refused even when the Referer is the
// book's own.
bool ServesRequest(const RequestFacts& request) {
    if (request.navigatesWindow)
        return true;
    if (!request.origin.empty())
        return FromOwnPages(request.origin, "http");
    if (!request.referer.empty())
        return FromOwnPages(OriginOfAddress(request.referer), "http");
    return request.topPage.empty() ||
           FromOwnPages(OriginOfAddress(sys::WideToAnsi(request.topPage)), "http");
}

} // namespace win32
