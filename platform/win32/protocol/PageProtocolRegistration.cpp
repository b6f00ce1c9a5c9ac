// Registration of the page protocol handler with COM and urlmon (Windows).
#include "delivery/PageProtocol.h"

#include "book/PageAddress.h"
#include "platform/win32/protocol/PageProtocolHandler.h"
#include "sys/Exception.h"
#include "sys/WideText.h"
#include "ui/Application.h"

#include <cstdio>

namespace {

using win32::CLSID_PageProtocolHandler;
using win32::PageProtocolHandlerFactory;

// The class object this process registers, and its registration.
PageProtocolHandlerFactory* gClassObject = nullptr;
DWORD gClassObjectCookie = 0;
bool gOleJoined = false;

// What RegisterPageProtocol took, held until program end.
IClassFactory* ProtocolFactory = nullptr;
IInternetSession* ProtocolSession = nullptr;

// The class object is registered while the application object initialises,
// before any window exists; at its end, after the windows (and with them the
// namespace registration) are gone, what the protocol took is given back.
const bool kRegisteredAtStart = (ui::TApplication::AddInitializeHook(RegisterProtocolClassObject),
                                 ui::TApplication::AddFinalizeHook([] {
                                     ReleasePageProtocol();
                                     RevokeProtocolClassObject();
                                 }),
                                 true);

// The system's text for a result, in UTF-8 like every exception message.
std::string SystemMessage(HRESULT result) {
    wchar_t* text = nullptr;
    const DWORD size = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = sys::WideToPath(std::wstring(text ? text : L"", size));
    if (text)
        LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    if (message.empty()) {
        // "%08lX" by hand: printf would bring MinGW's whole formatter into the reader.
        message = "OLE error ";
        const unsigned long code = static_cast<unsigned long>(result);
        for (int shift = 28; shift >= 0; shift -= 4)
            message += "0123456789ABCDEF"[(code >> shift) & 0xF];
    }
    return message;
}

} // namespace

void RegisterProtocolClassObject() {
    // OLE, not only COM: the hosted browser's in-place activation, the
    // clipboard and drag and drop need it. Its apartment is single-threaded.
    if (!gOleJoined)
        gOleJoined = SUCCEEDED(OleInitialize(nullptr));
    if (!gClassObject)
        gClassObject = new PageProtocolHandlerFactory();
    if (gClassObjectCookie == 0) {
        const HRESULT result =
            CoRegisterClassObject(CLSID_PageProtocolHandler, gClassObject, CLSCTX_LOCAL_SERVER,
                                  REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED, &gClassObjectCookie);
        if (FAILED(result)) {
            gClassObjectCookie = 0;
            throw Exception(SystemMessage(result));
        }
    }
    CoResumeClassObjects();
}

void RevokeProtocolClassObject() {
    if (gClassObjectCookie != 0) {
        CoRevokeClassObject(gClassObjectCookie);
        gClassObjectCookie = 0;
    }
    if (gClassObject) {
        gClassObject->Release();
        gClassObject = nullptr;
    }
    if (gOleJoined) {
        OleUninitialize();
        gOleJoined = false;
    }
}

void RegisterPageProtocol() {
    if (ProtocolFactory) {
        ProtocolFactory->Release();
        ProtocolFactory = nullptr;
    }
    CoGetClassObject(CLSID_PageProtocolHandler, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, nullptr,
                     IID_IClassFactory, reinterpret_cast<void**>(&ProtocolFactory));
    if (!ProtocolSession)
        CoInternetGetSession(0, &ProtocolSession, 0);
    if (ProtocolSession && ProtocolFactory)
        ProtocolSession->RegisterNameSpace(ProtocolFactory, CLSID_PageProtocolHandler, L"http", 0,
                                           nullptr, 0);
    const std::string base = PageBaseFor("http");
    PageBase.assign(base.begin(), base.end());
    ProtocolMode = 1;
}

void UnregisterPageProtocol() {
    if (ProtocolSession && ProtocolFactory)
        ProtocolSession->UnregisterNameSpace(ProtocolFactory, L"http");
}

void ReleasePageProtocol() {
    PageBase.clear();
    if (ProtocolSession) {
        ProtocolSession->Release();
        ProtocolSession = nullptr;
    }
    if (ProtocolFactory) {
        ProtocolFactory->Release();
        ProtocolFactory = nullptr;
    }
}
