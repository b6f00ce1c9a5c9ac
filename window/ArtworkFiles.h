#pragma once
// The reader's built-in pictures (window/artwork/*.bmp), compiled into the
// program by the build as zlib streams: they are mostly flat colour, and a
// tenth of their size keeps the reader small.
#include <cstddef>
#include <string_view>

struct ArtworkFile {
    std::string_view name; // the file's name without ".bmp"
    std::string_view zlib; // the whole Windows bitmap file, compressed
};

extern const ArtworkFile kArtworkFiles[];
extern const std::size_t kArtworkFileCount;
