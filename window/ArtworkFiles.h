#pragma once
// The reader's built-in pictures (window/artwork/*.bmp), compiled into the
// program as bytes by the build.
#include <cstddef>
#include <string_view>

struct ArtworkFile {
    std::string_view name; // the file's name without ".bmp"
    std::string_view bmp;  // the whole Windows bitmap file
};

extern const ArtworkFile kArtworkFiles[];
extern const std::size_t kArtworkFileCount;
