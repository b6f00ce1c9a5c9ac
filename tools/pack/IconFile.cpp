/*
 * Checks an icon file's header, picture list and pictures, and rebuilds the list in the form that
 * program resources use. Each picture's bytes are copied out unchanged while its list entry is
 * shortened to refer to a resource number. The first problem found ends the work with an
 * exception, so no partial icon is returned.
 */
#include "tools/pack/IconFile.h"

#include "tools/pack/PeImage.h"

namespace {

constexpr std::size_t kDirectoryEntrySize = 16;
// Both kinds of entry share their first 12 bytes; then comes a 4-byte file offset in the file, but
// a 2-byte resource number here.
constexpr std::size_t kGroupEntrySize = 14;
const std::string kPngSignature("\x89PNG\r\n\x1A\n", 8);

} // namespace

ProgramIcon ReadIconFile(const std::string& bytes) {
    if (bytes.size() < 6 || ReadU16(bytes, 0) != 0 || ReadU16(bytes, 2) != 1)
        throw IconFileError("it is not an icon file (no icon header)");
    const std::size_t count = ReadU16(bytes, 4);
    if (count == 0)
        throw IconFileError("it holds no picture");
    if (6 + count * kDirectoryEntrySize > bytes.size())
        throw IconFileError("it is cut short: its list of " + std::to_string(count) +
                            " pictures runs past the end of the file");
    ProgramIcon icon;
    std::string& group = icon.group;
    group.assign(6, '\0');
    WriteU16(group, 2, 1);
    WriteU16(group, 4, static_cast<uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + i * kDirectoryEntrySize;
        const uint32_t size = ReadU32(bytes, entry + 8);
        const uint32_t offset = ReadU32(bytes, entry + 12);
        const std::string number = "picture " + std::to_string(i + 1);
        // The offset is tested first so that the subtraction cannot wrap. In a 100-byte file,
        // offset 90 leaves 10 bytes, so a size of 20 is refused.
        if (size == 0 || offset > bytes.size() || size > bytes.size() - offset)
            throw IconFileError(number + " lies outside the file (offset " +
                                std::to_string(offset) + ", " + std::to_string(size) +
                                " bytes, file " + std::to_string(bytes.size()) + " bytes)");
        std::string picture = bytes.substr(offset, size);
        const bool png = picture.compare(0, kPngSignature.size(), kPngSignature) == 0;
        const bool bitmap = picture.size() >= 40 && ReadU32(picture, 0) == 40;
        if (!png && !bitmap)
            throw IconFileError(number + " is neither a PNG nor a bitmap");
        // The group entry is the file's entry with the resource number in
        // place of the file offset.
        std::string groupEntry = bytes.substr(entry, 12);
        groupEntry.resize(kGroupEntrySize, '\0');
        // Number i + 1 must match the picture's place in icon.pictures, which grows in the same
        // loop.
        WriteU16(groupEntry, 12, static_cast<uint16_t>(i + 1));
        group += groupEntry;
        icon.pictures.push_back(std::move(picture));
    }
    return icon;
}
