/*
 * Turns the bytes of a Windows bitmap file into opaque 32-bit pixels, top row first. DecodeBmp
 * reads the headers, settles size and depth, builds the palette or the channel masks, checks that
 * the rows lie inside the file, and only then allocates and converts. Header and palette fields go
 * through Reader, which checks each byte's position; the pixel loop uses raw pointers and depends
 * on the range check before it. Malformed input leaves by one Exception text, thrown before
 * LoadFromBytes assigns its result.
 */
#include "format/Bitmap.h"

#include "sys/Exception.h"

#include <bit>
#include <cstring>

namespace format {
namespace {

constexpr const char* kNotValid = "Bitmap image is not valid";

[[noreturn]] void NotValid() {
    throw Exception(kNotValid);
}

// Little-endian reads that fail instead of leaving `file`.
struct Reader {
    std::string_view file;

    std::uint32_t U8(std::size_t at) const {
        if (at >= file.size())
            NotValid();
        // The step through unsigned char keeps bytes from 0x80 up from being sign-extended when
        // char is signed.
        return static_cast<unsigned char>(file[at]);
    }
    std::uint32_t U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
};

// One channel of a bit-field mask: its shift and width, scaled to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // Mask 0x07E0 gives shift 5 and 6 bits, and 0x07E0 >> 5 is 0x3F, so it passes. Mask 0x0500 has
    // a gap: shifted by 8 it is 5, not the 3 that two adjoining bits would give. A full 32-bit
    // mask skips the test, because shifting by 32 is undefined.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (m == 0)
            return;
        shift = std::countr_zero(m);
        bits = std::popcount(m);
        if (bits < 32 && (m >> shift) != (std::uint32_t{1} << bits) - 1)
            NotValid(); // mask bits must be contiguous
    }
    // Scales the channel to 0..255. Wide channels drop their low bits; narrow ones are stretched
    // with rounding, so a 5-bit 31 becomes 255 and 16 becomes (4080 + 15) / 31 = 132. A channel
    // without a mask reads as 0.
    std::uint32_t Get(std::uint32_t value) const {
        if (bits == 0)
            return 0;
        std::uint32_t v = (value & mask) >> shift;
        if (bits >= 8)
            return v >> (bits - 8);
        std::uint32_t max = (std::uint32_t{1} << bits) - 1;
        return (v * 255 + max / 2) / max;
    }
};

std::uint32_t Opaque(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return 0xFF000000u | r << 16 | g << 8 | b;
}

} // namespace

TBitmap::TBitmap(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    // The sign tests must come first: a negative side cast to size_t would become a huge number,
    // and two of them could multiply to a plausible count.
    if (width_ < 0 || height_ < 0 ||
        pixels_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
        throw Exception(kNotValid);
}

void TBitmap::LoadFromBytes(std::string_view file) {
    *this = DecodeBmp(file);
}

TBitmap DecodeBmp(std::string_view file) {
    Reader in{file};
    // The size test comes first so that indexing the two signature bytes stays inside the view.
    if (file.size() < 14 || file[0] != 'B' || file[1] != 'M')
        NotValid();
    const std::uint32_t dataOffset = in.U32(10);
    const std::uint32_t headerSize = in.U32(14);

    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bpp = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::size_t paletteEntrySize = 4;
    // The earliest place for palette or pixels: the 14-byte file header plus the picture header,
    // so 54 for a 40-byte one.
    std::size_t afterHeader = 14 + static_cast<std::size_t>(headerSize);
    std::uint32_t masks[3] = {0, 0, 0};

    // This short header has 16-bit fields and no compression or colour count, so those stay 0:
    // uncompressed, with a full palette of 3-byte entries. Height is read as signed, so a negative
    // one means top-down here too.
    if (headerSize == 12) { // BITMAPCOREHEADER
        width = in.U16(18);
        height = static_cast<std::int16_t>(in.U16(20));
        planes = in.U16(22);
        bpp = in.U16(24);
        paletteEntrySize = 3;
    } else if (headerSize >= 40 && headerSize <= 124) { // BITMAPINFOHEADER .. BITMAPV5HEADER
        width = in.I32(18);
        height = in.I32(22);
        planes = in.U16(26);
        bpp = in.U16(28);
        compression = in.U32(30);
        colorsUsed = in.U32(46);
        if (compression == 3 || compression == 6) { // BI_BITFIELDS, BI_ALPHABITFIELDS
            // Masks follow a plain info header, or sit inside the larger ones.
            std::size_t maskAt = 54;
            // Behind a 40-byte header the masks take room of their own, three or four of 4 bytes,
            // which moves the earliest pixel position from 54 to 66 or 70. In larger headers
            // offset 54 is already inside headerSize. The fourth mask is skipped, not read.
            if (headerSize == 40)
                afterHeader += compression == 6 ? 16 : 12;
            for (int i = 0; i < 3; ++i)
                masks[i] = in.U32(maskAt + 4 * i);
        }
    } else {
        NotValid();
    }

    const bool topDown = height < 0;
    // Negating is done in 64 bits, because the lowest 32-bit height, -2^31, has no positive 32-bit
    // counterpart.
    if (topDown)
        height = -height;
    // The sides are limited before they are multiplied, so the product stays small. Both limits
    // matter: 32768 x 32768 passes the side test but is 2^30 pixels, above the 2^25 allowed.
    if (planes != 1 || width <= 0 || height <= 0 || width > kMaxBitmapSide ||
        height > kMaxBitmapSide ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxBitmapPixels)
        NotValid(); // refused before anything is allocated

    const bool paletted = bpp == 1 || bpp == 4 || bpp == 8;
    if (!paletted && bpp != 16 && bpp != 24 && bpp != 32)
        NotValid();
    const bool bitFields = compression == 3 || compression == 6;
    if (compression != 0 && !(bitFields && (bpp == 16 || bpp == 32)))
        NotValid(); // run-length and embedded JPEG/PNG are not supported

    // Palette.
    std::vector<std::uint32_t> palette;
    if (paletted) {
        std::uint32_t maxColors = 1u << bpp;
        // A count of 0 stands for the full palette, for example 16 entries at 4 bits per pixel.
        std::uint32_t count = colorsUsed == 0 ? maxColors : colorsUsed;
        if (count > maxColors)
            NotValid();
        if (afterHeader + count * paletteEntrySize > file.size())
            NotValid();
        palette.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::size_t at = afterHeader + i * paletteEntrySize;
            // Palette entries are stored blue, green, red; a fourth byte, when present, is
            // ignored.
            palette[i] = Opaque(in.U8(at + 2), in.U8(at + 1), in.U8(at));
        }
    }

    // Default masks when the file gives none: 5-5-5 for 16 bits, 8-8-8 for 32.
    if (!bitFields) {
        if (bpp == 16) {
            masks[0] = 0x7C00;
            masks[1] = 0x03E0;
            masks[2] = 0x001F;
        } else {
            masks[0] = 0xFF0000;
            masks[1] = 0x00FF00;
            masks[2] = 0x0000FF;
        }
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);

    // The pixel rows must lie wholly inside the file.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bpp + 31) / 32) * 4;
    const std::uint64_t dataSize = stride * static_cast<std::uint64_t>(height);
    // dataOffset is compared with the file size before the subtraction, which would otherwise wrap
    // around to a huge unsigned value and let the last test pass.
    if (dataOffset < afterHeader || dataOffset > file.size() || dataSize > file.size() - dataOffset)
        NotValid();

    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const unsigned char* data = reinterpret_cast<const unsigned char*>(file.data()) + dataOffset;
    for (int row = 0; row < h; ++row) {
        const unsigned char* src = data + stride * static_cast<std::uint64_t>(row);
        // Bottom-up files store the lowest row first, so file row 0 lands in row h - 1.
        int y = topDown ? row : h - 1 - row;
        std::uint32_t* dst = pixels.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            std::uint32_t value = 0;
            switch (bpp) {
            case 1:
            case 4:
            case 8: {
                int bitPos = x * static_cast<int>(bpp);
                std::uint32_t byte = src[bitPos / 8];
                // The leftmost pixel sits in the highest bits. At 4 bits per pixel, x = 0 shifts
                // by 4 and takes the high half of the byte; x = 1 has bitPos 4, shifts by 0 and
                // takes the low half.
                std::uint32_t index = (byte >> (8 - bpp - bitPos % 8)) & ((1u << bpp) - 1);
                // An index past the palette's end reads as black.
                dst[x] = index < palette.size() ? palette[index] : Opaque(0, 0, 0);
                continue;
            }
            case 16:
                value = src[2 * x] | src[2 * x + 1] << 8;
                break;
            case 24:
                dst[x] = Opaque(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                continue;
            case 32:
                // The top byte is widened to unsigned before the shift, since as an int its high
                // bit would run into the sign.
                value = src[4 * x] | src[4 * x + 1] << 8 | src[4 * x + 2] << 16 |
                        static_cast<std::uint32_t>(src[4 * x + 3]) << 24;
                break;
            }
            // Only 16-bit and 32-bit pixels get here. Bits outside the three masks, such as a
            // stored alpha, are dropped.
            dst[x] = Opaque(red.Get(value), green.Get(value), blue.Get(value));
        }
    }
    return TBitmap(w, h, std::move(pixels));
}

} // namespace format
