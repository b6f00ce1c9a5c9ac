// The reader program's entry point.
#include "archive/BookImage.h"
#include "sys/Exception.h"

#include <cstdio>

int main() {
    try {
        LoadArchiveImage();
        ReadEntry("XSE1.KELC");
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
