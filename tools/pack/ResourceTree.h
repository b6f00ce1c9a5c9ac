#pragma once
// A program's resources as the three levels Windows keeps them in: type, name,
// language. Read from a PE resource section and written back as a new one.
#include "tools/pack/PeImage.h"

#include <cstdint>
#include <map>
#include <string>

// A type, name or language: a number, or a name in UTF-16 (bytes, little end
// first). Names sort before numbers, as the directory lists them.
struct ResourceKey {
    bool named = false;
    uint16_t id = 0;
    std::u16string name;
    bool operator<(const ResourceKey& other) const;
};

inline ResourceKey ResourceId(uint16_t id) {
    return ResourceKey{false, id, {}};
}

struct ResourceData {
    std::string bytes;
    uint32_t codePage = 0;
};

inline constexpr uint16_t kIconResource = 3;
inline constexpr uint16_t kGroupIconResource = 14;
inline constexpr uint16_t kVersionResource = 16;

using ResourceLanguages = std::map<ResourceKey, ResourceData>;
using ResourceNames = std::map<ResourceKey, ResourceLanguages>;
using ResourceTree = std::map<ResourceKey, ResourceNames>;

// The resources of a program. Throws PeFormatError when it has none, or when
// their directory is damaged or not three levels deep.
ResourceTree ReadResources(const PeImage& image);

// The bytes of a resource section that holds `tree`, for loading at virtual
// address `address`.
std::string WriteResourceSection(const ResourceTree& tree, uint32_t address);
