// The archive's speed against its lower bounds, in CPU time (medians of runs
// that alternate the measured code and its bound):
//   lookup      ReadEntry of the last entry        vs  inflating that entry alone
//   search      the full-text search of every page vs  inflating every page once
//                                                       into one reused buffer
//   extraction  ExtractEntriesTo into tmpfs        vs  inflating every page and
//                                                       writing it with plain calls
//   real site   the same on a real documentation site, and extract_chmLib on the
//               same files made into a CHM by chmcmd
//   load        LoadArchiveImage + index + lookup  vs  malloc + one read of the
//                                                       file, in this process
// on a generated eBook of about 60 MB and 5,000 entries; with --big the load
// also on one of about 600 MB and 50,000 entries.
//
//   archive_bench [RUNS] [--site FOLDER [--site-only]] [--big] [--load-only]
//                 [--extraction-only]
#include "archive/BookImage.h"
#include "archive/Extract.h"
#include "archive/Inflate.h"
#include "bench/BenchBook.h"
#include "bench/CpuTime.h"
#include "book/FullTextSearch.h"
#include "format/Marker.h"
#include "sys/Files.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/EntryWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <zlib.h>

namespace {

namespace fs = std::filesystem;

const char* const kScratch = "/dev/shm"; // tmpfs: no disk in the figures

struct Content {
    std::string name;
    std::string_view zlib;
};

// The compressed content of an entry, located without the reader's code.
std::string_view ContentOf(const std::string& image, const std::string& name) {
    const std::string key = format::StartMarker() + name + format::kNameTerminator;
    const std::size_t start = image.find(key) + key.size();
    const std::size_t end = image.find(format::kEndMarker + name, start);
    return std::string_view(image).substr(start, end - start);
}

// zlib alone: one stream state and one output buffer, kept large, for every
// page; Z_FINISH so that a stream that fits ends in one call.
class PlainInflater {
  public:
    PlainInflater() { inflateInit(&stream_); }
    ~PlainInflater() { inflateEnd(&stream_); }
    std::string_view Inflate(std::string_view in) {
        inflateReset(&stream_);
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        stream_.avail_in = static_cast<uInt>(in.size());
        std::size_t done = 0;
        for (;;) {
            if (buffer_.size() < done + in.size() * 4 + 4096)
                buffer_.resize(done + in.size() * 4 + 4096);
            stream_.next_out = reinterpret_cast<Bytef*>(buffer_.data() + done);
            stream_.avail_out = static_cast<uInt>(buffer_.size() - done);
            const int result = inflate(&stream_, Z_FINISH);
            done = stream_.total_out;
            if (result == Z_STREAM_END)
                return std::string_view(buffer_.data(), done);
            if (result != Z_OK && result != Z_BUF_ERROR) {
                std::fprintf(stderr, "bench: bad stream\n");
                std::exit(1);
            }
        }
    }

  private:
    z_stream stream_{};
    std::vector<char> buffer_;
};

// The floor of loading: a fresh buffer (not filled) and one read of the file.
// The caller frees the buffer, outside the timing as the image's release is.
char* ReadIntoFreshBuffer(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        std::fprintf(stderr, "bench: cannot open %s\n", path.c_str());
        std::exit(1);
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    char* buffer = static_cast<char*>(std::malloc(size));
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n <= 0) {
            std::fprintf(stderr, "bench: cannot read %s\n", path.c_str());
            std::exit(1);
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return buffer;
}

void WriteFilePlain(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        std::fprintf(stderr, "bench: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    ::close(fd);
}

std::string FreshFolder(const std::string& name) {
    const std::string folder = std::string(kScratch) + "/kelvra-bench-" + name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder + "/";
}

void Report(const char* what, double measured, double bound, const char* boundName, double goal,
            bool& allMet) {
    const double ratio = measured / bound;
    const bool met = ratio <= goal;
    allMet = allMet && met;
    std::printf("%-30s %10.3f ms   %-34s %10.3f ms   ratio %5.2f   goal <= %.2f  %s\n", what,
                measured * 1e3, boundName, bound * 1e3, ratio, goal, met ? "met" : "NOT MET");
}

// CPU time of one ExtractEntriesTo of `image` into a fresh tmpfs folder.
double ExtractionSeconds(const std::string& image) {
    SetArchiveImage(image);
    const std::string folder = FreshFolder("extract");
    const double seconds = CpuSeconds([&] { ExtractEntriesTo(folder); });
    fs::remove_all(folder);
    return seconds;
}

// Extraction of `contents` from `image`: ExtractEntriesTo against inflating
// and writing every page with plain calls, alternated.
Pair MeasureExtraction(const std::string& image, const std::vector<Content>& contents, int runs) {
    std::set<std::string> folders;
    for (const Content& content : contents)
        for (std::size_t at = content.name.find('/'); at != std::string::npos;
             at = content.name.find('/', at + 1))
            folders.insert(content.name.substr(0, at));
    PlainInflater inflater;
    return Alternate(
        runs, [&] { return ExtractionSeconds(image); },
        [&] {
            const std::string folder = FreshFolder("bound");
            const double seconds = CpuSeconds([&] {
                for (const std::string& sub : folders)
                    ::mkdir((folder + sub).c_str(), 0700);
                for (const Content& content : contents)
                    WriteFilePlain(folder + content.name, inflater.Inflate(content.zlib));
            });
            fs::remove_all(folder);
            return seconds;
        });
}

// What the pages are made of: how much they shrink decides how much of the
// time inflation takes (text that barely shrinks is literal after literal,
// where a fast inflater gains least) and their number what creating the
// files takes.
void PrintPages(const std::vector<Content>& contents) {
    PlainInflater inflater;
    double compressed = 0;
    double inflated = 0;
    for (const Content& content : contents) {
        compressed += static_cast<double>(content.zlib.size());
        inflated += static_cast<double>(inflater.Inflate(content.zlib).size());
    }
    const double files = static_cast<double>(contents.size());
    std::printf("    (%zu pages of %.1f KB on average, inflated from %.0f%% of that)\n",
                contents.size(), inflated / files / 1e3, 100 * compressed / inflated);
}

// The files of a real site as an eBook image, and where each content lies.
std::string PackSite(const std::string& site, std::vector<Content>& contents) {
    std::string image =
        "MZ generated reader stub " + format::StartMarker() + std::string(4096, '\x90');
    std::vector<std::pair<std::size_t, std::size_t>> places; // offset, size
    WalkRules rules;
    rules.followOutsideLinks = true; // Debian's sites link shared scripts elsewhere
    for (const PageFile& page : CollectPages(site, {}, rules)) {
        const std::size_t nameSize = page.name.size();
        const std::string entry = EncodeEntry(page.name, sys::ReadWholeFile(page.path.string()));
        places.emplace_back(image.size() + 4 + nameSize + 1, entry.size() - 4 - 2 * nameSize - 5);
        image += entry;
        contents.push_back({page.name, std::string_view()});
    }
    for (std::size_t i = 0; i < contents.size(); ++i)
        contents[i].zlib = std::string_view(image).substr(places[i].first, places[i].second);
    return image;
}

// A real site, also against chmlib on the same files as a CHM.
void MeasureSite(const std::string& site, int runs, bool& allMet) {
    std::vector<Content> contents;
    const std::string image = PackSite(site, contents);
    const Pair pair = MeasureExtraction(image, contents, runs);
    Report("extraction: real site", pair.measured, pair.bound, "inflate + write", 1.05, allMet);
    PrintPages(contents);
    const std::string chm = std::string(kScratch) + "/kelvra-bench-site.chm";
    if (fs::exists(chm)) {
        const Pair chmPair = Alternate(
            runs, [&] { return ExtractionSeconds(image); },
            [&] {
                const std::string folder = FreshFolder("chm");
                const double seconds = ChildCpuSeconds({"extract_chmLib", chm, folder});
                fs::remove_all(folder);
                return seconds;
            });
        Report("extraction: real site", chmPair.measured, chmPair.bound,
               "extract_chmLib, same files as CHM", 1.00, allMet);
    }
    std::printf("    (%zu files, %.1f MB of eBook)\n", contents.size(), image.size() / 1e6);
}

// Loading the book from its file, building the index and one lookup, against
// reading the file into a fresh buffer in this process.
void MeasureLoad(const BenchBook& book, const char* what, int runs, bool& allMet) {
    const std::string path = std::string(kScratch) + "/kelvra-bench-book";
    sys::WriteWholeFile(path, book.image);
    SetArchiveImagePath(path);
    const std::string& last = book.names.back();
    const Pair pair = Alternate(
        runs,
        [&] {
            ClearArchiveImage();
            return CpuSeconds([&] {
                LoadArchiveImage();
                ReadEntry(last);
            });
        },
        [&] {
            char* buffer = nullptr;
            const double seconds = CpuSeconds([&] { buffer = ReadIntoFreshBuffer(path); });
            std::free(buffer);
            return seconds;
        });
    Report(what, pair.measured, pair.bound, "malloc + one read of the file", 1.15, allMet);
    SetArchiveImagePath("");
    ClearArchiveImage();
    fs::remove(path);
}

} // namespace

int main(int argc, char** argv) {
    int runs = 7;
    std::string site;
    bool siteOnly = false;
    bool big = false;
    bool loadOnly = false;
    bool extractionOnly = false; // for profiling the extraction alone
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--site") == 0 && i + 1 < argc)
            site = argv[++i];
        else if (std::strcmp(argv[i], "--site-only") == 0)
            siteOnly = true;
        else if (std::strcmp(argv[i], "--big") == 0)
            big = true;
        else if (std::strcmp(argv[i], "--load-only") == 0)
            loadOnly = true;
        else if (std::strcmp(argv[i], "--extraction-only") == 0)
            extractionOnly = true;
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    bool allMet = true;
    if (siteOnly && !site.empty()) {
        std::printf("CPU time, medians of %d alternated runs\n", runs);
        MeasureSite(site, runs, allMet);
        return allMet ? 0 : 1;
    }

    const BenchBook book = GenerateBenchBook();
    std::printf("generated eBook: %.1f MB, %zu entries; CPU time, medians of %d alternated runs\n",
                book.image.size() / 1e6, book.names.size(), runs);
    std::vector<Content> pages;
    for (std::size_t i = 0; i < book.pages.size(); ++i)
        pages.push_back(
            {book.pages[i], std::string_view(book.image)
                                .substr(book.pageContents[i].first, book.pageContents[i].second)});

    // Lookup of the last entry, the index already built.
    if (!loadOnly && !extractionOnly) {
        const std::string& last = book.names.back();
        const std::string_view content = ContentOf(book.image, last);
        SetArchiveImage(book.image);
        ReadEntry(last);
        PlainInflater inflater;
        const Pair pair = Alternate(
            std::max(runs, 101), [&] { return CpuSeconds([&] { ReadEntry(last); }); },
            [&] { return CpuSeconds([&] { inflater.Inflate(content); }); });
        Report("lookup: ReadEntry(last entry)", pair.measured, pair.bound, "inflating that entry",
               1.00 + 0.10, allMet);
    }

    // Full-text search of every page, against inflating the same pages alone.
    if (!loadOnly && !extractionOnly) {
        const std::string query = "zq7"; // in some pages, not in most
        std::size_t hits = 0;
        PlainInflater inflater;
        std::size_t inflated = 0;
        const Pair pair = Alternate(
            runs,
            [&] {
                SetArchiveImage(book.image);
                hits = 0;
                return CpuSeconds([&] {
                    SearchPages(ArchiveImage(), query,
                                [&](const std::string&, const std::string&) { ++hits; });
                });
            },
            [&] {
                return CpuSeconds([&] {
                    for (const Content& page : pages)
                        inflated += inflater.Inflate(page.zlib).size();
                });
            });
        if (hits == 0 || inflated == 0) {
            std::printf("search found no page\n");
            return 1;
        }
        Report("search: 5,000 pages", pair.measured, pair.bound, "inflating the pages alone", 1.10,
               allMet);
    }

    // Extraction of every page into tmpfs.
    if (!loadOnly) {
        const Pair pair = MeasureExtraction(book.image, pages, runs);
        Report("extraction: generated eBook", pair.measured, pair.bound, "inflate + write", 1.05,
               allMet);
        PrintPages(pages);
    }

    if (!site.empty() && !loadOnly)
        MeasureSite(site, runs, allMet);
    if (extractionOnly)
        return allMet ? 0 : 1;

    MeasureLoad(book, "load + index + one lookup", runs, allMet);
    if (big) {
        const BenchBook bigBook = GenerateBenchBook(50000, 600u << 20);
        std::printf("    (generated eBook: %.1f MB, %zu entries)\n", bigBook.image.size() / 1e6,
                    bigBook.names.size());
        MeasureLoad(bigBook, "load + index + one lookup, big", runs, allMet);
    }

    std::printf("goals: %s\n", allMet ? "all met" : "NOT all met");
    return allMet ? 0 : 1;
}
