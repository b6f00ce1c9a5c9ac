#pragma once
// The parts of a Windows (PE) program file that resource editing needs: the
// section table, the data directories and the header checksum.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A file that is not a PE program, or whose headers do not add up.
class PeFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

uint16_t ReadU16(const std::string& bytes, std::size_t at);
uint32_t ReadU32(const std::string& bytes, std::size_t at);
void WriteU16(std::string& bytes, std::size_t at, uint16_t value);
void WriteU32(std::string& bytes, std::size_t at, uint32_t value);

struct PeSection {
    std::string name; // up to eight bytes
    uint32_t virtualSize = 0;
    uint32_t virtualAddress = 0;
    uint32_t rawSize = 0;
    uint32_t rawOffset = 0;
};

inline constexpr int kResourceDirectory = 2;
inline constexpr int kCertificateDirectory = 4;

// The headers of a PE program held in memory; edits go to `bytes`.
class PeImage {
  public:
    // Throws PeFormatError when the bytes are not a PE program.
    explicit PeImage(std::string bytes);

    const std::string& Bytes() const { return bytes_; }
    std::string TakeBytes() { return std::move(bytes_); }
    bool Is64Bit() const { return is64_; }
    const std::vector<PeSection>& Sections() const { return sections_; }

    // A data directory as {address, size}; {0, 0} when the program has none.
    std::pair<uint32_t, uint32_t> Directory(int index) const;
    void SetDirectory(int index, uint32_t address, uint32_t size);

    // The file offset of `size` bytes at a virtual address, when one section's
    // file data holds them all; throws PeFormatError otherwise.
    std::size_t OffsetOf(uint32_t address, uint32_t size) const;

    // Adds a section of initialised, read-only data after the others, in the
    // file and in the image, and returns its virtual address. Bytes behind the
    // last section's data (a symbol table) move behind the new one. `contents` is called
    // with that address and gives the section's bytes. Throws PeFormatError
    // when the section table has no room left for another entry.
    uint32_t AppendSection(const std::string& name,
                           const std::function<std::string(uint32_t address)>& contents);

    // Renames the section at `index` (at most eight bytes).
    void RenameSection(std::size_t index, const std::string& name);

  private:
    std::size_t SectionHeaderAt(std::size_t index) const;
    std::string bytes_;
    bool is64_ = false;
    std::size_t fileHeader_ = 0;     // the COFF header, after "PE\0\0"
    std::size_t optionalHeader_ = 0; // the optional header
    std::size_t sectionTable_ = 0;
    std::vector<PeSection> sections_;
};

// The header checksum Windows computes for a program file: the 16-bit sum,
// with carries folded in, of the whole file with its own field taken as 0,
// plus the file's length. Fed piece by piece, so a book is summed as it is
// written.
class PeChecksum {
  public:
    explicit PeChecksum(std::size_t checksumAt) : checksumAt_(checksumAt) {}
    void Add(const std::string& bytes);
    uint32_t Value() const;

  private:
    std::size_t checksumAt_;
    std::size_t length_ = 0;
    uint64_t sum_ = 0;
};

// The offset of the checksum field of a PE program.
std::size_t PeChecksumOffset(const std::string& bytes);
