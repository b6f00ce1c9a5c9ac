#include "platform/win32/protocol/PageProtocolHandler.h"

#include "archive/BookImage.h"
#include "book/PageAddress.h"
#include "book/RenamedPages.h"
#include "delivery/PageProtocol.h"
#include "platform/win32/protocol/Requester.h"
#include "sys/WideText.h"
#include "ui/Streams.h"

#include <exception>
#include <new>

namespace win32 {

namespace {

LONG gLiveObjects = 0;
LONG gCreatedObjects = 0;

constexpr DWORD kAllDataAtOnce =
    BSCF_FIRSTDATANOTIFICATION | BSCF_LASTDATANOTIFICATION | BSCF_DATAFULLYAVAILABLE;

template <typename T> void ReleaseAndClear(T*& reference) {
    if (reference) {
        reference->Release();
        reference = nullptr;
    }
}

} // namespace

// --- PageProtocolHandler ------------------------------------------------------------

PageProtocolHandler::PageProtocolHandler(IUnknown* outer) : outer_(outer ? outer : &inner_) {
    InterlockedIncrement(&gLiveObjects);
    InterlockedIncrement(&gCreatedObjects);
}

PageProtocolHandler::~PageProtocolHandler() {
    ReleaseAndClear(DataStream);
    ReleaseAndClear(ProtocolSink);
    InterlockedDecrement(&gLiveObjects);
}

long PageProtocolHandler::LiveObjects() {
    return gLiveObjects;
}

long PageProtocolHandler::CreatedObjects() {
    return gCreatedObjects;
}

STDMETHODIMP PageProtocolHandler::TInner::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown))
        *object = static_cast<IUnknown*>(this);
    else if (IsEqualIID(iid, IID_IInternetProtocol))
        *object = static_cast<IInternetProtocol*>(&self);
    else if (IsEqualIID(iid, IID_ISupportErrorInfo))
        *object = static_cast<ISupportErrorInfo*>(&self);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    static_cast<IUnknown*>(*object)->AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) PageProtocolHandler::TInner::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&self.refCount_));
}

STDMETHODIMP_(ULONG) PageProtocolHandler::TInner::Release() {
    const LONG count = InterlockedDecrement(&self.refCount_);
    if (count == 0)
        delete &self;
    return static_cast<ULONG>(count);
}

STDMETHODIMP PageProtocolHandler::QueryInterface(REFIID iid, void** object) {
    return outer_->QueryInterface(iid, object);
}

STDMETHODIMP_(ULONG) PageProtocolHandler::AddRef() {
    return outer_->AddRef();
}

STDMETHODIMP_(ULONG) PageProtocolHandler::Release() {
    return outer_->Release();
}

STDMETHODIMP PageProtocolHandler::Start(LPCWSTR szUrl, IInternetProtocolSink* pOIProtSink,
                                        IInternetBindInfo* pOIBindInfo, DWORD, HANDLE_PTR) {
    const std::string url = sys::WideToAnsi(szUrl ? szUrl : L"");
    const std::optional<std::string> path = PageEntryName(url, "http");
    if (!path)
        return INET_E_USE_DEFAULT_PROTOCOLHANDLER;

    RequestUrl = url;
    BytesDelivered = 0;
    if (pOIProtSink)
        pOIProtSink->AddRef();
    ReleaseAndClear(ProtocolSink);
    ProtocolSink = pOIProtSink;

    // Only the book's own pages read the book: an outside page that a book
    // links to gets nothing of it, as on the other platforms. Nothing may
    // leave a COM call as an exception: an entry that cannot be read (it
    // does not inflate, or memory runs out) fails the request.
    std::wstring failure;
    HRESULT failureCode = INET_E_DOWNLOAD_FAILURE;
    try {
        if (!ServesRequest(RequestFactsOf(pOIBindInfo, szUrl))) {
            failure = L"Not for pages outside the eBook";
            failureCode = E_ACCESSDENIED;
        } else if (ProtocolMode == 1) {
            LoadPage(*path);
        } else {
            LoadEmpty();
        }
    } catch (const std::exception& error) {
        failure = sys::PathToWide(error.what());
    } catch (...) {
        failure = L"Unknown error";
    }

    // The sink may end the request from inside ReportData (Terminate releases
    // ProtocolSink): the report goes on through a reference of its own.
    IInternetProtocolSink* const sink = ProtocolSink;
    if (sink) {
        sink->AddRef();
        if (failure.empty()) {
            sink->ReportData(kAllDataAtOnce, static_cast<ULONG>(TotalSize),
                             static_cast<ULONG>(TotalSize));
            sink->ReportResult(S_OK, 0, nullptr);
        } else {
            sink->ReportResult(failureCode, 0, failure.c_str());
        }
        sink->Release();
    }
    return S_OK;
}

void PageProtocolHandler::ReplaceDataStream() {
    ReleaseAndClear(DataStream);
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &DataStream)) || !DataStream)
        throw std::bad_alloc();
}

void PageProtocolHandler::LoadPage(const std::string& path) {
    // A failed request leaves no page of an earlier one behind.
    ReleaseAndClear(DataStream);
    TotalSize = 0;
    const std::optional<std::string> served = book::ServedBookEntry(path);
    const std::string bytes = served ? ReadEntry(*served) : std::string();

    ReplaceDataStream();
    ui::TMemoryStream memory;
    ui::StringToStream(bytes, memory);
    const std::string& content = memory.Bytes();
    ULONG written = 0;
    if (!content.empty() &&
        (FAILED(DataStream->Write(content.data(), static_cast<ULONG>(content.size()), &written)) ||
         written != content.size()))
        throw std::bad_alloc();
    const LARGE_INTEGER start{};
    DataStream->Seek(start, STREAM_SEEK_SET, nullptr);
    TotalSize = static_cast<std::int32_t>(content.size());
}

void PageProtocolHandler::LoadEmpty() {
    ReplaceDataStream();
    const LARGE_INTEGER start{};
    DataStream->Seek(start, STREAM_SEEK_SET, nullptr);
}

STDMETHODIMP PageProtocolHandler::Continue(PROTOCOLDATA*) {
    return S_OK;
}

STDMETHODIMP PageProtocolHandler::Abort(HRESULT, DWORD) {
    return E_NOTIMPL;
}

STDMETHODIMP PageProtocolHandler::Terminate(DWORD) {
    ReleaseAndClear(DataStream);
    ReleaseAndClear(ProtocolSink);
    return S_OK;
}

STDMETHODIMP PageProtocolHandler::Suspend() {
    return E_NOTIMPL;
}

STDMETHODIMP PageProtocolHandler::Resume() {
    return E_NOTIMPL;
}

STDMETHODIMP PageProtocolHandler::Read(void* pv, ULONG cb, ULONG* pcbRead) {
    ULONG count = 0;
    if (DataStream)
        DataStream->Read(pv, cb, &count);
    if (pcbRead)
        *pcbRead = count;
    BytesDelivered += static_cast<std::int32_t>(count);
    return BytesDelivered == TotalSize ? S_FALSE : E_PENDING;
}

STDMETHODIMP PageProtocolHandler::Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) {
    return E_NOTIMPL;
}

STDMETHODIMP PageProtocolHandler::LockRequest(DWORD) {
    return S_OK;
}

STDMETHODIMP PageProtocolHandler::UnlockRequest() {
    return S_OK;
}

STDMETHODIMP PageProtocolHandler::InterfaceSupportsErrorInfo(REFIID riid) {
    return IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IInternetProtocol) ||
                   IsEqualIID(riid, IID_ISupportErrorInfo)
               ? S_OK
               : S_FALSE;
}

// --- PageProtocolHandlerFactory -----------------------------------------------------

STDMETHODIMP PageProtocolHandlerFactory::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) PageProtocolHandlerFactory::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refCount_));
}

STDMETHODIMP_(ULONG) PageProtocolHandlerFactory::Release() {
    const LONG count = InterlockedDecrement(&refCount_);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

STDMETHODIMP PageProtocolHandlerFactory::CreateInstance(IUnknown* outer, REFIID iid,
                                                        void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer && !IsEqualIID(iid, IID_IUnknown))
        return CLASS_E_NOAGGREGATION;
    PageProtocolHandler* protocol = new (std::nothrow) PageProtocolHandler(outer);
    if (!protocol)
        return E_OUTOFMEMORY;
    IUnknown* inner = protocol->InnerUnknown();
    const HRESULT result = inner->QueryInterface(iid, object);
    inner->Release();
    return result;
}

STDMETHODIMP PageProtocolHandlerFactory::LockServer(BOOL lock) {
    return CoLockObjectExternal(this, lock, TRUE);
}

} // namespace win32
