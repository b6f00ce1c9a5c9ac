// The reader program's entry point.
#include "archive/BookImage.h"
#include "book/BookFormat.h"
#include "sys/Exception.h"

#include <cstdio>

int main() {
    try {
        LoadArchiveImage();
        // The content is dropped: a missing entry reads as empty and passes, one that does not
        // inflate throws.
        ReadEntry(book::kSettingsEntry);
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
