#include "platform/win32/browser/BrowserSite.h"

#include "platform/win32/ui/Dpi.h"

#include "platform/win32/browser/Win32Browser.h"
#include "ui/Boundary.h"

namespace {

LONG gLiveSites = 0;

} // namespace

TBrowserSite::TBrowserSite(TWin32Browser& browser) : browser_(&browser) {
    InterlockedIncrement(&gLiveSites);
}

TBrowserSite::~TBrowserSite() {
    InterlockedDecrement(&gLiveSites);
}

long TBrowserSite::LiveObjects() {
    return gLiveSites;
}

STDMETHODIMP TBrowserSite::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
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
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) TBrowserSite::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refCount_));
}

STDMETHODIMP_(ULONG) TBrowserSite::Release() {
    const LONG count = InterlockedDecrement(&refCount_);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

// --- IOleClientSite --------------------------------------------------------

STDMETHODIMP TBrowserSite::SaveObject() {
    return E_NOTIMPL;
}

STDMETHODIMP TBrowserSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker)
        *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP TBrowserSite::GetContainer(IOleContainer** container) {
    if (container)
        *container = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP TBrowserSite::ShowObject() {
    return S_OK;
}

STDMETHODIMP TBrowserSite::OnShowWindow(BOOL) {
    return S_OK;
}

STDMETHODIMP TBrowserSite::RequestNewObjectLayout() {
    return E_NOTIMPL;
}

// --- IOleWindow, IOleInPlaceSite -------------------------------------------

STDMETHODIMP TBrowserSite::GetWindow(HWND* window) {
    if (!window)
        return E_POINTER;
    *window = browser_ ? browser_->Parent() : nullptr;
    return *window ? S_OK : E_FAIL;
}

STDMETHODIMP TBrowserSite::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

STDMETHODIMP TBrowserSite::CanInPlaceActivate() {
    return browser_ ? S_OK : S_FALSE;
}

STDMETHODIMP TBrowserSite::OnInPlaceActivate() {
    return S_OK;
}

STDMETHODIMP TBrowserSite::OnUIActivate() {
    return S_OK;
}

STDMETHODIMP TBrowserSite::GetWindowContext(IOleInPlaceFrame** frame,
                                            IOleInPlaceUIWindow** document, LPRECT position,
                                            LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) {
    if (!frame || !document || !position || !clip || !frameInfo)
        return E_POINTER;
    *frame = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
    *document = nullptr;
    const RECT bounds = browser_ ? browser_->Bounds() : RECT{};
    *position = bounds;
    *clip = bounds;
    frameInfo->fMDIApp = FALSE;
    frameInfo->hwndFrame = browser_ ? GetAncestor(browser_->Parent(), GA_ROOT) : nullptr;
    frameInfo->haccel = nullptr;
    frameInfo->cAccelEntries = 0;
    return S_OK;
}

STDMETHODIMP TBrowserSite::Scroll(SIZE) {
    return E_NOTIMPL;
}

STDMETHODIMP TBrowserSite::OnUIDeactivate(BOOL) {
    return S_OK;
}

STDMETHODIMP TBrowserSite::OnInPlaceDeactivate() {
    return S_OK;
}

STDMETHODIMP TBrowserSite::DiscardUndoState() {
    return S_OK;
}

STDMETHODIMP TBrowserSite::DeactivateAndUndo() {
    return S_OK;
}

STDMETHODIMP TBrowserSite::OnPosRectChange(LPCRECT) {
    // The browser keeps the place its owner gives it.
    return S_OK;
}

// --- IOleInPlaceUIWindow, IOleInPlaceFrame: no menus, tools or status bar ---

STDMETHODIMP TBrowserSite::GetBorder(LPRECT) {
    return INPLACE_E_NOTOOLSPACE;
}

STDMETHODIMP TBrowserSite::RequestBorderSpace(LPCBORDERWIDTHS) {
    return INPLACE_E_NOTOOLSPACE;
}

STDMETHODIMP TBrowserSite::SetBorderSpace(LPCBORDERWIDTHS) {
    return S_OK;
}

STDMETHODIMP TBrowserSite::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) {
    return S_OK;
}

STDMETHODIMP TBrowserSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) {
    return E_NOTIMPL;
}

STDMETHODIMP TBrowserSite::SetMenu(HMENU, HOLEMENU, HWND) {
    return S_OK;
}

STDMETHODIMP TBrowserSite::RemoveMenus(HMENU) {
    return E_NOTIMPL;
}

STDMETHODIMP TBrowserSite::SetStatusText(LPCOLESTR) {
    return S_OK;
}

STDMETHODIMP TBrowserSite::EnableModeless(BOOL) {
    return S_OK;
}

STDMETHODIMP TBrowserSite::TranslateAccelerator(LPMSG, WORD) {
    return S_FALSE;
}

// --- IDocHostUIHandler -----------------------------------------------------

STDMETHODIMP TBrowserSite::ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget,
                                           IDispatch* element) {
    if (!browser_)
        return S_FALSE;
    HRESULT answer = S_FALSE;
    ui::RunAtBoundary(
        [&] { answer = browser_->FireShowContextMenu(id, point, commandTarget, element); });
    return answer;
}

STDMETHODIMP TBrowserSite::GetHostInfo(DOCHOSTUIINFO* info) {
    if (!info)
        return E_POINTER;
    // No options of the host's own; on a screen of more than 96 DPI the pages
    // are drawn at the system's scale, as the windows around them are.
    info->dwFlags = win32ui::ScreenDpi() != 96 ? DOCHOSTUIFLAG_DPI_AWARE : 0;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    info->pchHostCss = nullptr;
    info->pchHostNS = nullptr;
    return S_OK;
}

STDMETHODIMP TBrowserSite::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*,
                                  IOleInPlaceFrame*, IOleInPlaceUIWindow*) {
    return S_OK; // the host has no menus or tool bars to merge
}

STDMETHODIMP TBrowserSite::HideUI() {
    return S_OK;
}

STDMETHODIMP TBrowserSite::UpdateUI() {
    return S_OK;
}

STDMETHODIMP TBrowserSite::OnDocWindowActivate(BOOL) {
    return S_OK;
}

STDMETHODIMP TBrowserSite::OnFrameWindowActivate(BOOL) {
    return S_OK;
}

STDMETHODIMP TBrowserSite::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) {
    return S_OK;
}

STDMETHODIMP TBrowserSite::TranslateAccelerator(LPMSG message, const GUID* commandGroup,
                                                DWORD commandId) {
    if (!browser_)
        return S_FALSE;
    HRESULT answer = S_FALSE;
    ui::RunAtBoundary(
        [&] { answer = browser_->FireTranslateAccelerator(message, commandGroup, commandId); });
    return answer;
}

STDMETHODIMP TBrowserSite::GetOptionKeyPath(LPOLESTR* key, DWORD) {
    if (key)
        *key = nullptr;
    return S_FALSE;
}

STDMETHODIMP TBrowserSite::GetDropTarget(IDropTarget*, IDropTarget** replacement) {
    if (replacement)
        *replacement = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP TBrowserSite::GetExternal(IDispatch** external) {
    if (external)
        *external = nullptr;
    return S_FALSE;
}

STDMETHODIMP TBrowserSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* out) {
    if (out)
        *out = nullptr;
    return S_FALSE;
}

STDMETHODIMP TBrowserSite::FilterDataObject(IDataObject*, IDataObject** replacement) {
    if (replacement)
        *replacement = nullptr;
    return S_FALSE;
}

// --- IDispatch: ambient properties -----------------------------------------

STDMETHODIMP TBrowserSite::GetTypeInfoCount(UINT* count) {
    if (count)
        *count = 0;
    return S_OK;
}

STDMETHODIMP TBrowserSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP TBrowserSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

STDMETHODIMP TBrowserSite::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                                  EXCEPINFO*, UINT*) {
    if (id == kDispidAmbientDownloadControl && (flags & DISPATCH_PROPERTYGET) && result) {
        VariantInit(result);
        result->vt = VT_I4;
        result->lVal = kDownloadControl;
        return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
}
