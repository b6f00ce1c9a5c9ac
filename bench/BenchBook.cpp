#include "bench/BenchBook.h"

#include "format/BookFormat.h"
#include "format/Marker.h"
#include "tools/pack/EntryWriter.h"

#include <cstdio>

namespace {

struct Random {
    std::uint64_t state;
    std::uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator repeat quickly, so the upper 31 are used.
        return static_cast<std::uint32_t>(state >> 33);
    }
};

// Random lower-case words and digits: about 5 bits of entropy a byte, so zlib
// keeps roughly 70% of it.
std::string PageText(Random& random, std::size_t size, std::size_t number) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string page = "<html><head><title>Page " + std::to_string(number) +
                       "</title><link rel=\"stylesheet\" href=\"../STYLE.CSS\"></head><body><p>";
    page.reserve(size + 64);
    while (page.size() < size) {
        std::uint32_t bits = random.Next();
        const std::size_t length = 2 + bits % 8;
        bits >>= 3;
        for (std::size_t i = 0; i < length; ++i) {
            page += kLetters[bits % 36];
            // Fresh bits are mixed in because dividing by 36 alone would soon leave 0, and so only
            // the letter a.
            bits = bits / 36 + random.Next() % 4096;
        }
        page += (random.Next() % 12 == 0) ? ".</p>\n<p>" : " ";
    }
    return page + "</p></body></html>\n";
}

} // namespace

BenchBook GenerateBenchBook(std::size_t entries, std::size_t targetBytes, std::uint32_t seed,
                            bool folderMode) {
    BenchBook book;
    Random random{seed};
    book.image =
        "MZ generated reader stub " + format::StartMarker() + std::string(64 * 1024, '\x90');
    book.image.reserve(targetBytes + targetBytes / 8);
    book.names.push_back(format::kSettingsEntry);
    // DATA position 17: '1' extracts the pages, '0' serves them from memory.
    const std::string data = folderMode ? "11111111100000000101" : "11111111100000000001";
    book.image +=
        EncodeEntry(format::kSettingsEntry, "[cSettings]\r\nDATA=" + data + "\r\nhome=INDEX.HTM");
    // Compressed pages come out at about 0.66 of their text.
    const std::size_t pageText = targetBytes / entries * 100 / 66;
    for (std::size_t i = 1; i < entries; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "CH%03zu/PAGE%05zu.HTM", i / 100, i);
        book.names.push_back(name);
        const std::string entry = EncodeEntry(name, PageText(random, pageText, i));
        const std::size_t nameSize = book.names.back().size();
        book.pages.push_back(name);
        book.pageContents.emplace_back(book.image.size() + 4 + nameSize + 1,
                                       entry.size() - 4 - nameSize - 1 - 4 - nameSize);
        book.image += entry;
    }
    return book;
}
