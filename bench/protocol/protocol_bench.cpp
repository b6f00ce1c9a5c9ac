// How long the page protocol handler takes to serve the last entry of the
// generated eBook (about 60 MB, 5,000 entries), against the lower bound:
// inflating that entry alone. Prints both medians and their ratio (goal: at
// most 1.5).
//
//   scripts/wine-run build/win64/bench/protocol/protocol_bench.exe [runs]
#include "archive/BookImage.h"
#include "archive/Inflate.h"
#include "bench/BenchBook.h"
#include "delivery/PageProtocol.h"
#include "platform/win32/protocol/PageProtocolHandler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Takes the handler's reports and nothing else.
class QuietSink final : public IInternetProtocolSink {
  public:
    STDMETHODIMP QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Switch(PROTOCOLDATA*) override { return S_OK; }
    STDMETHODIMP ReportProgress(ULONG, LPCWSTR) override { return S_OK; }
    STDMETHODIMP ReportData(DWORD, ULONG progress, ULONG) override {
        reported = progress;
        return S_OK;
    }
    STDMETHODIMP ReportResult(HRESULT, DWORD, LPCWSTR) override { return S_OK; }
    ULONG reported = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename F> double Milliseconds(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

    const BenchBook book = GenerateBenchBook();
    const std::string& lastName = book.pages.back();
    const auto [offset, size] = book.pageContents.back();
    const std::string compressed = book.image.substr(offset, size);
    const std::size_t lastSize = InflateString(compressed).size();

    SetArchiveImage(book.image);
    ProtocolMode = 1;
    const std::string address = "http://kelvra-pages-invalid/" + lastName;
    const std::wstring url(address.begin(), address.end());
    ReadEntry(lastName); // the lookup's one-time index

    TPageProtocolHandlerFactory* factory = new TPageProtocolHandlerFactory();
    std::vector<double> inflateTimes;
    std::vector<double> startTimes;
    for (int run = 0; run < runs; ++run) {
        std::size_t inflated = 0;
        inflateTimes.push_back(Milliseconds([&] { inflated = InflateString(compressed).size(); }));

        IInternetProtocol* protocol = nullptr;
        factory->CreateInstance(nullptr, IID_IInternetProtocol,
                                reinterpret_cast<void**>(&protocol));
        QuietSink sink;
        startTimes.push_back(
            Milliseconds([&] { protocol->Start(url.c_str(), &sink, nullptr, 0, 0); }));
        protocol->Terminate(0);
        protocol->Release();
        if (inflated != lastSize || sink.reported != lastSize) {
            std::fprintf(stderr, "wrong size: %zu / %lu, expected %zu\n", inflated,
                         static_cast<unsigned long>(sink.reported), lastSize);
            return 1;
        }
    }
    factory->Release();

    const double inflate = Median(inflateTimes);
    const double start = Median(startTimes);
    std::printf("image %.1f MB, %zu entries; last entry %s: %zu bytes (%zu compressed)\n",
                book.image.size() / 1048576.0, book.names.size(), lastName.c_str(), lastSize,
                compressed.size());
    std::printf(
        "median of %d: inflate alone %.3f ms, TPageProtocolHandler::Start %.3f ms, ratio %.2f\n",
        runs, inflate, start, start / inflate);
    return 0;
}
