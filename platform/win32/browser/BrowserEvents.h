#pragma once
// The sink for the control's DWebBrowserEvents2: passes the events the
// program handles on to the browser's event handlers.
#include <windows.h>

#include <oaidl.h>

namespace win32 {

class Win32Browser;

class BrowserEvents final : public IDispatch {
  public:
    explicit BrowserEvents(Win32Browser& browser);
    BrowserEvents(const BrowserEvents&) = delete;
    BrowserEvents& operator=(const BrowserEvents&) = delete;

    void Detach() { browser_ = nullptr; }

    static long LiveObjects();

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                               DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                        VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

  private:
    ~BrowserEvents();
    // Raises the browser's event for `id`; may throw.
    void Dispatch(DISPID id, DISPPARAMS* parameters);

    Win32Browser* browser_;
    LONG refCount_ = 1;
};

} // namespace win32
