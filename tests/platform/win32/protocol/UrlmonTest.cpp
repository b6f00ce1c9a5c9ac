// The handler as the browser meets it: registered with COM and urlmon, and
// asked by urlmon itself for the pages of this process.
#include "tests/platform/win32/protocol/ProtocolFixture.h"

#include "platform/win32/protocol/Requester.h"

#include <gtest/gtest.h>

namespace {

using win32::CLSID_PageProtocolHandler;
using win32::PageProtocolHandler;

struct Fetched {
    HRESULT result = E_FAIL;
    std::string content;
    bool clientReleased = false; // urlmon let go of the client in the end
    int headersAsked = 0;        // times the handler asked for the request's headers
};

// A urlmon client that binds the way the browser does: asynchronously,
// reading the data as it is announced, while the thread's messages are pumped.
// Like the browser it adds the request's headers (the asking page's Referer,
// an Origin) when the request's handler asks for them.
class PageClient final : public IBindStatusCallback, public IHttpNegotiate {
  public:
    explicit PageClient(std::wstring headers) : headers_(std::move(headers)) {}

    Fetched fetched;
    bool stopped = false;
    int headersAsked = 0;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IBindStatusCallback)) {
            *object = static_cast<IBindStatusCallback*>(this);
            AddRef();
            return S_OK;
        }
        if (IsEqualIID(iid, IID_IHttpNegotiate)) {
            *object = static_cast<IHttpNegotiate*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP BeginningTransaction(LPCWSTR, LPCWSTR, DWORD, LPWSTR* added) override {
        ++headersAsked;
        *added = nullptr;
        if (headers_.empty())
            return S_OK;
        const std::size_t bytes = (headers_.size() + 1) * sizeof(wchar_t);
        *added = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
        CopyMemory(*added, headers_.c_str(), bytes);
        return S_OK;
    }
    STDMETHODIMP OnResponse(DWORD, LPCWSTR, LPCWSTR, LPWSTR* added) override {
        *added = nullptr;
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++references_); }
    STDMETHODIMP_(ULONG) Release() override {
        const long count = --references_;
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }
    STDMETHODIMP OnStartBinding(DWORD, IBinding*) override { return S_OK; }
    STDMETHODIMP GetPriority(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnLowResource(DWORD) override { return S_OK; }
    STDMETHODIMP OnProgress(ULONG, ULONG, ULONG, LPCWSTR) override { return S_OK; }
    STDMETHODIMP OnStopBinding(HRESULT result, LPCWSTR) override {
        fetched.result = result;
        stopped = true;
        return S_OK;
    }
    STDMETHODIMP GetBindInfo(DWORD* flags, BINDINFO* info) override {
        *flags = BINDF_ASYNCHRONOUS | BINDF_ASYNCSTORAGE | BINDF_PULLDATA;
        const ULONG size = info->cbSize;
        ZeroMemory(info, size);
        info->cbSize = size;
        return S_OK;
    }
    STDMETHODIMP OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM* medium) override {
        if (!medium || medium->tymed != TYMED_ISTREAM)
            return S_OK;
        char buffer[4096];
        ULONG count = 0;
        HRESULT result;
        // All data is announced at once, so read on while bytes come.
        do {
            count = 0;
            result = medium->pstm->Read(buffer, sizeof buffer, &count);
            fetched.content.append(buffer, count);
        } while (count > 0 && (result == S_OK || result == E_PENDING));
        return S_OK;
    }
    STDMETHODIMP OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

  private:
    long references_ = 1;
    std::wstring headers_;
};

void PumpMessages(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    while (GetTickCount() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(1);
    }
}

// What a urlmon client in this process receives for the address, asking with
// these request headers.
Fetched Fetch(const std::wstring& url, const std::wstring& headers = L"") {
    PageClient* client = new PageClient(headers);
    IMoniker* moniker = nullptr;
    IBindCtx* context = nullptr;
    Fetched fetched;
    if (FAILED(CreateURLMonikerEx(nullptr, url.c_str(), &moniker, URL_MK_UNIFORM)) ||
        FAILED(CreateAsyncBindCtx(0, client, nullptr, &context))) {
        ADD_FAILURE() << "no moniker";
        return fetched;
    }
    IStream* stream = nullptr;
    const HRESULT bound =
        moniker->BindToStorage(context, nullptr, IID_IStream, reinterpret_cast<void**>(&stream));
    if (stream)
        stream->Release();
    for (int i = 0; SUCCEEDED(bound) && i < 500 && !client->stopped; ++i)
        PumpMessages(10);
    fetched = client->fetched;
    fetched.headersAsked = client->headersAsked;
    if (FAILED(bound))
        fetched.result = bound;
    RevokeBindStatusCallback(context, client);
    context->Release();
    moniker->Release();
    // urlmon lets go of the client once the messages it posted are handled.
    for (int i = 0; i < 100 && !fetched.clientReleased; ++i) {
        PumpMessages(10);
        fetched.clientReleased = client->AddRef() == 2;
        client->Release();
    }
    client->Release();
    return fetched;
}

class UrlmonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetArchiveImage(SampleImage());
        RegisterProtocolClassObject();
        liveBefore_ = PageProtocolHandler::LiveObjects();
    }
    // As the program ends: the namespace goes with the window, then the rest.
    // Every case leaves urlmon as it found it, so that the cases also pass
    // one after the other in one process.
    void TearDown() override {
        UnregisterPageProtocol();
        ReleasePageProtocol();
        RevokeProtocolClassObject();
        if (expectAllReleased_) {
            EXPECT_EQ(LiveObjects(), 0);
        }
        ProtocolMode = 0;
        ClearArchiveImage();
    }

    // Handler objects of this case: an earlier case may have left some with
    // Wine's urlmon.
    long LiveObjects() const { return PageProtocolHandler::LiveObjects() - liveBefore_; }

    bool expectAllReleased_ = true;
    long liveBefore_ = 0;
};

// Nothing listens on this port: the system's own handler fails at once.
constexpr const wchar_t* kOtherHost = L"http://127.0.0.1:1/A.HTM";

TEST_F(UrlmonTest, ServesPagesUnderPageBaseOnceRegistered) {
    RegisterPageProtocol();
    EXPECT_EQ(PageBase, L"http://kelvra-pages-invalid/");
    EXPECT_EQ(ProtocolMode, 1);

    const long made = PageProtocolHandler::CreatedObjects();
    const Fetched page = Fetch(PageBase + L"PAGE.HTM");
    EXPECT_EQ(page.result, S_OK);
    EXPECT_TRUE(page.content == PatternPage(10000)) << page.content.size() << " bytes";
    EXPECT_TRUE(page.clientReleased);
    EXPECT_EQ(PageProtocolHandler::CreatedObjects(), made + 1);
    EXPECT_EQ(LiveObjects(), 0);

    const Fetched spaced = Fetch(L"HTTP://kelvra-pages-invalid/MY%20PAGE.HTM");
    EXPECT_EQ(spaced.result, S_OK);
    EXPECT_EQ(spaced.content, "<p>spaced</p>");
}

TEST_F(UrlmonTest, AnEntryThatDoesNotInflateFailsTheDownload) {
    RegisterPageProtocol();
    const Fetched bad = Fetch(PageBase + L"BAD.HTM");
    EXPECT_EQ(bad.result, INET_E_DOWNLOAD_FAILURE);
    EXPECT_EQ(bad.content, "");
}

TEST_F(UrlmonTest, OtherHostsAreDeclined) {
    RegisterPageProtocol();
    const long made = PageProtocolHandler::CreatedObjects();
    const Fetched other = Fetch(kOtherHost);
    EXPECT_EQ(PageProtocolHandler::CreatedObjects(), made + 1); // the handler was asked
    // Wine's urlmon ends the binding with the handler's answer where Windows
    // would ask its own http handler next.
    EXPECT_EQ(other.result, INET_E_USE_DEFAULT_PROTOCOLHANDLER);
    EXPECT_EQ(other.content, "");
    expectAllReleased_ = false; // and Wine keeps that binding's objects
}

// The book's own pages, frames and scripts ask with a Referer under PageBase
// (or none: the reader's own navigation); an outside page that the book
// links to names itself, and gets nothing.
TEST_F(UrlmonTest, OnlyTheBooksOwnPagesReadIt) {
    RegisterPageProtocol();
    const struct Case {
        const wchar_t* headers;
        bool served;
    } cases[] = {
        {L"", true},
        {L"Referer: http://kelvra-pages-invalid/INDEX.HTM\r\n", true},
        {L"Accept: */*\r\nreferer: HTTP://Kelvra-Pages-Invalid/SUB/FRAME.HTM?x#y\r\n", true},
        {L"Origin: http://kelvra-pages-invalid\r\n", true},
        {L"Referer: http://outside.invalid/page.htm\r\n", false},
        {L"Referer: https://kelvra-pages-invalid/INDEX.HTM\r\n", false},
        {L"Referer: http://kelvra-pages-invalid@outside.invalid/\r\n", false},
        {L"Referer: http://kelvra-pages-invalid/A.HTM\r\nOrigin: null\r\n", false},
        {L"Origin: http://outside.invalid\r\n", false},
    };
    for (const Case& c : cases) {
        const Fetched page = Fetch(PageBase + L"A.HTM", c.headers);
        EXPECT_EQ(page.headersAsked, 1);
        if (c.served) {
            EXPECT_EQ(page.result, S_OK) << c.headers;
            EXPECT_EQ(page.content, "<p>a</p>") << c.headers;
        } else {
            EXPECT_EQ(page.result, E_ACCESSDENIED) << c.headers;
            EXPECT_EQ(page.content, "") << c.headers;
        }
    }
}

// A request that names no page (an https outside page's, a no-referrer
// page's) is answered only while the page on top of the window is the book's.
TEST_F(UrlmonTest, ARequestThatNamesNoPageIsAnsweredOnlyUnderABookPage) {
    RegisterPageProtocol();
    const struct Case {
        const wchar_t* topPage;
        const wchar_t* headers;
        HRESULT result;
    } cases[] = {
        {L"https://docs.example.org/en/stable/", L"", E_ACCESSDENIED},
        {L"http://docs.example.org/no-referrer.html", L"Accept: */*\r\n", E_ACCESSDENIED},
        {L"http://kelvra-pages-invalid/INDEX.HTM", L"", S_OK},
        {L"https://docs.example.org/", L"Referer: http://kelvra-pages-invalid/INDEX.HTM\r\n", S_OK},
    };
    for (const Case& c : cases) {
        win32::TopPageAddress = c.topPage;
        EXPECT_EQ(Fetch(PageBase + L"A.HTM", c.headers).result, c.result) << c.topPage;
    }
    win32::TopPageAddress.clear();
}

TEST_F(UrlmonTest, AfterUnregisteringTheHandlerIsNoLongerAsked) {
    RegisterPageProtocol();
    ASSERT_EQ(Fetch(PageBase + L"A.HTM").content, "<p>a</p>");
    UnregisterPageProtocol();
    const long made = PageProtocolHandler::CreatedObjects();
    const Fetched after = Fetch(kOtherHost);
    EXPECT_EQ(PageProtocolHandler::CreatedObjects(), made);
    EXPECT_NE(after.result, INET_E_USE_DEFAULT_PROTOCOLHANDLER);
    EXPECT_TRUE(FAILED(after.result));
}

TEST_F(UrlmonTest, TheClassObjectIsFoundInThisProcess) {
    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(CLSID_PageProtocolHandler,
                               CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, nullptr,
                               IID_IClassFactory, reinterpret_cast<void**>(&factory)),
              S_OK);
    IInternetProtocol* protocol = nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IInternetProtocol,
                                      reinterpret_cast<void**>(&protocol)),
              S_OK);
    EXPECT_EQ(LiveObjects(), 1);
    protocol->Release();
    factory->Release();
}

} // namespace
