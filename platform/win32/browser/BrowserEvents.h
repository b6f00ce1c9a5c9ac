#pragma once
// The sink for the control's DWebBrowserEvents2: passes the events the
// program handles on to the browser's event handlers.
#include <windows.h>

#include <oaidl.h>

class TWin32Browser;

class TBrowserEvents final : public IDispatch {
  public:
    explicit TBrowserEvents(TWin32Browser& browser);
    TBrowserEvents(const TBrowserEvents&) = delete;
    TBrowserEvents& operator=(const TBrowserEvents&) = delete;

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
    ~TBrowserEvents();
    // Raises the browser's event for `id`; may throw.
    void Dispatch(DISPID id, DISPPARAMS* parameters);

    TWin32Browser* browser_;
    LONG refCount_ = 1;
};
