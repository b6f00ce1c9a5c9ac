// Appends one entry to an eBook file, as the tests make books with entries
// that the packing tool does not write: append_entry BOOK NAME FILE.
#include "tests/support/Files.h"
#include "tools/pack/EntryWriter.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: append_entry BOOK NAME FILE\n");
        return 2;
    }
    std::ofstream book(argv[1], std::ios::binary | std::ios::app);
    book << EncodeEntry(argv[2], ReadFileBytes(argv[3]));
    return book.good() ? 0 : 1;
}
