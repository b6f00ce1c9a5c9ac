/*
 * Hosts the system WebBrowser control in a parent window. The constructor creates the control,
 * gives it a BrowserSite as container, activates it in place and connects a BrowserEvents sink;
 * ReleaseAll undoes this and also serves a construction that failed halfway. Page commands go
 * through webBrowser_, or through the document's command target for printing and the find dialog.
 * The message loop passes keys in through TranslateBrowserMessage, which asks the browsers listed
 * in gBrowsers. A subclass on the top-level window gives the browser's dialogs the program's icon
 * and title.
 */
#include "platform/win32/browser/Win32Browser.h"

#include "platform/win32/ui/Dpi.h"

#include "platform/win32/browser/BrowserEvents.h"
#include "platform/win32/browser/BrowserSite.h"
#include "platform/win32/browser/DialogCaption.h"
#include "platform/win32/browser/DocumentMode.h"
#include "platform/win32/browser/PageFind.h"
#include "platform/win32/browser/UserAgent.h"
#include "sys/Exception.h"
#include "ui/Boundary.h"

#include <commctrl.h>
#include <mshtml.h>
#include <wininet.h>

#include <algorithm>
#include <vector>

namespace win32 {

namespace {

// The browsers of this thread, for the message loop.
std::vector<Win32Browser*> gBrowsers;

// {ED016940-BD5B-11CF-BA4E-00C04FD70816}: the browser's own command group;
// its command 1 opens the find dialog.
const GUID kBrowserCommandGroup = {
    0xED016940, 0xBD5B, 0x11CF, {0xBA, 0x4E, 0x00, 0xC0, 0x4F, 0xD7, 0x08, 0x16}};
const DWORD kFindCommand = 1;

const char kPrintHeader[] = "<HTML></HTML>\r\n";

// Setting the pointer to null makes a second call harmless, which ReleaseAll relies on when
// members were never filled.
template <typename T> void ReleaseAndClear(T*& reference) {
    if (reference) {
        reference->Release();
        reference = nullptr;
    }
}

// Watches the top-level window losing activation to one of the browser's
// standard dialogs.
LRESULT CALLBACK TopLevelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR browser) {
    // On deactivation lParam names the window that becomes active; it can be null, and then there
    // is no dialog to look at.
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && lParam)
        ui::RunAtBoundary([&] {
            reinterpret_cast<Win32Browser*>(browser)->OnTopLevelDeactivated(
                reinterpret_cast<HWND>(lParam));
        });
    // The message is passed on in any case, so the window and other subclasses still see it.
    return DefSubclassProc(window, message, wParam, lParam);
}

std::wstring WindowText(HWND window) {
    // One character more than the length, for the terminating null that GetWindowTextW writes. The
    // resize then cuts the string to the characters actually copied: for "Find" the buffer holds 5
    // and the result 4.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

// The registry values come first, since the control reads them when it starts up. The site must be
// set before activation, because the control asks it for the parent window and the area during
// DoVerb.
Win32Browser::Win32Browser(HWND parent, const RECT& bounds)
    : parent_(parent), topLevel_(GetAncestor(parent, GA_ROOT)), bounds_(bounds) {
    WriteUserAgentToken();
    AskForNewestDocumentMode();
    // Both objects start with a count of one, which belongs to this browser until ReleaseAll gives
    // it up.
    site_ = new BrowserSite(*this);
    events_ = new BrowserEvents(*this);

    HRESULT result = CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IOleObject, reinterpret_cast<void**>(&oleObject_));
    if (SUCCEEDED(result))
        result = oleObject_->SetClientSite(site_);
    if (SUCCEEDED(result))
        result = oleObject_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_, 0, parent_, &bounds_);
    // IWebBrowser2 is fetched last; the methods that navigate use it without a test, so
    // construction fails without it.
    if (SUCCEEDED(result))
        result =
            oleObject_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&webBrowser_));
    // A constructor that throws does not get its destructor run, so the cleanup has to happen
    // here.
    if (FAILED(result)) {
        ReleaseAll();
        throw Exception("The web browser control cannot be created");
    }
    // Not required for success: the pointer stays null on failure, and its users test for that.
    oleObject_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlaceObject_));

    IConnectionPointContainer* container = nullptr;
    if (SUCCEEDED(webBrowser_->QueryInterface(IID_IConnectionPointContainer,
                                              reinterpret_cast<void**>(&container)))) {
        // If the connection point is found but refuses the sink, it is dropped, so that a non-null
        // eventSource_ means there is a connection to undo. The browser then works without events.
        if (SUCCEEDED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &eventSource_)) &&
            FAILED(eventSource_->Advise(events_, &eventCookie_))) {
            ReleaseAndClear(eventSource_);
            eventCookie_ = 0;
        }
        container->Release();
    }

    // The browser's address serves as subclass id as well as data, so several browsers can watch
    // the same top-level window and each removes its own entry.
    if (topLevel_)
        SetWindowSubclass(topLevel_, TopLevelProc, reinterpret_cast<UINT_PTR>(this),
                          reinterpret_cast<DWORD_PTR>(this));
    gBrowsers.push_back(this);
}

Win32Browser::~Win32Browser() {
    // The list and the subclass hold plain pointers to this object, so both go before the control
    // is taken apart; closing it can send messages.
    gBrowsers.erase(std::remove(gBrowsers.begin(), gBrowsers.end(), this), gBrowsers.end());
    if (topLevel_)
        RemoveWindowSubclass(topLevel_, TopLevelProc, reinterpret_cast<UINT_PTR>(this));
    ReleaseAll();
}

// Takes the control apart in reverse: events off, deactivate, close, then let go of sink and site.
// Each part is tested, so the function also works after a partial construction.
void Win32Browser::ReleaseAll() {
    // Disconnected first, so that the shutdown below raises no events in the program.
    if (eventSource_) {
        eventSource_->Unadvise(eventCookie_);
        eventCookie_ = 0;
        ReleaseAndClear(eventSource_);
    }
    if (inPlaceObject_)
        inPlaceObject_->InPlaceDeactivate();
    ReleaseAndClear(inPlaceObject_);
    ReleaseAndClear(webBrowser_);
    if (oleObject_) {
        // Closed without saving, and the site is withdrawn while it still exists, so that the
        // control drops its reference to it.
        oleObject_->Close(OLECLOSE_NOSAVE);
        oleObject_->SetClientSite(nullptr);
    }
    ReleaseAndClear(oleObject_);

    if (events_) {
        // Detached before the release, because the control or a running call may still hold a
        // reference; later calls then find no browser.
        events_->Detach();
        ReleaseAndClear(events_);
    }
    if (site_) {
        site_->Detach();
        ReleaseAndClear(site_);
    }
    DeleteUserAgentToken();
    RemoveDocumentModeRequest();
}

IOleClientSite* Win32Browser::ClientSite() const {
    return site_;
}

void Win32Browser::Navigate(const std::wstring& address) {
    BSTR url = SysAllocStringLen(address.data(), static_cast<UINT>(address.size()));
    // The one empty variant stands for flags, target frame, post data and headers, all left at
    // their defaults.
    VARIANT empty;
    VariantInit(&empty);
    webBrowser_->Navigate(url, &empty, &empty, &empty, &empty);
    SysFreeString(url);
}

void Win32Browser::Navigate2(const std::wstring& address) {
    // Navigate2 takes the address as a variant. Its optional arguments are passed as the integer 0
    // here, unlike the empty variants in Navigate.
    VARIANT url;
    VariantInit(&url);
    url.vt = VT_BSTR;
    url.bstrVal = SysAllocStringLen(address.data(), static_cast<UINT>(address.size()));
    VARIANT zero;
    VariantInit(&zero);
    zero.vt = VT_I4;
    zero.lVal = 0;
    webBrowser_->Navigate2(&url, &zero, &zero, &zero, &zero);
    // Frees the address string too, as the variant owns it.
    VariantClear(&url);
}

void Win32Browser::GoBack() {
    webBrowser_->GoBack();
}

void Win32Browser::GoForward() {
    webBrowser_->GoForward();
}

void Win32Browser::Refresh() {
    webBrowser_->Refresh();
}

void Win32Browser::Stop() {
    webBrowser_->Stop();
}

std::wstring Win32Browser::LocationURL() {
    BSTR url = nullptr;
    webBrowser_->get_LocationURL(&url);
    // The length is taken from the BSTR itself. A null result, as after a failed call, gives an
    // empty string, and SysFreeString accepts null.
    std::wstring text(url ? url : L"", url ? SysStringLen(url) : 0);
    SysFreeString(url);
    return text;
}

void Win32Browser::GoOnline() {
    // The null handle below applies the setting to the process's internet settings, not to one
    // session.
    INTERNET_CONNECTED_INFO state = {INTERNET_STATE_CONNECTED, 0};
    InternetSetOptionW(nullptr, INTERNET_OPTION_CONNECTED_STATE, &state, sizeof state);
}

void Win32Browser::FocusDocument() {
    IDispatch* document = nullptr;
    webBrowser_->get_Document(&document);
    if (!document)
        return;
    // The document was fetched just to see whether there is one; without a page there is nothing
    // to focus.
    document->Release();
    // The control's own area: UI activation must not move it.
    oleObject_->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site_, 0, parent_, &bounds_);
}

// Returns a reference that the caller must release, or null when no page is loaded or the document
// takes no commands.
IOleCommandTarget* Win32Browser::DocumentCommandTarget() {
    IDispatch* document = nullptr;
    webBrowser_->get_Document(&document);
    if (!document)
        return nullptr;
    IOleCommandTarget* target = nullptr;
    document->QueryInterface(IID_IOleCommandTarget, reinterpret_cast<void**>(&target));
    document->Release();
    return target;
}

void Win32Browser::PrintPage() {
    IOleCommandTarget* target = DocumentCommandTarget();
    if (!target)
        return;
    // The print template's arguments: header, footer, and the page header HTML.
    IStream* header = nullptr;
    // Three variants, indexed from 0.
    SAFEARRAY* arguments = SafeArrayCreateVector(VT_VARIANT, 0, 3);
    if (arguments && SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &header))) {
        // One less than the array's size, to keep the terminating null out of the stream.
        header->Write(kPrintHeader, sizeof kPrintHeader - 1, nullptr);
        const LARGE_INTEGER start{};
        // Writing left the position at the end; without the rewind a reader would find nothing.
        header->Seek(start, STREAM_SEEK_SET, nullptr);

        VARIANT* items = nullptr;
        if (SUCCEEDED(SafeArrayAccessData(arguments, reinterpret_cast<void**>(&items)))) {
            items[0].vt = VT_BSTR;
            items[0].bstrVal = SysAllocString(L"");
            items[1].vt = VT_BSTR;
            items[1].bstrVal = SysAllocString(L"");
            items[2].vt = VT_UNKNOWN;
            items[2].punkVal = header; // the array owns this reference now
            // Cleared so that the release below does not give up the array's reference. If the
            // array could not be accessed, header is still set and is released there.
            header = nullptr;
            SafeArrayUnaccessData(arguments);
        }
        VARIANT in;
        VariantInit(&in);
        in.vt = VT_ARRAY | VT_BYREF;
        in.pparray = &arguments;
        VARIANT out;
        VariantInit(&out);
        target->Exec(nullptr, OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER, &in, &out);
        VariantClear(&out);
    }
    ReleaseAndClear(header);
    // Destroying the array also frees its strings and releases the stream, so this must come after
    // Exec.
    if (arguments)
        SafeArrayDestroy(arguments);
    target->Release();
}

void Win32Browser::ShowFindDialog() {
    IOleCommandTarget* target = DocumentCommandTarget();
    if (!target)
        return;
    VARIANT in;
    VariantInit(&in);
    VARIANT out;
    VariantInit(&out);
    target->Exec(&kBrowserCommandGroup, kFindCommand, 0, &in, &out);
    VariantClear(&out);
    target->Release();
}

// Gives a new reference that the caller releases; null before a page is there or when the document
// is not HTML.
IHTMLDocument2* Win32Browser::Document() {
    if (!webBrowser_)
        return nullptr;
    IDispatch* dispatch = nullptr;
    webBrowser_->get_Document(&dispatch);
    if (!dispatch)
        return nullptr;
    IHTMLDocument2* document = nullptr;
    dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document));
    dispatch->Release();
    return document;
}

// Shared by FindOnPage and MarkOnPage, which differ just in the function they pass. An empty text
// or a missing document leaves the previous search text in place.
void Win32Browser::FindOnPageWith(bool (*find)(IHTMLDocument2*, const std::wstring&),
                                  const std::wstring& text) {
    if (text.empty())
        return;
    IHTMLDocument2* document = Document();
    if (!document)
        return;
    // Remembered for F3 before the search runs, so it is kept even if this page does not hold the
    // text.
    findText_ = text;
    find(document, text);
    document->Release();
}

void Win32Browser::FindOnPage(const std::wstring& text) {
    // The document's text ranges find the text as the find dialog does (any
    // letter case); selecting it marks it, and the page scrolls to it.
    FindOnPageWith(FindFirstOnPage, text);
}

void Win32Browser::MarkOnPage(const std::wstring& text) {
    FindOnPageWith(MarkAllOnPage, text);
}

// The control's optical zoom scales text and pictures alike, as a page's
// own zoom would.
void Win32Browser::SetZoom(int percent) {
    // Stored even without a control or page, so that DocumentLoaded can apply it later.
    zoom_ = percent;
    if (!webBrowser_)
        return;
    VARIANT in;
    VariantInit(&in);
    in.vt = VT_I4;
    in.lVal = percent;
    webBrowser_->ExecWB(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &in, nullptr);
}

void Win32Browser::DocumentLoaded() {
    // Applies the chosen zoom to the new document; at 100 there is nothing to send.
    if (zoom_ != 100)
        SetZoom(zoom_);
}

void Win32Browser::SetBounds(int left, int top, int width, int height) {
    using win32::ToDevice;
    // Kept as device pixels, because activation and the site's GetWindowContext use the same
    // rectangle later.
    bounds_ = {ToDevice(left), ToDevice(top), ToDevice(left + width), ToDevice(top + height)};
    if (inPlaceObject_)
        inPlaceObject_->SetObjectRects(&bounds_, &bounds_);
}

// Returns true when the message has been used up and the loop must not dispatch it further.
bool Win32Browser::PreTranslateMessage(MSG& message) {
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || !oleObject_)
        return false;
    HWND control = nullptr;
    // Keys count only if they are meant for the control's window or one inside it, so typing
    // elsewhere on the form is untouched.
    if (!inPlaceObject_ || FAILED(inPlaceObject_->GetWindow(&control)) || !control ||
        (message.hwnd != control && !IsChild(control, message.hwnd)))
        return false;
    // F3 and Shift+F3 step through what FindOnPage marked.
    if (message.message == WM_KEYDOWN && message.wParam == VK_F3 && !findText_.empty()) {
        // With a document present the key is used up even if nothing is found; without one it goes
        // on to the control.
        if (IHTMLDocument2* document = Document()) {
            // A negative key state means that Shift is down, which steps backwards.
            StepFindOnPage(document, findText_, GetKeyState(VK_SHIFT) < 0);
            document->Release();
            return true;
        }
    }
    IOleInPlaceActiveObject* active = nullptr;
    if (FAILED(oleObject_->QueryInterface(IID_IOleInPlaceActiveObject,
                                          reinterpret_cast<void**>(&active))))
        return false;
    // S_OK alone means the control used the key; S_FALSE is also a success code, so SUCCEEDED
    // would swallow keys it did not want.
    const bool used = active->TranslateAccelerator(&message) == S_OK;
    active->Release();
    return used;
}

void Win32Browser::OnTopLevelDeactivated(HWND activated) {
    wchar_t className[16] = {};
    GetClassNameW(activated, className, 16);
    // "#32770" is the window class of standard Windows dialogs. A longer class name is cut to 15
    // characters and still cannot match.
    if (std::wstring(className) != L"#32770")
        return;
    // The window's own icon is preferred and its class icon comes next; with neither, the dialog
    // keeps what it has.
    HICON icon = reinterpret_cast<HICON>(SendMessageW(topLevel_, WM_GETICON, ICON_BIG, 0));
    if (!icon)
        icon = reinterpret_cast<HICON>(GetClassLongPtrW(topLevel_, GCLP_HICON));
    if (icon)
        SendMessageW(activated, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    std::wstring title = applicationTitle ? applicationTitle() : std::wstring();
    // Covers both a missing title function and an empty answer from it.
    if (title.empty())
        title = WindowText(topLevel_);
    const std::wstring caption = WindowText(activated);
    const std::wstring replaced = ReplacedDialogCaption(caption, title);
    // Dialogs whose caption names no browser are not touched.
    if (replaced != caption)
        SetWindowTextW(activated, replaced.c_str());
}

// Asks the browsers in the order they were created and stops at the first that uses the message;
// each ignores keys outside its own control.
bool TranslateBrowserMessage(MSG& message) {
    for (Win32Browser* browser : gBrowsers)
        if (browser->PreTranslateMessage(message))
            return true;
    return false;
}

} // namespace win32
