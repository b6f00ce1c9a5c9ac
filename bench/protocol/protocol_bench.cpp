// How long the page protocol handler takes to serve the last entry of the
// generated eBook (about 60 MB, 5,000 entries), against the lower bound:
// inflating that entry alone. CPU time of the process, each sample a batch of
// serves (the system's CPU clock may tick in milliseconds), batches of the two
// alternated. Prints both medians per serve and their ratio (goal: at most
// 1.10).
//
//   scripts/wine-run build/win64/bench/protocol/protocol_bench.exe [runs]
#include "archive/BookImage.h"
#include "archive/Inflate.h"
#include "bench/BenchBook.h"
#include "delivery/PageProtocol.h"
#include "platform/win32/protocol/PageProtocolHandler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using win32::PageProtocolHandlerFactory;

// Takes the handler's reports and nothing else.
class QuietSink final : public IInternetProtocolSink {
  public:
    // Clearing the pointer before the refusal is the COM rule, and it tells the handler that this
    // sink offers no further interfaces.
    STDMETHODIMP QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are constants because the sink lives on the stack of one loop pass and no
    // reference may delete it. It has to outlive the handler's use of it, so main calls Terminate
    // and Release before the pass ends.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Switch(PROTOCOLDATA*) override { return S_OK; }
    STDMETHODIMP ReportProgress(ULONG, LPCWSTR) override { return S_OK; }
    STDMETHODIMP ReportData(DWORD, ULONG progress, ULONG) override {
        // Each report overwrites the one before, so main sees the last progress value and compares
        // it with the page's full size.
        reported = progress;
        return S_OK;
    }
    STDMETHODIMP ReportResult(HRESULT, DWORD, LPCWSTR) override { return S_OK; }
    ULONG reported = 0;
};

// Needs at least one value. An even count gives the upper of the two middle values: of 4 sorted
// times, the one at index 2.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double ProcessCpuMilliseconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e4; // 100 ns units
}

// CPU milliseconds of one `work`, from a batch of `batch` of them.
template <typename F> double Milliseconds(int batch, F&& work) {
    const double start = ProcessCpuMilliseconds();
    for (int i = 0; i < batch; ++i)
        work();
    return (ProcessCpuMilliseconds() - start) / batch;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;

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

    PageProtocolHandlerFactory* factory = new PageProtocolHandlerFactory();
    constexpr int kBatch = 2000;
    std::vector<double> inflateTimes;
    std::vector<double> startTimes;
    bool wrongSize = false;
    for (int run = 0; run <= runs; ++run) {
        const double inflate = Milliseconds(
            kBatch, [&] { wrongSize |= InflateString(compressed).size() != lastSize; });
        const double start = Milliseconds(kBatch, [&] {
            IInternetProtocol* protocol = nullptr;
            factory->CreateInstance(nullptr, IID_IInternetProtocol,
                                    reinterpret_cast<void**>(&protocol));
            QuietSink sink;
            protocol->Start(url.c_str(), &sink, nullptr, 0, 0);
            protocol->Terminate(0);
            protocol->Release();
            wrongSize |= sink.reported != lastSize;
        });
        if (run == 0)
            continue; // the warm-up pair
        inflateTimes.push_back(inflate);
        startTimes.push_back(start);
    }
    if (wrongSize) {
        std::fprintf(stderr, "wrong size served, expected %zu\n", lastSize);
        return 1;
    }
    factory->Release();

    const double inflate = Median(inflateTimes);
    const double start = Median(startTimes);
    std::printf("image %.1f MB, %zu entries; last entry %s: %zu bytes (%zu compressed)\n",
                book.image.size() / 1048576.0, book.names.size(), lastName.c_str(), lastSize,
                compressed.size());
    const double ratio = start / inflate;
    std::printf("CPU time, median of %d batches of %d: inflate alone %.4f ms, "
                "PageProtocolHandler::Start %.4f ms, ratio %.2f   goal <= 1.10  %s\n",
                runs, kBatch, inflate, start, ratio, ratio <= 1.10 ? "met" : "NOT MET");
    return 0;
}
