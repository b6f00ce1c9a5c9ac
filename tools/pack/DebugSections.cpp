/*
 * Lists the debug sections of a program by walking the section table of its PE or ELF file.
 * DebugSectionNames tells the format from the first bytes and hands a shared Reader to the
 * matching walker. The Reader remembers a read past the end, which stops the walk with the names
 * found so far; other formats give an empty list.
 */
#include "tools/pack/DebugSections.h"

#include <cstdint>

namespace {

// Reads little-endian numbers; a read past the end gives 0 and ends the
// walk through the section table.
class Reader {
  public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}

    std::uint64_t Number(std::uint64_t at, int size) {
        // Subtracting instead of adding `size` to `at` keeps a huge offset from wrapping round and
        // passing the check.
        if (at > bytes_.size() || bytes_.size() - at < static_cast<std::uint64_t>(size)) {
            broken_ = true;
            return 0;
        }
        std::uint64_t value = 0;
        // Goes from the last byte down, as the highest comes last: 50 45 00 00 gives 0x4550.
        for (int i = size - 1; i >= 0; --i)
            value = value * 256 + static_cast<unsigned char>(bytes_[at + i]);
        return value;
    }

    // The text from `at` up to a zero byte (or `longest` bytes).
    std::string Text(std::uint64_t at, std::size_t longest) {
        if (at >= bytes_.size()) {
            broken_ = true;
            return std::string();
        }
        const std::string text = bytes_.substr(at, longest);
        return text.substr(0, text.find('\0'));
    }

    bool broken() const { return broken_; }

  private:
    // Only a reference, so the program's bytes must outlive the Reader.
    const std::string& bytes_;
    bool broken_ = false;
};

bool IsDebugName(const std::string& name) {
    return name.starts_with(".debug") || name.starts_with(".zdebug");
}

std::vector<std::string> PeDebugSections(Reader& in) {
    const std::uint64_t pe = in.Number(0x3C, 4);
    const std::uint64_t sections = in.Number(pe + 6, 2);
    // Names longer than eight bytes are "/N": offset N into the string table
    // that follows the symbol table.
    const std::uint64_t strings = in.Number(pe + 12, 4) + in.Number(pe + 16, 4) * 18;
    const std::uint64_t table = pe + 24 + in.Number(pe + 20, 2);
    std::vector<std::string> names;
    for (std::uint64_t i = 0; i < sections && !in.broken(); ++i) {
        // A name of exactly eight bytes has no closing zero, hence the length limit. A name "/4"
        // is then read from 4 bytes into the string table.
        std::string name = in.Text(table + i * 40, 8);
        if (name.size() > 1 && name[0] == '/' &&
            name.find_first_not_of("0123456789", 1) == std::string::npos)
            name = in.Text(strings + std::stoull(name.substr(1)), 256);
        if (IsDebugName(name))
            names.push_back(name);
    }
    return names;
}

std::vector<std::string> ElfDebugSections(Reader& in, bool wide) {
    const int word = wide ? 8 : 4;
    const std::uint64_t headers = in.Number(wide ? 0x28 : 0x20, word);
    const std::uint64_t entrySize = in.Number(wide ? 0x3A : 0x2E, 2);
    const std::uint64_t count = in.Number(wide ? 0x3C : 0x30, 2);
    const std::uint64_t namesIndex = in.Number(wide ? 0x3E : 0x32, 2);
    const std::uint64_t offsetField = wide ? 0x18 : 0x10;
    // Section names lie in a section of their own; its header, found by index, holds the offset of
    // that text.
    const std::uint64_t names = in.Number(headers + namesIndex * entrySize + offsetField, word);
    std::vector<std::string> found;
    for (std::uint64_t i = 0; i < count && !in.broken(); ++i) {
        const std::string name = in.Text(names + in.Number(headers + i * entrySize, 4), 256);
        if (IsDebugName(name))
            found.push_back(name);
    }
    return found;
}

} // namespace

std::vector<std::string> DebugSectionNames(const std::string& program) {
    Reader in(program);
    std::vector<std::string> names;
    // Both formats need a second check: MZ files must also have the PE signature, and ELF files
    // must be little-endian (byte 5) and 32-bit or 64-bit (byte 4 is 1 or 2). The ELF literal is
    // split because "\x7FELF" would take the E as a hex digit.
    if (program.starts_with("MZ") && in.Number(in.Number(0x3C, 4), 4) == 0x00004550)
        names = PeDebugSections(in);
    else if (program.size() > 6 &&
             program.starts_with("\x7F"
                                 "ELF") &&
             program[5] == 1 && (program[4] == 1 || program[4] == 2))
        names = ElfDebugSections(in, program[4] == 2);
    return names;
}
