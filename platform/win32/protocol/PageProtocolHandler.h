#pragma once
// The page protocol handler: one COM object per request, answering the http
// addresses under PageBase from the archive image. Windows only.
#include <windows.h>

#include <urlmon.h>

#include <cstdint>
#include <string>

namespace win32 {

// {82184935-B894-4AB2-8590-603BA7D74B71}
inline constexpr CLSID CLSID_PageProtocolHandler = {
    0x82184935, 0xB894, 0x4AB2, {0x85, 0x90, 0x60, 0x3B, 0xA7, 0xD7, 0x4B, 0x71}};

class PageProtocolHandler final : public IInternetProtocol, public ISupportErrorInfo {
  public:
    // A new object with one reference on its own IUnknown. With an outer
    // object, the interfaces' IUnknown methods go to it (aggregation).
    explicit PageProtocolHandler(IUnknown* outer);
    PageProtocolHandler(const PageProtocolHandler&) = delete;
    PageProtocolHandler& operator=(const PageProtocolHandler&) = delete;

    // The object's own IUnknown, which never forwards to an outer object.
    IUnknown* InnerUnknown() { return &inner_; }

    // How many handler objects exist right now, and how many were ever made.
    static long LiveObjects();
    static long CreatedObjects();

    // IUnknown (forwarded to the outer object when aggregated)
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IInternetProtocolRoot
    STDMETHODIMP Start(LPCWSTR szUrl, IInternetProtocolSink* pOIProtSink,
                       IInternetBindInfo* pOIBindInfo, DWORD grfPI, HANDLE_PTR dwReserved) override;
    STDMETHODIMP Continue(PROTOCOLDATA* pProtocolData) override;
    STDMETHODIMP Abort(HRESULT hrReason, DWORD dwOptions) override;
    STDMETHODIMP Terminate(DWORD dwOptions) override;
    STDMETHODIMP Suspend() override;
    STDMETHODIMP Resume() override;

    // IInternetProtocol
    STDMETHODIMP Read(void* pv, ULONG cb, ULONG* pcbRead) override;
    STDMETHODIMP Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin,
                      ULARGE_INTEGER* plibNewPosition) override;
    STDMETHODIMP LockRequest(DWORD dwOptions) override;
    STDMETHODIMP UnlockRequest() override;

    // ISupportErrorInfo
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID riid) override;

  private:
    // The non-delegating IUnknown that owns the object's lifetime.
    struct TInner final : IUnknown {
        PageProtocolHandler& self;
        explicit TInner(PageProtocolHandler& owner) : self(owner) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
    };

    ~PageProtocolHandler();
    void LoadPage(const std::string& path);
    void LoadEmpty();
    void ReplaceDataStream();

    TInner inner_{*this};
    IUnknown* outer_;
    LONG refCount_ = 1;

    std::string RequestUrl;
    std::int32_t BytesDelivered = 0;
    std::int32_t TotalSize = 0;
    IInternetProtocolSink* ProtocolSink = nullptr;
    IStream* DataStream = nullptr;
};

// The class factory: a new PageProtocolHandler for every CreateInstance.
class PageProtocolHandlerFactory final : public IClassFactory {
  public:
    PageProtocolHandlerFactory() = default;
    PageProtocolHandlerFactory(const PageProtocolHandlerFactory&) = delete;
    PageProtocolHandlerFactory& operator=(const PageProtocolHandlerFactory&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;

  private:
    ~PageProtocolHandlerFactory() = default;
    LONG refCount_ = 1;
};

} // namespace win32
