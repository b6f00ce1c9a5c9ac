#include "tools/pack/PeImage.h"

#include <algorithm>

namespace {

constexpr std::size_t kSectionHeaderSize = 40;
constexpr uint32_t kReadOnlyDataSection = 0x40000040; // initialised data, readable

uint32_t AlignUp(uint64_t value, uint32_t alignment) {
    const uint64_t aligned = (value + alignment - 1) / alignment * alignment;
    if (aligned > 0xFFFFFFFFu)
        throw PeFormatError("the program would grow beyond 4 GB");
    return static_cast<uint32_t>(aligned);
}

void Need(const std::string& bytes, std::size_t at, std::size_t size) {
    if (at > bytes.size() || size > bytes.size() - at)
        throw PeFormatError("its headers reach beyond the end of the file");
}

} // namespace

uint16_t ReadU16(const std::string& bytes, std::size_t at) {
    Need(bytes, at, 2);
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
}

uint32_t ReadU32(const std::string& bytes, std::size_t at) {
    return ReadU16(bytes, at) | static_cast<uint32_t>(ReadU16(bytes, at + 2)) << 16;
}

void WriteU16(std::string& bytes, std::size_t at, uint16_t value) {
    Need(bytes, at, 2);
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void WriteU32(std::string& bytes, std::size_t at, uint32_t value) {
    WriteU16(bytes, at, static_cast<uint16_t>(value & 0xFFFF));
    WriteU16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

PeImage::PeImage(std::string bytes) : bytes_(std::move(bytes)) {
    if (bytes_.size() < 0x40 || bytes_.compare(0, 2, "MZ") != 0)
        throw PeFormatError("it is not a Windows program (no \"MZ\" header)");
    const std::size_t pe = ReadU32(bytes_, 0x3C);
    Need(bytes_, pe, 24);
    if (bytes_.compare(pe, 4, std::string("PE\0\0", 4)) != 0)
        throw PeFormatError("it is not a Windows program (no \"PE\" signature)");
    fileHeader_ = pe + 4;
    optionalHeader_ = fileHeader_ + 20;
    const uint16_t magic = ReadU16(bytes_, optionalHeader_);
    if (magic != 0x10B && magic != 0x20B)
        throw PeFormatError("its optional header is neither PE32 nor PE32+");
    is64_ = magic == 0x20B;
    sectionTable_ = optionalHeader_ + ReadU16(bytes_, fileHeader_ + 16);
    const std::size_t count = ReadU16(bytes_, fileHeader_ + 2);
    Need(bytes_, sectionTable_, count * kSectionHeaderSize);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = SectionHeaderAt(i);
        PeSection section;
        section.name = bytes_.substr(at, 8);
        section.name.resize(std::min(section.name.find('\0'), section.name.size()));
        section.virtualSize = ReadU32(bytes_, at + 8);
        section.virtualAddress = ReadU32(bytes_, at + 12);
        section.rawSize = ReadU32(bytes_, at + 16);
        section.rawOffset = ReadU32(bytes_, at + 20);
        sections_.push_back(section);
    }
}

std::size_t PeImage::SectionHeaderAt(std::size_t index) const {
    return sectionTable_ + index * kSectionHeaderSize;
}

std::pair<uint32_t, uint32_t> PeImage::Directory(int index) const {
    const std::size_t countAt = optionalHeader_ + (is64_ ? 108 : 92);
    if (static_cast<uint32_t>(index) >= ReadU32(bytes_, countAt))
        return {0, 0};
    const std::size_t at = countAt + 4 + 8 * static_cast<std::size_t>(index);
    return {ReadU32(bytes_, at), ReadU32(bytes_, at + 4)};
}

void PeImage::SetDirectory(int index, uint32_t address, uint32_t size) {
    const std::size_t countAt = optionalHeader_ + (is64_ ? 108 : 92);
    if (static_cast<uint32_t>(index) >= ReadU32(bytes_, countAt))
        throw PeFormatError("its optional header has no data directory " + std::to_string(index));
    const std::size_t at = countAt + 4 + 8 * static_cast<std::size_t>(index);
    WriteU32(bytes_, at, address);
    WriteU32(bytes_, at + 4, size);
}

std::size_t PeImage::OffsetOf(uint32_t address, uint32_t size) const {
    for (const PeSection& section : sections_) {
        const uint64_t start = section.virtualAddress;
        const uint64_t inFile =
            std::min(section.rawSize, std::max(section.virtualSize, section.rawSize));
        if (address < start || uint64_t{address} + size > start + inFile)
            continue;
        const uint64_t offset = section.rawOffset + (address - start);
        if (offset + size > bytes_.size())
            break;
        return static_cast<std::size_t>(offset);
    }
    throw PeFormatError("address " + std::to_string(address) + " lies in no section's data");
}

uint32_t PeImage::AppendSection(const std::string& name,
                                const std::function<std::string(uint32_t address)>& contents) {
    const uint32_t sectionAlignment = ReadU32(bytes_, optionalHeader_ + 32);
    const uint32_t fileAlignment = ReadU32(bytes_, optionalHeader_ + 36);
    const uint32_t headersSize = ReadU32(bytes_, optionalHeader_ + 60);
    if (sectionAlignment == 0 || fileAlignment == 0)
        throw PeFormatError("its section alignment is 0");
    // The new header must fit in the headers' space, before any section's data.
    std::size_t firstData = headersSize;
    uint64_t imageEnd = headersSize;
    for (const PeSection& section : sections_) {
        if (section.rawSize != 0)
            firstData = std::min<std::size_t>(firstData, section.rawOffset);
        imageEnd = std::max<uint64_t>(imageEnd, uint64_t{section.virtualAddress} +
                                                    std::max(section.virtualSize, section.rawSize));
    }
    const std::size_t header = SectionHeaderAt(sections_.size());
    if (header + kSectionHeaderSize > firstData ||
        bytes_.find_first_not_of('\0', header) < header + kSectionHeaderSize)
        throw PeFormatError("its section table has no room for another section");

    // The section's data goes right after the last section's. Whatever
    // follows there (a linker's symbol table) moves behind it: tools that
    // read resources by the section table expect no gap.
    std::size_t dataEnd = headersSize;
    for (const PeSection& section : sections_)
        dataEnd = std::max<std::size_t>(dataEnd, uint64_t{section.rawOffset} + section.rawSize);
    dataEnd = std::min(dataEnd, bytes_.size());
    const std::string trailing = bytes_.substr(dataEnd);

    PeSection section;
    section.name = name.substr(0, 8);
    section.virtualAddress = AlignUp(imageEnd, sectionAlignment);
    const std::string data = contents(section.virtualAddress);
    section.virtualSize = static_cast<uint32_t>(data.size());
    section.rawOffset = AlignUp(dataEnd, fileAlignment);
    section.rawSize = AlignUp(data.size(), fileAlignment);

    std::string entry(kSectionHeaderSize, '\0');
    entry.replace(0, section.name.size(), section.name);
    WriteU32(entry, 8, section.virtualSize);
    WriteU32(entry, 12, section.virtualAddress);
    WriteU32(entry, 16, section.rawSize);
    WriteU32(entry, 20, section.rawOffset);
    WriteU32(entry, 36, kReadOnlyDataSection);
    bytes_.replace(header, kSectionHeaderSize, entry);
    WriteU16(bytes_, fileHeader_ + 2, static_cast<uint16_t>(sections_.size() + 1));
    WriteU32(bytes_, optionalHeader_ + 8, ReadU32(bytes_, optionalHeader_ + 8) + section.rawSize);
    WriteU32(bytes_, optionalHeader_ + 56,
             AlignUp(uint64_t{section.virtualAddress} + section.virtualSize, sectionAlignment));
    const uint32_t symbols = ReadU32(bytes_, fileHeader_ + 8);
    if (symbols >= dataEnd && !trailing.empty())
        WriteU32(bytes_, fileHeader_ + 8,
                 static_cast<uint32_t>(symbols - dataEnd + section.rawOffset + section.rawSize));
    bytes_.resize(section.rawOffset, '\0');
    bytes_ += data;
    bytes_.resize(section.rawOffset + section.rawSize, '\0');
    bytes_ += trailing;
    sections_.push_back(section);
    return section.virtualAddress;
}

void PeImage::RenameSection(std::size_t index, const std::string& name) {
    std::string field = name.substr(0, 8);
    field.resize(8, '\0');
    bytes_.replace(SectionHeaderAt(index), 8, field);
    sections_.at(index).name = name.substr(0, 8);
}

void PeChecksum::Add(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i, ++length_) {
        if (length_ >= checksumAt_ && length_ < checksumAt_ + 4)
            continue;
        const uint64_t byte = static_cast<unsigned char>(bytes[i]);
        sum_ += (length_ & 1) ? byte << 8 : byte;
        if (sum_ > 0xFFFFFFFFu)
            sum_ = (sum_ & 0xFFFF) + (sum_ >> 16);
    }
}

uint32_t PeChecksum::Value() const {
    uint64_t sum = sum_;
    while (sum > 0xFFFF)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint32_t>(sum + length_);
}

std::size_t PeChecksumOffset(const std::string& bytes) {
    return ReadU32(bytes, 0x3C) + 4 + 20 + 64;
}
