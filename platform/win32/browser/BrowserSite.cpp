/*
 * Answers the hosted control's calls to its container. Questions about the parent window and area,
 * and the events for context menus and accelerator keys, go to the Win32Browser; the other calls
 * get fixed answers that decline the feature or accept a notification without acting on it. The
 * object lives by its reference count, which the control shares with the browser, so it can
 * outlive the browser. For that reason the methods that use browser_ test it first: Detach sets it
 * to null.
 */
#include "platform/win32/browser/BrowserSite.h"

#include "platform/win32/ui/Dpi.h"

#include "platform/win32/browser/Win32Browser.h"
#include "ui/Boundary.h"

namespace win32 {

namespace {

// Counts the sites of the whole process; it is changed with interlocked operations, as the
// reference counts are.
LONG gLiveSites = 0;

} // namespace

BrowserSite::BrowserSite(Win32Browser& browser) : browser_(&browser) {
    InterlockedIncrement(&gLiveSites);
}

BrowserSite::~BrowserSite() {
    InterlockedDecrement(&gLiveSites);
}

long BrowserSite::LiveObjects() {
    return gLiveSites;
}

// The casts matter: each interface base has its own vtable pointer, so the address handed out must
// be that of the base asked for.
STDMETHODIMP BrowserSite::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    // IUnknown is answered through one fixed base, because COM compares IUnknown pointers to tell
    // whether two interfaces belong to the same object.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
        *object = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite))
        *object = static_cast<IOleInPlaceSite*>(this);
    else if (IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame))
        *object = static_cast<IOleInPlaceFrame*>(this);
    else if (IsEqualIID(iid, IID_IDocHostUIHandler))
        *object = static_cast<IDocHostUIHandler*>(this);
    else if (IsEqualIID(iid, IID_IDispatch))
        *object = static_cast<IDispatch*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The caller owns the returned pointer and must release it.
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) BrowserSite::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refCount_));
}

STDMETHODIMP_(ULONG) BrowserSite::Release() {
    // The result is kept in a local, because refCount_ no longer exists once the object has
    // deleted itself.
    const LONG count = InterlockedDecrement(&refCount_);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

// --- IOleClientSite --------------------------------------------------------

STDMETHODIMP BrowserSite::SaveObject() {
    return E_NOTIMPL;
}

STDMETHODIMP BrowserSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    // Out pointers are cleared even though the call is refused, so that a caller which ignores the
    // result does not use an uninitialised pointer. The other refusals with an out pointer do the
    // same.
    if (moniker)
        *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP BrowserSite::GetContainer(IOleContainer** container) {
    if (container)
        *container = nullptr;
    // The site is not part of an enumerable container of objects.
    return E_NOINTERFACE;
}

STDMETHODIMP BrowserSite::ShowObject() {
    return S_OK;
}

STDMETHODIMP BrowserSite::OnShowWindow(BOOL) {
    return S_OK;
}

STDMETHODIMP BrowserSite::RequestNewObjectLayout() {
    return E_NOTIMPL;
}

// --- IOleWindow, IOleInPlaceSite -------------------------------------------

STDMETHODIMP BrowserSite::GetWindow(HWND* window) {
    // The control asks for this window while it is being activated, so the browser's parent must
    // be set before DoVerb is called. After Detach the answer is a null window and E_FAIL.
    if (!window)
        return E_POINTER;
    *window = browser_ ? browser_->Parent() : nullptr;
    return *window ? S_OK : E_FAIL;
}

STDMETHODIMP BrowserSite::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

STDMETHODIMP BrowserSite::CanInPlaceActivate() {
    // S_FALSE refuses in-place activation once the browser has detached.
    return browser_ ? S_OK : S_FALSE;
}

STDMETHODIMP BrowserSite::OnInPlaceActivate() {
    return S_OK;
}

STDMETHODIMP BrowserSite::OnUIActivate() {
    return S_OK;
}

// Tells the control where it is to appear and which frame surrounds it. The site is its own frame,
// so both roles share one reference count.
STDMETHODIMP BrowserSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                           LPRECT position, LPRECT clip,
                                           LPOLEINPLACEFRAMEINFO frameInfo) {
    if (!frame || !document || !position || !clip || !frameInfo)
        return E_POINTER;
    *frame = static_cast<IOleInPlaceFrame*>(this);
    // This reference is for the frame pointer just returned; the control releases it when it is
    // done with the frame.
    AddRef();
    *document = nullptr;
    // Position and clip are the same rectangle, so the whole area counts as visible. A detached
    // site reports an empty one.
    const RECT bounds = browser_ ? browser_->Bounds() : RECT{};
    *position = bounds;
    *clip = bounds;
    frameInfo->fMDIApp = FALSE;
    // The frame window is the top-level window above the parent, not the parent itself.
    frameInfo->hwndFrame = browser_ ? GetAncestor(browser_->Parent(), GA_ROOT) : nullptr;
    // There is no accelerator table; keys reach the control through TranslateBrowserMessage
    // instead.
    frameInfo->haccel = nullptr;
    frameInfo->cAccelEntries = 0;
    return S_OK;
}

STDMETHODIMP BrowserSite::Scroll(SIZE) {
    return E_NOTIMPL;
}

STDMETHODIMP BrowserSite::OnUIDeactivate(BOOL) {
    return S_OK;
}

STDMETHODIMP BrowserSite::OnInPlaceDeactivate() {
    return S_OK;
}

STDMETHODIMP BrowserSite::DiscardUndoState() {
    return S_OK;
}

STDMETHODIMP BrowserSite::DeactivateAndUndo() {
    return S_OK;
}

STDMETHODIMP BrowserSite::OnPosRectChange(LPCRECT) {
    // The browser keeps the place its owner gives it.
    return S_OK;
}

// --- IOleInPlaceUIWindow, IOleInPlaceFrame: no menus, tools or status bar ---

STDMETHODIMP BrowserSite::GetBorder(LPRECT) {
    // The frame has no border space to give, so the control is told not to place tool bars there.
    return INPLACE_E_NOTOOLSPACE;
}

STDMETHODIMP BrowserSite::RequestBorderSpace(LPCBORDERWIDTHS) {
    return INPLACE_E_NOTOOLSPACE;
}

STDMETHODIMP BrowserSite::SetBorderSpace(LPCBORDERWIDTHS) {
    return S_OK;
}

STDMETHODIMP BrowserSite::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) {
    return S_OK;
}

STDMETHODIMP BrowserSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) {
    return E_NOTIMPL;
}

STDMETHODIMP BrowserSite::SetMenu(HMENU, HOLEMENU, HWND) {
    return S_OK;
}

STDMETHODIMP BrowserSite::RemoveMenus(HMENU) {
    return E_NOTIMPL;
}

STDMETHODIMP BrowserSite::SetStatusText(LPCOLESTR) {
    return S_OK;
}

STDMETHODIMP BrowserSite::EnableModeless(BOOL) {
    return S_OK;
}

STDMETHODIMP BrowserSite::TranslateAccelerator(LPMSG, WORD) {
    // S_FALSE means the frame did not use the key, which leaves it to the control.
    return S_FALSE;
}

// --- IDocHostUIHandler -----------------------------------------------------

STDMETHODIMP BrowserSite::ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget,
                                          IDispatch* element) {
    // S_FALSE lets the control show its own menu, while S_OK would tell it that the host has dealt
    // with the request.
    if (!browser_)
        return S_FALSE;
    // Set before the call, so the control's own menu remains the answer if the lambda ends without
    // assigning one. The boundary wrapper stands between program code and the COM caller, which
    // does not expect C++ exceptions.
    HRESULT answer = S_FALSE;
    ui::RunAtBoundary(
        [&] { answer = browser_->FireShowContextMenu(id, point, commandTarget, element); });
    return answer;
}

STDMETHODIMP BrowserSite::GetHostInfo(DOCHOSTUIINFO* info) {
    if (!info)
        return E_POINTER;
    // No options of the host's own; on a screen of more than 96 DPI the pages
    // are drawn at the system's scale, as the windows around them are.
    info->dwFlags = win32::ScreenDpi() != 96 ? DOCHOSTUIFLAG_DPI_AWARE : 0;
    // The default double-click behaviour is kept, and the two null strings below mean that the
    // host adds no style sheet and no namespaces to the pages.
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    info->pchHostCss = nullptr;
    info->pchHostNS = nullptr;
    return S_OK;
}

STDMETHODIMP BrowserSite::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*,
                                 IOleInPlaceFrame*, IOleInPlaceUIWindow*) {
    return S_OK; // the host has no menus or tool bars to merge
}

STDMETHODIMP BrowserSite::HideUI() {
    return S_OK;
}

STDMETHODIMP BrowserSite::UpdateUI() {
    return S_OK;
}

STDMETHODIMP BrowserSite::OnDocWindowActivate(BOOL) {
    return S_OK;
}

STDMETHODIMP BrowserSite::OnFrameWindowActivate(BOOL) {
    return S_OK;
}

STDMETHODIMP BrowserSite::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) {
    return S_OK;
}

STDMETHODIMP BrowserSite::TranslateAccelerator(LPMSG message, const GUID* commandGroup,
                                               DWORD commandId) {
    // As with the context menu, S_FALSE leaves the key to the control's normal handling.
    if (!browser_)
        return S_FALSE;
    HRESULT answer = S_FALSE;
    ui::RunAtBoundary(
        [&] { answer = browser_->FireTranslateAccelerator(message, commandGroup, commandId); });
    return answer;
}

STDMETHODIMP BrowserSite::GetOptionKeyPath(LPOLESTR* key, DWORD) {
    if (key)
        *key = nullptr;
    // No registry path of the host's own: the control goes on using its standard settings.
    return S_FALSE;
}

STDMETHODIMP BrowserSite::GetDropTarget(IDropTarget*, IDropTarget** replacement) {
    if (replacement)
        *replacement = nullptr;
    // The control keeps its own drop target.
    return E_NOTIMPL;
}

STDMETHODIMP BrowserSite::GetExternal(IDispatch** external) {
    if (external)
        *external = nullptr;
    // Scripts get no host object through window.external.
    return S_FALSE;
}

STDMETHODIMP BrowserSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* out) {
    if (out)
        *out = nullptr;
    // S_FALSE means that the address was not changed and is to be used as it stands.
    return S_FALSE;
}

STDMETHODIMP BrowserSite::FilterDataObject(IDataObject*, IDataObject** replacement) {
    if (replacement)
        *replacement = nullptr;
    return S_FALSE;
}

// --- IDispatch: ambient properties -----------------------------------------

STDMETHODIMP BrowserSite::GetTypeInfoCount(UINT* count) {
    // Zero says that no type information is available, which matches the refusal in GetTypeInfo.
    if (count)
        *count = 0;
    return S_OK;
}

STDMETHODIMP BrowserSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP BrowserSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

STDMETHODIMP BrowserSite::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                                 EXCEPINFO*, UINT*) {
    // Flags is a bit mask, so the property-get bit is tested rather than compared. A request
    // without a place for the result falls through to the error.
    if (id == kDispidAmbientDownloadControl && (flags & DISPATCH_PROPERTYGET) && result) {
        // Initialised rather than cleared, because the caller's variant may hold no valid value
        // yet.
        VariantInit(result);
        result->vt = VT_I4;
        result->lVal = kDownloadControl;
        return S_OK;
    }
    // Tells the control that the container does not define this ambient property.
    return DISP_E_MEMBERNOTFOUND;
}

} // namespace win32
