/*
 * Builds a BMP file in memory from a plain description. MakeBmp lays out file header, info header,
 * masks, palette and rows in that order, PackRow encodes each row and PutLE each number. Rows are
 * written raw whatever the compression field says, and the spec's fields aren't checked against
 * each other. The patch functions overwrite fields in finished bytes.
 */
#pragma once
// Builds small Windows bitmap files for tests.
#include <cstdint>
#include <string>
#include <vector>

struct BmpSpec {
    std::uint32_t headerSize = 40; // 12, 40, 108 or 124
    int width = 2;
    int height = 2; // negative: rows stored top-down
    int bpp = 24;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> palette; // 0x00RRGGBB
    std::vector<std::uint32_t> masks;   // red, green, blue (bit fields)
    // Pixel values row by row from the top: palette indexes, or 0x00RRGGBB
    // for 24 bits, or the raw value for 16 and 32 bits.
    std::vector<std::uint32_t> pixels;
};

// Low byte first, so a 0x00RRGGBB colour written in 3 bytes comes out blue, green, red, as BMP
// stores it.
inline void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Row y counts from the top of the picture; pixels must hold width times height values.
inline std::string PackRow(const BmpSpec& spec, int y) {
    std::string row;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (int x = 0; x < spec.width; ++x) {
        std::uint32_t v = spec.pixels[static_cast<std::size_t>(y * spec.width + x)];
        if (spec.bpp < 8) {
            // The leftmost pixel ends in the high bits: at 4 bits, 1 then 2 give 0x12. Values
            // aren't masked, so each must fit in bpp bits.
            bits = bits << spec.bpp | v;
            bitCount += spec.bpp;
            if (bitCount == 8) {
                row += static_cast<char>(bits);
                bits = 0;
                bitCount = 0;
            }
        } else {
            PutLE(row, v, spec.bpp / 8);
        }
    }
    // Three 1-bit pixels 1, 0, 1 leave 5, shifted left by 5 to 0xA0.
    if (bitCount > 0)
        row += static_cast<char>(bits << (8 - bitCount));
    // Rows end on a 4-byte boundary: two 24-bit pixels take 6 bytes, padded to 8.
    while (row.size() % 4 != 0)
        row += '\0';
    return row;
}

inline std::string MakeBmp(const BmpSpec& spec) {
    std::string header;
    int rows = spec.height < 0 ? -spec.height : spec.height;
    PutLE(header, spec.headerSize, 4);
    if (spec.headerSize == 12) {
        PutLE(header, static_cast<std::uint32_t>(spec.width), 2);
        PutLE(header, static_cast<std::uint32_t>(spec.height), 2);
        PutLE(header, 1, 2);
        PutLE(header, static_cast<std::uint32_t>(spec.bpp), 2);
    } else {
        PutLE(header, static_cast<std::uint32_t>(spec.width), 4);
        PutLE(header, static_cast<std::uint32_t>(spec.height), 4);
        PutLE(header, 1, 2);
        PutLE(header, static_cast<std::uint32_t>(spec.bpp), 2);
        PutLE(header, spec.compression, 4);
        PutLE(header, 0, 4);    // image size
        PutLE(header, 2835, 4); // pixels per metre
        PutLE(header, 2835, 4);
        PutLE(header, spec.colorsUsed, 4);
        PutLE(header, 0, 4); // important colours
        if (spec.headerSize > 40)
            for (std::uint32_t m : spec.masks)
                PutLE(header, m, 4);
        // Zero-fills the rest of a longer header; after a 40-byte one the masks follow separately.
        header.resize(spec.headerSize, '\0');
        if (spec.headerSize == 40)
            for (std::uint32_t m : spec.masks)
                PutLE(header, m, 4);
    }
    for (std::uint32_t c : spec.palette)
        PutLE(header, c, spec.headerSize == 12 ? 3 : 4);
    std::string data;
    // A positive height stores the bottom row first.
    for (int r = 0; r < rows; ++r)
        data += PackRow(spec, spec.height < 0 ? r : rows - 1 - r);
    std::string file = "BM";
    PutLE(file, static_cast<std::uint32_t>(14 + header.size() + data.size()), 4);
    PutLE(file, 0, 4);
    // Pixel data offset: 54 with a 40-byte header and no masks or palette.
    PutLE(file, static_cast<std::uint32_t>(14 + header.size()), 4);
    return file + header + data;
}

// Writes a 32-bit value into an existing file at `offset`.
inline void Patch32(std::string& file, std::size_t offset, std::uint32_t value) {
    // Overwrites in place, so all four bytes must already exist.
    for (int i = 0; i < 4; ++i)
        file[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void Patch16(std::string& file, std::size_t offset, std::uint16_t value) {
    file[offset] = static_cast<char>(value & 0xFF);
    file[offset + 1] = static_cast<char>(value >> 8);
}
