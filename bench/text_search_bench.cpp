// The text search (books with mode=text) against the raw-byte tight bound of
// the same book: inflating every searched page with a reused buffer,
// lower-casing it and memmem, in CPU time (medians of alternated runs). Goal:
// at most 2.0 times the bound, on the generated eBook of about 60 MB and on a
// real documentation site.
//
//   text_search_bench [RUNS] [--site FOLDER]
#include "archive/BookImage.h"
#include "bench/BenchBook.h"
#include "bench/CpuTime.h"
#include "book/BookTextSearch.h"
#include "book/FullTextSearch.h"
#include "book/TextFolding.h"
#include "format/Marker.h"
#include "sys/Files.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/EntryWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/resource.h>
#include <zlib.h>

namespace {

constexpr double kGoal = 2.0;

// The bound: zlib alone, one stream state and one output buffer for all.
class Bound {
  public:
    Bound() { inflateInit(&stream_); }
    ~Bound() { inflateEnd(&stream_); }
    // Whether the page holds `query` in its raw bytes, A-Z lower-cased.
    bool Holds(std::string_view zlib, std::string_view query) {
        inflateReset(&stream_);
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zlib.data()));
        stream_.avail_in = static_cast<uInt>(zlib.size());
        std::size_t done = 0;
        for (;;) {
            if (buffer_.size() < done + zlib.size() * 4 + 4096)
                buffer_.resize(done + zlib.size() * 4 + 4096);
            stream_.next_out = reinterpret_cast<Bytef*>(buffer_.data() + done);
            stream_.avail_out = static_cast<uInt>(buffer_.size() - done);
            const int result = inflate(&stream_, Z_NO_FLUSH);
            done = stream_.total_out;
            if (result == Z_STREAM_END)
                break;
            if (result != Z_OK && result != Z_BUF_ERROR) {
                std::fprintf(stderr, "bench: bad stream\n");
                std::exit(1);
            }
        }
        for (std::size_t i = 0; i < done; ++i)
            if (buffer_[i] >= 'A' && buffer_[i] <= 'Z')
                buffer_[i] = static_cast<char>(buffer_[i] + 32);
        return memmem(buffer_.data(), done, query.data(), query.size()) != nullptr;
    }

  private:
    z_stream stream_{};
    std::vector<char> buffer_;
};

// The compressed content of each searched page of `image`, located with
// plain string searches before anything is timed.
std::vector<std::string_view> SearchedContents(const std::string& image) {
    std::vector<std::string_view> contents;
    const std::string start = format::StartMarker();
    std::size_t at = image.find(start);
    while ((at = image.find(start, at + 1)) != std::string::npos) {
        const std::size_t terminator = image.find(format::kNameTerminator, at);
        const std::string name = image.substr(at + 4, terminator - at - 4);
        const std::size_t end = image.find(format::kEndMarker + name, terminator);
        if (IsSearchedPageName(name))
            contents.push_back(
                std::string_view(image).substr(terminator + 1, end - terminator - 1));
    }
    return contents;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool Measure(const char* what, const std::string& image, const std::string& typed, int runs) {
    const std::vector<std::string_view> contents = SearchedContents(image);
    const TextQuery query = ParseTextQuery(typed, kSystemTextCodePage);
    SetArchiveImage(image);
    std::size_t hits = 0;
    std::size_t boundHits = 0;
    Bound bound;
    const long peakBefore = PeakKilobytes();
    const Pair pair = Alternate(
        runs,
        [&] {
            return CpuSeconds([&] {
                std::vector<TextHit> found;
                SearchBookText(ArchiveImage(), query, 0, found);
                RankTextHits(found);
                hits = found.size();
            });
        },
        [&] {
            return CpuSeconds([&] {
                boundHits = 0;
                for (const std::string_view content : contents)
                    boundHits += bound.Holds(content, typed);
            });
        });
    const double ratio = pair.measured / pair.bound;
    const bool met = ratio <= kGoal;
    std::printf("%-34s %10.3f ms   %-34s %10.3f ms   ratio %5.2f   goal <= %.2f  %s\n", what,
                pair.measured * 1e3, "inflate + lower-case + memmem", pair.bound * 1e3, ratio,
                kGoal, met ? "met" : "NOT MET");
    std::printf("    (%zu pages searched, %zu text hits, %zu raw-byte hits for \"%s\"; peak "
                "memory grew by %ld KB while searching)\n",
                contents.size(), hits, boundHits, typed.c_str(), PeakKilobytes() - peakBefore);
    return met;
}

// The files of a site as an eBook image, packed by ebook-pack's own code.
std::string PackSite(const std::string& site) {
    std::string image =
        "MZ generated reader stub " + format::StartMarker() + std::string(4096, '\x90');
    WalkRules rules;
    rules.followOutsideLinks = true; // Debian's sites link shared scripts elsewhere
    for (const PageFile& page : CollectPages(site, {}, rules))
        image += EncodeEntry(page.name, sys::ReadWholeFile(page.path.string()));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 7;
    std::string site;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--site") == 0 && i + 1 < argc)
            site = argv[++i];
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    std::printf("text search, CPU time, medians of %d alternated runs\n", runs);
    bool met = Measure("text search: generated eBook", GenerateBenchBook().image, "zq7", runs);
    if (!site.empty())
        met = Measure("text search: real site", PackSite(site), "install", runs) && met;
    return met ? 0 : 1;
}
