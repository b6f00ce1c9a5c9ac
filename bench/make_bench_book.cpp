// Writes the generated benchmark eBook to a file, for looking at it with
// ebook-pack or running the reader on it:
//   make_bench_book OUT [ENTRIES [MB]] [--reader READER] [--protocol-mode]
// With a reader the file is that program followed by the entries and a home
// page, an eBook ready to run; without, the generated stub stays in front.
// The book asks for folder mode unless --protocol-mode is given.
#include "bench/BenchBook.h"
#include "format/BookFormat.h"
#include "format/Marker.h"
#include "sys/Files.h"
#include "tools/pack/EntryWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

int main(int argc, char** argv) {
    std::vector<const char*> words;
    const char* reader = nullptr;
    bool folderMode = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--reader") == 0 && i + 1 < argc)
            reader = argv[++i];
        else if (std::strcmp(argv[i], "--protocol-mode") == 0)
            folderMode = false;
        else
            words.push_back(argv[i]);
    }
    if (words.empty()) {
        std::fprintf(stderr, "usage: make_bench_book OUT [ENTRIES [MB]] [--reader READER] "
                             "[--protocol-mode]\n");
        return 2;
    }
    const std::size_t entries = words.size() > 1 ? std::strtoul(words[1], nullptr, 10) : 5000;
    const std::size_t megabytes = words.size() > 2 ? std::strtoul(words[2], nullptr, 10) : 60;
    try {
        std::string image = GenerateBenchBook(entries, megabytes << 20, 1, folderMode).image;
        if (reader) {
            // The entries begin at the settings entry's start marker.
            const std::size_t first = image.find(format::StartMarker() + format::kSettingsEntry);
            const std::string home = "<html><head><title>Home</title></head><body><p>"
                                     "<a href=\"CH000/PAGE00001.HTM\">First page</a></p></body>"
                                     "</html>\n";
            image =
                sys::ReadWholeFile(reader) + image.substr(first) + EncodeEntry("INDEX.HTM", home);
        }
        sys::WriteWholeFile(words[0], image);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_bench_book: %s\n", error.what());
        return 1;
    }
    return 0;
}
