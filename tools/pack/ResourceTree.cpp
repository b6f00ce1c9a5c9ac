/*
 * Converts between the raw bytes of a PE resource directory and a nested map of type, name and
 * language. Reading walks the three levels with nested callbacks, and each offset into the
 * directory is checked against its size before it is used. Writing first computes the size of
 * every part from the tree alone, so that offsets to later parts can be written before those parts
 * exist. Both directions rely on the key order of the maps, which puts names before numbers.
 */
#include "tools/pack/ResourceTree.h"

namespace {

constexpr uint32_t kHighBit = 0x80000000u;
constexpr int kDepth = 3;

// A directory names at most 65535 + 65535 entries; the sum of all of them in a
// damaged file must not run away either.
constexpr std::size_t kMaxEntries = 100000;

struct Reader {
    const PeImage& image;
    std::size_t base; // file offset of the resource directory
    uint32_t size;    // bytes of the resource directory
    // Entries counted over all directories of one read, not per directory: tables may be shared by
    // several parents, so a small file could otherwise unfold into a huge tree.
    std::size_t seen = 0;

    // Turns an offset within the directory into a file offset, after checking that length bytes
    // from there stay inside. Testing offset first keeps the subtraction from wrapping: with size
    // 100 and offset 90, a length of 16 is refused because 16 > 10.
    std::size_t At(uint32_t offset, uint32_t length) const {
        if (offset > size || length > size - offset)
            throw PeFormatError("its resource directory points outside itself");
        return base + offset;
    }

    // The high bit chooses the kind of key. When it is clear the low 16 bits are the number; when
    // it is set the other bits are the offset of a string, stored as a 16-bit length in UTF-16
    // units followed by the units.
    ResourceKey Key(uint32_t field) const {
        if (!(field & kHighBit))
            return ResourceId(static_cast<uint16_t>(field));
        const std::string& bytes = image.Bytes();
        const std::size_t at = At(field & ~kHighBit, 2);
        const uint16_t length = ReadU16(bytes, at);
        // Called only for its check: the length comes from the file, and the loop below reads that
        // many units.
        At((field & ~kHighBit) + 2, 2u * length);
        ResourceKey key{true, 0, {}};
        for (uint16_t i = 0; i < length; ++i)
            key.name += static_cast<char16_t>(ReadU16(bytes, at + 2 + 2 * i));
        return key;
    }

    // Calls onEntry(key, field) for each entry of the directory at `offset`.
    template <typename OnEntry> void Directory(uint32_t offset, OnEntry onEntry) {
        const std::string& bytes = image.Bytes();
        const std::size_t at = At(offset, 16);
        // The 16-byte table header ends with two counts, named entries and then numbered ones.
        // They are simply added, because Key tells the two kinds apart by the high bit of each
        // entry.
        const std::size_t count = ReadU16(bytes, at + 12) + ReadU16(bytes, at + 14);
        seen += count;
        if (seen > kMaxEntries)
            throw PeFormatError("its resource directory has too many entries");
        // The limit above has already bounded count, so 8 * count fits in 32 bits.
        At(offset + 16, static_cast<uint32_t>(8 * count));
        for (std::size_t i = 0; i < count; ++i)
            onEntry(Key(ReadU32(bytes, at + 16 + 8 * i)), ReadU32(bytes, at + 20 + 8 * i));
    }

    uint32_t Subdirectory(uint32_t field) const {
        if (!(field & kHighBit))
            throw PeFormatError("its resource directory is not three levels deep");
        return field & ~kHighBit;
    }

    ResourceData Data(uint32_t field) const {
        if (field & kHighBit)
            throw PeFormatError("its resource directory is more than three levels deep");
        const std::string& bytes = image.Bytes();
        const std::size_t at = At(field, 16);
        // Unlike the other offsets here, this is an address in the loaded image, not relative to
        // the resource directory, so the image and not At translates it.
        const uint32_t address = ReadU32(bytes, at);
        const uint32_t length = ReadU32(bytes, at + 4);
        ResourceData data;
        data.bytes = bytes.substr(image.OffsetOf(address, length), length);
        data.codePage = ReadU32(bytes, at + 8);
        return data;
    }
};

// Rounds up to the next multiple of alignment, which must not be zero: 13 with alignment 8 gives
// 20 / 8 * 8 = 16, while 16 stays 16.
uint32_t AlignUp(std::size_t value, std::size_t alignment) {
    return static_cast<uint32_t>((value + alignment - 1) / alignment * alignment);
}

void Append16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Append32(std::string& out, uint32_t value) {
    Append16(out, value & 0xFFFF);
    Append16(out, value >> 16);
}

} // namespace

bool ResourceKey::operator<(const ResourceKey& other) const {
    // Names first, then numbers in rising order, as a directory lists them.
    if (named != other.named)
        return named;
    // Only the field that is in use is compared, so the other one never makes two keys differ.
    // Names compare by UTF-16 unit, letter case included.
    return named ? name < other.name : id < other.id;
}

ResourceTree ReadResources(const PeImage& image) {
    const auto [address, size] = image.Directory(kResourceDirectory);
    if (address == 0 || size == 0)
        throw PeFormatError("it has no resource section");
    Reader reader{image, image.OffsetOf(address, size), size};
    ResourceTree tree;
    // Directory offset 0 is the root table. Repeated keys do not fail: a type or name listed twice
    // is merged into one map entry, and for a repeated language the later data replaces the
    // earlier.
    reader.Directory(0, [&](const ResourceKey& type, uint32_t typeField) {
        ResourceNames& names = tree[type];
        reader.Directory(reader.Subdirectory(typeField),
                         [&](const ResourceKey& name, uint32_t nameField) {
                             ResourceLanguages& languages = names[name];
                             reader.Directory(reader.Subdirectory(nameField),
                                              [&](const ResourceKey& language, uint32_t dataField) {
                                                  languages[language] = reader.Data(dataField);
                                              });
                         });
    });
    return tree;
}

std::string WriteResourceSection(const ResourceTree& tree, uint32_t address) {
    // Layout: every directory table (types, then each type's names, then each
    // name's languages), the data entries, the name strings, then the data.
    std::size_t tables = 16 + 8 * tree.size();
    std::size_t leaves = 0;
    for (const auto& [type, names] : tree) {
        tables += 16 + 8 * names.size();
        for (const auto& [name, languages] : names) {
            tables += 16 + 8 * languages.size();
            leaves += languages.size();
        }
    }
    std::size_t strings = tables + 16 * leaves;
    std::size_t stringBytes = 0;
    // Must count exactly what keyField appends below, a 2-byte length and 2 bytes per unit for
    // each use of a name, with repeated names stored again. A smaller count would let the resize
    // at the end cut off strings.
    auto countName = [&](const ResourceKey& key) {
        if (key.named)
            stringBytes += 2 + 2 * key.name.size();
    };
    for (const auto& [type, names] : tree) {
        countName(type);
        for (const auto& [name, languages] : names) {
            countName(name);
            for (const auto& [language, data] : languages)
                countName(language);
        }
    }

    std::string directories, entries, names, blobs;
    const uint32_t dataStart = AlignUp(strings + stringBytes, 8);
    auto keyField = [&](const ResourceKey& key) -> uint32_t {
        if (!key.named)
            return key.id;
        // The offset is taken before the string is appended, so it points at the length field that
        // starts the string.
        const uint32_t offset = static_cast<uint32_t>(strings + names.size()) | kHighBit;
        Append16(names, static_cast<uint32_t>(key.name.size()));
        for (char16_t c : key.name)
            Append16(names, c);
        return offset;
    };
    auto header = [](std::string& out, const auto& children) {
        // Only the counts are written, not which entry is of which kind. That is enough because
        // the map hands out its named keys first, the order the two counts imply.
        std::size_t named = 0;
        for (const auto& child : children)
            named += child.first.named ? 1 : 0;
        Append32(out, 0); // characteristics
        Append32(out, 0); // time stamp: none, so equal input gives equal bytes
        Append32(out, 0); // version
        Append16(out, static_cast<uint32_t>(named));
        Append16(out, static_cast<uint32_t>(children.size() - named));
    };

    // Tables are written breadth first; each entry points at the next table
    // of the level below, whose position is known from the sizes alone.
    std::size_t nextTable = 16 + 8 * tree.size();
    header(directories, tree);
    for (const auto& [type, nameMap] : tree) {
        Append32(directories, keyField(type));
        Append32(directories, static_cast<uint32_t>(nextTable) | kHighBit);
        nextTable += 16 + 8 * nameMap.size();
    }
    for (const auto& [type, nameMap] : tree) {
        header(directories, nameMap);
        for (const auto& [name, languages] : nameMap) {
            Append32(directories, keyField(name));
            Append32(directories, static_cast<uint32_t>(nextTable) | kHighBit);
            nextTable += 16 + 8 * languages.size();
        }
    }
    for (const auto& [type, nameMap] : tree)
        for (const auto& [name, languages] : nameMap) {
            header(directories, languages);
            for (const auto& [language, data] : languages) {
                Append32(directories, keyField(language));
                Append32(directories, static_cast<uint32_t>(tables + entries.size()));
                // A data entry holds the address in the loaded image, hence the section's own
                // address is added; the size below is the true length without the padding. This
                // must run before the bytes are appended, while blobs.size() is still the start of
                // this item.
                Append32(entries, static_cast<uint32_t>(address + dataStart + blobs.size()));
                Append32(entries, static_cast<uint32_t>(data.bytes.size()));
                Append32(entries, data.codePage);
                Append32(entries, 0);
                blobs += data.bytes;
                blobs.resize(AlignUp(blobs.size(), 8), '\0');
            }
        }
    // The order must match the sizes computed above, since the offsets already written depend on
    // it. The resize adds only the zero bytes up to the 8-byte boundary where the data starts.
    std::string section = directories + entries + names;
    section.resize(dataStart, '\0');
    return section + blobs;
}
