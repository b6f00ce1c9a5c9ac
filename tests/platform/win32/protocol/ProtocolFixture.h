#pragma once
// A small eBook image and a recording protocol sink for the handler's tests.
#include "archive/BookImage.h"
#include "delivery/PageProtocol.h"
#include "format/Marker.h"
#include "platform/win32/protocol/PageProtocolHandler.h"
#include "tools/pack/EntryWriter.h"

#include <string>
#include <vector>

// A page of `size` bytes whose content shows where each byte came from.
inline std::string PatternPage(std::size_t size) {
    std::string page(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        page[i] = static_cast<char>('a' + i % 26);
    return page;
}

// Entries: PAGE.HTM (10,000 bytes), EMPTY.HTM, MY PAGE.HTM, A.HTM,
// "P.HTM?Q=1", _STATIC/THEME.CSS, "CAFÉ.HTM" (UTF-8), "F(1).HTM" and BAD.HTM,
// whose content does not inflate.
inline std::string SampleImage() {
    return std::string("MZ program bytes ") + EncodeEntry("PAGE.HTM", PatternPage(10000)) +
           EncodeEntry("EMPTY.HTM", "") + EncodeEntry("MY PAGE.HTM", "<p>spaced</p>") +
           EncodeEntry("A.HTM", "<p>a</p>") + EncodeEntry("P.HTM?Q=1", "<p>query</p>") +
           EncodeEntry("_STATIC/THEME.CSS", "p{}") + EncodeEntry("CAF\xC3\xA9.HTM", "<p>cafe</p>") +
           EncodeEntry("F(1).HTM", "<p>f1</p>") + format::StartMarker() + "BAD.HTM" +
           format::kNameTerminator + "not a zlib stream" + format::kEndMarker + "BAD.HTM";
}

// Records what the handler reports; counts the references it is given.
class RecordingSink final : public IInternetProtocolSink {
  public:
    struct Report {
        DWORD flags;
        ULONG progress;
        ULONG progressMax;
    };

    long references = 0;
    std::vector<Report> data;
    std::vector<HRESULT> results;
    std::wstring resultText;
    // When set, ReportData reads the whole page at once, as a browser may.
    IInternetProtocol* readInsideReportData = nullptr;
    std::string readInside;
    // When set, ReportData ends the request at once, as a browser may.
    IInternetProtocol* terminateInsideReportData = nullptr;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IInternetProtocolSink)) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++references); }
    STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(--references); }
    STDMETHODIMP Switch(PROTOCOLDATA*) override { return S_OK; }
    STDMETHODIMP ReportProgress(ULONG, LPCWSTR) override { return S_OK; }
    STDMETHODIMP ReportData(DWORD flags, ULONG progress, ULONG progressMax) override {
        data.push_back({flags, progress, progressMax});
        if (readInsideReportData) {
            char buffer[4096];
            ULONG count = 0;
            HRESULT result;
            do {
                result = readInsideReportData->Read(buffer, sizeof buffer, &count);
                readInside.append(buffer, count);
            } while (result == E_PENDING);
        }
        if (terminateInsideReportData)
            terminateInsideReportData->Terminate(0);
        return S_OK;
    }
    STDMETHODIMP ReportResult(HRESULT result, DWORD, LPCWSTR text) override {
        results.push_back(result);
        resultText = text ? text : L"";
        return S_OK;
    }
};
