// Writes the generated benchmark eBook to a file, for looking at it with
// ebook-pack or running the reader on it: make_bench_book OUT [ENTRIES [MB]].
#include "bench/BenchBook.h"
#include "sys/Files.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_bench_book OUT [ENTRIES [MB]]\n");
        return 2;
    }
    const std::size_t entries = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 5000;
    const std::size_t megabytes = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 60;
    try {
        sys::WriteWholeFile(argv[1], GenerateBenchBook(entries, megabytes << 20).image);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_bench_book: %s\n", error.what());
        return 1;
    }
    return 0;
}
