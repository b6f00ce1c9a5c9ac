// Speed of the entry lookup and of the extraction on a generated eBook of about
// 60 MB and 5,000 entries, each against its lower bound:
//   (a) ReadEntry of the last entry   vs  InflateString of that entry's content
//   (b) ExtractEntriesTo of all pages vs  inflating every page once and writing it
// Prints medians and their ratios (goal: at most 1.5 for both).
#include "archive/Extract.h"
#include "archive/Marker.h"
#include "archive/SimExe.h"
#include "archive/ZLibEx.h"
#include "bench/BenchBook.h"
#include "sys/Files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

template <typename Action> double Seconds(Action&& action) {
    const auto start = Clock::now();
    action();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The compressed content of an entry, located without the reader's code.
std::string_view ContentOf(const std::string& image, const std::string& name) {
    const std::string key = StartMarker() + name + kNameTerminator;
    const std::size_t start = image.find(key) + key.size();
    const std::size_t end = image.find(kEndMarker + name, start);
    return std::string_view(image).substr(start, end - start);
}

std::string FreshFolder(const std::string& parent, int run) {
    const std::string folder = parent + "run" + std::to_string(run);
    sys::CreateFolder(folder);
    return folder + sys::kPathSeparator;
}

void Remove(const std::string& folderWithSeparator) {
    DeleteFolderTree(folderWithSeparator.substr(0, folderWithSeparator.size() - 1));
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::printf("generating the eBook ... ");
    std::fflush(stdout);
    BenchBook book;
    const double generation = Seconds([&] { book = GenerateBenchBook(); });
    std::printf("%.1f MB, %zu entries in %.1f s\n", book.image.size() / 1e6, book.names.size(),
                generation);

    // (a) one lookup of the last entry.
    const std::string& last = book.names.back();
    const std::string lastContent(ContentOf(book.image, last));
    SetArchiveImage(book.image);
    std::string got;
    const double firstLookup = Seconds([&] { got = ReadEntry(last); });
    if (got != InflateString(lastContent)) {
        std::printf("ReadEntry gave the wrong content\n");
        return 1;
    }
    std::vector<double> lookups, inflations;
    for (int i = 0; i < std::max(runs, 21); ++i) {
        lookups.push_back(Seconds([&] { got = ReadEntry(last); }));
        inflations.push_back(Seconds([&] { got = InflateString(lastContent); }));
    }
    const double lookup = Median(lookups), inflation = Median(inflations);
    std::printf("(a) ReadEntry(last entry)   %9.1f us   InflateString alone %9.1f us   ratio %.2f"
                "   (first lookup after loading, with the index: %.1f ms)\n",
                lookup * 1e6, inflation * 1e6, lookup / inflation, firstLookup * 1e3);

    // (b) extraction of every page.
    std::vector<std::pair<std::string, std::string_view>> pages;
    for (std::size_t i = 0; i < book.pages.size(); ++i)
        pages.emplace_back(book.pages[i],
                           std::string_view(book.image)
                               .substr(book.pageContents[i].first, book.pageContents[i].second));
    const std::string parent = sys::TempFolder() + "kelvra-bench-" +
                               std::to_string(sys::TickCount()) + sys::kPathSeparator;
    sys::CreateFolder(parent);
    std::vector<double> extractions, baselines;
    for (int run = 0; run < runs; ++run) {
        // The extraction starts from a freshly loaded image: its index is built inside.
        SetArchiveImage(book.image);
        std::string folder = FreshFolder(parent, 2 * run);
        extractions.push_back(Seconds([&] { ExtractEntriesTo(folder); }));
        Remove(folder);

        folder = FreshFolder(parent, 2 * run + 1);
        baselines.push_back(Seconds([&] {
            for (const auto& [name, content] : pages) {
                std::string path = folder + name;
                std::replace(path.begin(), path.end(), '/', sys::kPathSeparator);
                std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                sys::WriteWholeFile(path, InflateString(content.data(), content.size()));
            }
        }));
        Remove(folder);
    }
    DeleteFolderTree(parent.substr(0, parent.size() - 1));
    const double extraction = Median(extractions), baseline = Median(baselines);
    std::printf("(b) ExtractEntriesTo        %9.1f ms   inflate + write     %9.1f ms   ratio %.2f"
                "   (%zu pages, median of %d)\n",
                extraction * 1e3, baseline * 1e3, extraction / baseline, pages.size(), runs);
    const bool met = lookup / inflation <= 1.5 && extraction / baseline <= 1.5;
    std::printf("goal (ratios at most 1.5): %s\n", met ? "met" : "NOT met");
    return 0;
}
