/*
 * Receives the web browser control's events as a COM dispatch object and hands them to the
 * Win32Browser given at construction. The control calls Invoke, which runs Dispatch inside
 * ui::RunAtBoundary; Dispatch picks the event by its id and unpacks the arguments with the helpers
 * above it. Completed top-level navigations also update TopPageAddress, which the page protocol
 * reads. The object lives by its reference count and deletes itself at the last Release.
 */
#include "platform/win32/browser/BrowserEvents.h"

#include "platform/win32/browser/Win32Browser.h"
#include "platform/win32/protocol/Requester.h"
#include "ui/Boundary.h"

#include <exdisp.h>
#include <exdispid.h>

namespace win32 {

namespace {

LONG gLiveSinks = 0;

// Arguments arrive last first; a by-reference one is followed to its value.
const VARIANT* Argument(const DISPPARAMS* parameters, UINT position) {
    if (!parameters || position >= parameters->cArgs)
        return nullptr;
    // With two arguments, position 0 reads rgvarg[1] and position 1 reads rgvarg[0].
    const VARIANT* value = &parameters->rgvarg[parameters->cArgs - 1 - position];
    while (value && value->vt == (VT_VARIANT | VT_BYREF))
        value = value->pvarVal;
    return value;
}

// A missing or unconvertible value counts as 0. The converted integer owns no memory, so nothing
// needs clearing.
LONG IntegerOf(const VARIANT* value) {
    VARIANT converted;
    VariantInit(&converted);
    if (!value || FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(value), 0, VT_I4)))
        return 0;
    return converted.lVal;
}

std::wstring TextOf(const VARIANT* value) {
    VARIANT converted;
    VariantInit(&converted);
    if (!value || FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(value), 0, VT_BSTR)))
        return std::wstring();
    // A null BSTR is a valid empty string. The length comes from SysStringLen, so embedded nulls
    // survive.
    std::wstring text(converted.bstrVal ? converted.bstrVal : L"",
                      converted.bstrVal ? SysStringLen(converted.bstrVal) : 0);
    VariantClear(&converted);
    return text;
}

// Whether the frame an event names is the control itself, its top frame.
bool IsTopFrame(const VARIANT* frame, IWebBrowser2* control) {
    if (!frame || frame->vt != VT_DISPATCH || !frame->pdispVal || !control)
        return false;
    // COM promises one stable pointer per object only for IUnknown, so other interface pointers of
    // the same control may differ and can't be compared directly.
    IUnknown* frameIdentity = nullptr;
    IUnknown* controlIdentity = nullptr;
    frame->pdispVal->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&frameIdentity));
    control->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&controlIdentity));
    // The null test keeps two failed queries from passing as a match.
    const bool same = frameIdentity && frameIdentity == controlIdentity;
    if (frameIdentity)
        frameIdentity->Release();
    if (controlIdentity)
        controlIdentity->Release();
    return same;
}

} // namespace

BrowserEvents::BrowserEvents(Win32Browser& browser) : browser_(&browser) {
    InterlockedIncrement(&gLiveSinks);
}

BrowserEvents::~BrowserEvents() {
    InterlockedDecrement(&gLiveSinks);
}

long BrowserEvents::LiveObjects() {
    return gLiveSinks;
}

STDMETHODIMP BrowserEvents::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) BrowserEvents::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refCount_));
}

STDMETHODIMP_(ULONG) BrowserEvents::Release() {
    // The count is kept in a local because refCount_ is gone after the delete.
    const LONG count = InterlockedDecrement(&refCount_);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

STDMETHODIMP BrowserEvents::GetTypeInfoCount(UINT* count) {
    if (count)
        *count = 0;
    return S_OK;
}

STDMETHODIMP BrowserEvents::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP BrowserEvents::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

void BrowserEvents::Dispatch(DISPID id, DISPPARAMS* parameters) {
    switch (id) {
    case DISPID_COMMANDSTATECHANGE: // (Command, Enable)
        // Enable is a VARIANT_BOOL: true converts to -1 and still fits the 16 bits.
        browser_->FireCommandStateChange(
            static_cast<int>(IntegerOf(Argument(parameters, 0))),
            static_cast<std::int16_t>(IntegerOf(Argument(parameters, 1))));
        break;
    case DISPID_NAVIGATECOMPLETE2: // (pDisp, URL)
        // The page protocol serves a request that names no page only while
        // the page on top is the book's own.
        if (IsTopFrame(Argument(parameters, 0), browser_->Control())) {
            // A URL that is not a string, or is null, clears the address instead of leaving the
            // previous page's. Navigations in inner frames don't touch it.
            const VARIANT* url = Argument(parameters, 1);
            TopPageAddress = url && url->vt == VT_BSTR && url->bstrVal ? url->bstrVal : L"";
        }
        break;
    case DISPID_DOCUMENTCOMPLETE: { // (pDisp, URL)
        const VARIANT* document = Argument(parameters, 0);
        browser_->DocumentLoaded();
        // Runs for inner frames as well as the top one. The document pointer is borrowed from the
        // event's arguments, with no reference added here.
        browser_->FireDocumentComplete(document && document->vt == VT_DISPATCH ? document->pdispVal
                                                                               : nullptr,
                                       TextOf(Argument(parameters, 1)));
        break;
    }
    default:
        break;
    }
}

STDMETHODIMP BrowserEvents::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*,
                                   EXCEPINFO*, UINT*) {
    // Without a browser, events are accepted and dropped.
    if (!browser_)
        return S_OK;
    ui::RunAtBoundary([&] { Dispatch(id, parameters); });
    return S_OK;
}

} // namespace win32
