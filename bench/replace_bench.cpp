// The price of never leaving a part of a file: writing a file beside its
// target and renaming it into place (sys::WriteFileReplacing, used for the
// relocation copy, the hand-over and the bookmark store) against writing the
// target in place (sys::WriteWholeFile), for a 60 MB eBook and a bookmark
// store of 200 eBooks. Prints medians of 7 runs and their ratios.
#include "sys/Files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Write> double MedianSeconds(Write&& write) {
    std::vector<double> runs;
    for (int run = 0; run < 7; ++run) {
        const auto start = Clock::now();
        write();
        runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return Median(runs);
}

void Compare(const char* what, const std::string& path, const std::string& bytes) {
    const double inPlace = MedianSeconds([&] { sys::WriteWholeFile(path, bytes); });
    const double replacing = MedianSeconds([&] { sys::WriteFileReplacing(path, bytes); });
    std::printf("%-28s in place %9.3f ms   beside+rename %9.3f ms   ratio %.2f\n", what,
                inPlace * 1e3, replacing * 1e3, replacing / inPlace);
}

} // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kelvra-replace-bench";
    std::filesystem::create_directories(folder);
    std::string book(60u << 20, '\0');
    for (std::size_t i = 0; i < book.size(); ++i)
        book[i] = static_cast<char>((i * 2654435761u) >> 13);
    std::string store;
    for (int n = 0; n < 200; ++n)
        store += "Software\\KELVRA eBook\\Book " + std::to_string(n) + "=GUIDE/CHAPTER" +
                 std::to_string(n) + ".HTM\n";
    Compare("eBook copy (60 MB)", (folder / "BOOK.EXE").string(), book);
    Compare("bookmark store (200 books)", (folder / "bookmarks").string(), store);
    std::filesystem::remove_all(folder);
    return 0;
}
