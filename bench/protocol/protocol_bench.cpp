// How long the page protocol handler takes to serve the last entry of a large
// eBook, against the lower bound: inflating that entry alone.
//
//   scripts/wine-run build/win64/bench/protocol/protocol_bench.exe [entries] [megabytes] [runs]
#include "archive/SimExe.h"
#include "archive/ZLibEx.h"
#include "delivery/TeProtocol.h"
#include "delivery/eProtocol.h"
#include "tools/pack/EntryWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Pages of pseudo-random short words: they compress to about two thirds, as
// real text with markup does, so the image reaches its size quickly.
std::string PageText(std::uint64_t& state, std::size_t size) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string page = "<html><body><p>";
    page.reserve(size + 32);
    while (page.size() < size) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        std::uint64_t bits = state >> 20;
        const int length = 2 + static_cast<int>(bits % 8);
        bits /= 8;
        for (int i = 0; i < length; ++i, bits /= 36)
            page += kLetters[bits % 36];
        page += ' ';
    }
    return page + "</p></body></html>\n";
}

struct Book {
    std::string image;
    std::string lastName;
    std::string lastCompressed; // the last entry's zlib stream
    std::size_t lastSize = 0;   // and its inflated size
};

Book MakeBook(std::size_t entries, std::size_t megabytes) {
    Book book;
    std::uint64_t state = 1;
    const std::size_t pageText = (megabytes << 20) / entries * 3 / 2;
    book.image = "MZ generated reader stub " + std::string(64 * 1024, '\x90');
    for (std::size_t i = 0; i < entries; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "CH%03zu/PAGE%05zu.HTM", i / 100, i);
        const std::string text = PageText(state, pageText);
        if (i + 1 == entries) {
            book.lastName = name;
            book.lastCompressed = CompressWithoutMarker(text);
            book.lastSize = text.size();
        }
        book.image += EncodeEntry(name, text);
    }
    return book;
}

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
    const std::size_t entries = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 5000;
    const std::size_t megabytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 60;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 21;

    const Book book = MakeBook(entries, megabytes);
    SetArchiveImage(book.image);
    ProtocolMode = 1;
    const std::string address = "http://kelvra-pages-invalid/" + book.lastName;
    const std::wstring url(address.begin(), address.end());
    ReadEntry(book.lastName); // the lookup's one-time index

    TeProtocolFactory* factory = new TeProtocolFactory();
    std::vector<double> inflateTimes;
    std::vector<double> startTimes;
    for (int run = 0; run < runs; ++run) {
        std::size_t inflated = 0;
        inflateTimes.push_back(
            Milliseconds([&] { inflated = InflateString(book.lastCompressed).size(); }));

        IInternetProtocol* protocol = nullptr;
        factory->CreateInstance(nullptr, IID_IInternetProtocol,
                                reinterpret_cast<void**>(&protocol));
        QuietSink sink;
        startTimes.push_back(
            Milliseconds([&] { protocol->Start(url.c_str(), &sink, nullptr, 0, 0); }));
        protocol->Terminate(0);
        protocol->Release();
        if (inflated != book.lastSize || sink.reported != book.lastSize) {
            std::fprintf(stderr, "wrong size: %zu / %lu, expected %zu\n", inflated,
                         static_cast<unsigned long>(sink.reported), book.lastSize);
            return 1;
        }
    }
    factory->Release();

    const double inflate = Median(inflateTimes);
    const double start = Median(startTimes);
    std::printf("image %.1f MB, %zu entries; last entry %zu bytes (%zu compressed)\n",
                book.image.size() / 1048576.0, entries, book.lastSize, book.lastCompressed.size());
    std::printf("median of %d: inflate alone %.3f ms, TeProtocol::Start %.3f ms, ratio %.2f\n",
                runs, inflate, start, start / inflate);
    return 0;
}
