/*
 * Builds the headers of Windows and ELF programs in memory and checks which section names
 * DebugSectionNames reports from them. Pe and Elf64 lay out the section and string tables through
 * Put and PutText, which grow the buffer with zeros, so a field may be written before the bytes
 * around it exist. No section has contents, since the names alone decide the answer.
 */
#include "tools/pack/DebugSections.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Writes the low `size` bytes of the value, lowest byte first, as both formats store their numbers
// here: 0x40 in four bytes becomes 40 00 00 00.
void Put(std::string& bytes, std::size_t at, std::uint64_t value, int size) {
    if (bytes.size() < at + size)
        bytes.resize(at + size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutText(std::string& bytes, std::size_t at, const std::string& text) {
    if (bytes.size() < at + text.size())
        bytes.resize(at + text.size(), '\0');
    bytes.replace(at, text.size(), text);
}

// A Windows program's headers with the given section names; a name longer
// than eight bytes goes to the string table as the linker writes it ("/N").
std::string Pe(const std::vector<std::string>& sections) {
    std::string pe(0x40, '\0');
    PutText(pe, 0, "MZ");
    Put(pe, 0x3C, 0x40, 4);
    PutText(pe, 0x40, std::string("PE\0\0", 4));
    Put(pe, 0x44, 0x14C, 2);
    Put(pe, 0x46, sections.size(), 2);
    // The section table follows the 4-byte signature and the 20-byte file header, at 0x58. The
    // optional header's size is left zero, so nothing lies between them.
    const std::size_t table = 0x40 + 24;
    const std::size_t symbols = table + 40 * sections.size();
    Put(pe, 0x4C, symbols, 4); // no symbols: the string table starts here
    // The table starts with its own length in four bytes, filled in at the end. The first long
    // name therefore lies at 4 and is written "/4"; after ".debug_info" and its zero byte the next
    // is "/16".
    std::string strings(4, '\0');
    for (std::size_t i = 0; i < sections.size(); ++i) {
        std::string name = sections[i];
        if (name.size() > 8) {
            const std::size_t at = strings.size();
            strings += name + '\0';
            name = "/" + std::to_string(at);
        }
        PutText(pe, table + 40 * i, name);
    }
    // The length counts these four bytes too.
    Put(strings, 0, strings.size(), 4);
    PutText(pe, symbols, strings);
    return pe;
}

// A 64-bit ELF program's headers with the given section names.
std::string Elf64(const std::vector<std::string>& sections) {
    std::string elf(64, '\0');
    PutText(elf, 0,
            "\x7F"
            "ELF\x02\x01\x01");
    // Offset 0 must hold an empty name, which the null section uses.
    std::string strings(1, '\0');
    std::vector<std::size_t> nameAt;
    for (const std::string& name : sections) {
        nameAt.push_back(strings.size());
        strings += name + '\0';
    }
    nameAt.push_back(strings.size());
    strings += std::string(".shstrtab") + '\0';
    const std::size_t count = sections.size() + 2; // the null section first
    // Where the section headers start, the size of one, their count, and the index of the one that
    // holds the names, which is the last.
    Put(elf, 0x28, 64, 8);
    Put(elf, 0x3A, 64, 2);
    Put(elf, 0x3C, count, 2);
    Put(elf, 0x3E, count - 1, 2);
    // With two sections given there are four headers, so the names start at 64 + 4 * 64 = 320.
    const std::size_t stringsAt = 64 + 64 * count;
    // Header 0 stays all zero as the null section, so header i takes name i - 1.
    for (std::size_t i = 1; i < count; ++i)
        Put(elf, 64 + 64 * i, nameAt[i - 1], 4);
    Put(elf, 64 + 64 * (count - 1) + 0x18, stringsAt, 8);
    PutText(elf, stringsAt, strings);
    return elf;
}

// The expected names come in the order of the section table. A .gnu_debuglink section does not
// count, as a stripped program may keep it. The program cut to 0x50 bytes still has its signature
// and section count but ends before the table at 0x58, and must give no names.
TEST(DebugSectionNames, NamesWhatAStrippedProgramWouldNotHold) {
    struct Case {
        const char* what;
        std::string program;
        std::vector<std::string> expected;
    } cases[] = {
        {"a stripped Windows program", Pe({".text", ".data", ".rsrc", ".gnu_debuglink"}), {}},
        {"a Windows program with debug data",
         Pe({".text", ".debug_info", ".data", ".debug_line"}),
         {".debug_info", ".debug_line"}},
        {"short names in the section table", Pe({".debug", ".text"}), {".debug"}},
        {"a stripped ELF program", Elf64({".text", ".gnu_debuglink"}), {}},
        {"an ELF program with debug data",
         Elf64({".text", ".debug_info", ".zdebug_str"}),
         {".debug_info", ".zdebug_str"}},
        {"neither", "#!/bin/sh\n", {}},
        {"a Windows program cut short", Pe({".text", ".debug_info"}).substr(0, 0x50), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DebugSectionNames(c.program), c.expected) << c.what;
}

} // namespace
