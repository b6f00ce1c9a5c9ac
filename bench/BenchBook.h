#pragma once
// A large generated eBook for the benchmarks: deterministic for a given seed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct BenchBook {
    std::string image;              // program bytes followed by every entry
    std::vector<std::string> names; // entry names in image order
    std::vector<std::string> pages; // the page entries' names (no .KELC)
    // Where each page's compressed content lies in the image, parallel to pages.
    std::vector<std::pair<std::size_t, std::size_t>> pageContents; // offset, size
};

// About `targetBytes` of image in `entries` entries: HTML pages of short random
// words (they compress only so far, so the size is reached with few bytes to
// make), in chapter folders, plus the settings entry, which asks for folder
// mode (pages extracted) or protocol mode (pages served from memory).
BenchBook GenerateBenchBook(std::size_t entries = 5000, std::size_t targetBytes = 60u << 20,
                            std::uint32_t seed = 1, bool folderMode = true);
