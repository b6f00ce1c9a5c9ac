/*
 * Declares the one object that plays all the container roles the WebBrowser control asks for.
 * Win32Browser creates it, hands it to the control as client site, and later detaches and releases
 * it. The control reaches the other interfaces through QueryInterface, and all of them share one
 * reference count and one pointer back to the browser. The constants at the end form the value
 * that Invoke returns for the download-control property.
 */
#pragma once
// The container side of the hosted WebBrowser control: client site, in-place
// site and frame, the document host's UI handler, and the ambient properties.
#include <windows.h>

#include <mshtmhst.h>
#include <oleidl.h>

namespace win32 {

// A forward declaration is enough here, since the header holds nothing but a reference and a
// pointer to the browser.
class Win32Browser;

// Several of the bases derive from IUnknown separately. A single override of AddRef, Release and
// QueryInterface serves them all, so the count is common whichever interface a caller holds. The
// class is final and its destructor private, which leaves deletion to Release.
class BrowserSite final : public IOleClientSite,
                          public IOleInPlaceSite,
                          public IOleInPlaceFrame,
                          public IDocHostUIHandler,
                          public IDispatch {
  public:
    // The browser is not owned. It must call Detach before it is destroyed, because the control
    // may keep the site longer.
    explicit BrowserSite(Win32Browser& browser);
    // A copy would duplicate the reference count without the references it stands for.
    BrowserSite(const BrowserSite&) = delete;
    BrowserSite& operator=(const BrowserSite&) = delete;

    // The browser is going away: calls that still come answer without it.
    void Detach() { browser_ = nullptr; }

    // How many site objects exist right now.
    static long LiveObjects();

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    // The returned counts are for diagnosis; callers should not base decisions on them.
    STDMETHODIMP_(ULONG) AddRef() override;
    // Deletes the object when the count reaches zero, so a caller must not touch its pointer after
    // giving up its reference.
    STDMETHODIMP_(ULONG) Release() override;

    // IOleClientSite
    STDMETHODIMP SaveObject() override;
    STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
    STDMETHODIMP GetContainer(IOleContainer** container) override;
    STDMETHODIMP ShowObject() override;
    STDMETHODIMP OnShowWindow(BOOL show) override;
    STDMETHODIMP RequestNewObjectLayout() override;

    // IOleWindow (through the in-place site and frame)
    STDMETHODIMP GetWindow(HWND* window) override;
    // As with GetWindow, this one override serves the IOleWindow part of both the in-place site
    // and the frame.
    STDMETHODIMP ContextSensitiveHelp(BOOL enterMode) override;

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override;
    STDMETHODIMP OnInPlaceActivate() override;
    STDMETHODIMP OnUIActivate() override;
    // Returns the site itself as frame, with a reference added for the caller, and a null document
    // window, which means that frame and document window are the same.
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                  LPRECT position, LPRECT clip,
                                  LPOLEINPLACEFRAMEINFO frameInfo) override;
    STDMETHODIMP Scroll(SIZE extent) override;
    STDMETHODIMP OnUIDeactivate(BOOL undoable) override;
    STDMETHODIMP OnInPlaceDeactivate() override;
    STDMETHODIMP DiscardUndoState() override;
    STDMETHODIMP DeactivateAndUndo() override;
    // Accepts the control's request to move but does not carry it out; the area changes through
    // Win32Browser::SetBounds.
    STDMETHODIMP OnPosRectChange(LPCRECT position) override;

    // IOleInPlaceUIWindow and IOleInPlaceFrame
    STDMETHODIMP GetBorder(LPRECT border) override;
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS widths) override;
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS widths) override;
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) override;
    STDMETHODIMP InsertMenus(HMENU shared, LPOLEMENUGROUPWIDTHS widths) override;
    STDMETHODIMP SetMenu(HMENU shared, HOLEMENU descriptor, HWND activeObject) override;
    STDMETHODIMP RemoveMenus(HMENU shared) override;
    STDMETHODIMP SetStatusText(LPCOLESTR text) override;
    STDMETHODIMP EnableModeless(BOOL enable) override; // also IDocHostUIHandler's
    // The frame's version, for menu accelerators. It differs from the document host's version
    // below by its parameters alone, so both signatures must stay exact.
    STDMETHODIMP TranslateAccelerator(LPMSG message, WORD id) override;

    // IDocHostUIHandler
    STDMETHODIMP ShowContextMenu(DWORD id, POINT* point, IUnknown* commandTarget,
                                 IDispatch* element) override;
    STDMETHODIMP GetHostInfo(DOCHOSTUIINFO* info) override;
    STDMETHODIMP ShowUI(DWORD id, IOleInPlaceActiveObject* activeObject,
                        IOleCommandTarget* commandTarget, IOleInPlaceFrame* frame,
                        IOleInPlaceUIWindow* document) override;
    STDMETHODIMP HideUI() override;
    STDMETHODIMP UpdateUI() override;
    STDMETHODIMP OnDocWindowActivate(BOOL activate) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL activate) override;
    STDMETHODIMP ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window,
                              BOOL frameWindow) override;
    // The document host's version, which is the one that reaches the browser's event.
    STDMETHODIMP TranslateAccelerator(LPMSG message, const GUID* commandGroup,
                                      DWORD commandId) override;
    STDMETHODIMP GetOptionKeyPath(LPOLESTR* key, DWORD reserved) override;
    STDMETHODIMP GetDropTarget(IDropTarget* dropTarget, IDropTarget** replacement) override;
    STDMETHODIMP GetExternal(IDispatch** external) override;
    STDMETHODIMP TranslateUrl(DWORD translate, LPWSTR in, LPWSTR* out) override;
    STDMETHODIMP FilterDataObject(IDataObject* object, IDataObject** replacement) override;

    // IDispatch: the ambient properties the control asks its container for.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                               DISPID* ids) override;
    // Answers a single property, the download control, and only for a property read; other ids are
    // reported as not found.
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                        VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

  private:
    // Private so that the object can be neither placed on the stack nor deleted directly while the
    // control still holds references.
    ~BrowserSite();

    // Null after Detach; not owned.
    Win32Browser* browser_;
    // Starts at one for the creator, which therefore releases the object without a matching
    // AddRef.
    LONG refCount_ = 1;
};

// The ambient download control (MSHTML's values, which the SDK headers at
// hand do not carry): pictures, videos and background sounds, nothing else.
inline constexpr DISPID kDispidAmbientDownloadControl = -5512; // DISPID_AMBIENT_DLCONTROL
// Separate bits, so that they can be combined in one value.
inline constexpr LONG kDownloadImages = 0x10;                  // DLCTL_DLIMAGES
inline constexpr LONG kDownloadVideos = 0x20;                  // DLCTL_VIDEOS
inline constexpr LONG kDownloadBackgroundSounds = 0x40;        // DLCTL_BGSOUNDS
// 0x10 | 0x20 | 0x40 gives 0x70.
inline constexpr LONG kDownloadControl =
    kDownloadImages | kDownloadVideos | kDownloadBackgroundSounds;

} // namespace win32
