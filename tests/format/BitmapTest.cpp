/*
 * Checks the BMP decoder against files built in memory from a BmpSpec. One small picture is
 * written in each layout the decoder takes, so that nearly all of them can share one list of
 * expected pixels. The same list of layouts is then cut short at every length, and other tests
 * patch single header fields to break a good file. Whatever is refused must raise an Exception
 * with one fixed message. The last part builds large blank pictures to pin the limits on size.
 */
#include "ui/Bitmap.h"
#include "sys/Exception.h"
#include "tests/support/BmpBuilder.h"
#include "ui/Streams.h"

#include <gtest/gtest.h>

namespace {

// Decoded pixels are 0xAARRGGBB with full alpha, while the colours given to a BmpSpec carry no
// alpha. kOpaque alone is therefore black.
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// A 3 x 2 picture: top row red, green, blue; bottom row white, black, red.
const std::vector<std::uint32_t> kExpected = {kOpaque | kRed,   kOpaque | kGreen, kOpaque | kBlue,
                                              kOpaque | kWhite, kOpaque,          kOpaque | kRed};

// The pixels are palette indexes: 1, 2, 3, 4, 0, 1 stand for red, green, blue, white, black, red,
// which is kExpected. The height is left to the spec's default, which the tests expect to be 2.
BmpSpec Paletted(int bpp) {
    BmpSpec spec;
    spec.width = 3;
    spec.bpp = bpp;
    spec.palette = {0, kRed, kGreen, kBlue, kWhite};
    if (bpp == 1) { // two colours only: a black and white picture
        spec.palette = {0, kWhite};
        spec.pixels = {1, 0, 1, 0, 1, 0};
    } else {
        spec.pixels = {1, 2, 3, 4, 0, 1};
        // Five entries are fewer than 4 or 8 bits can address, so the header has to state the
        // count; 0 would announce a full palette.
        spec.colorsUsed = 5;
    }
    return spec;
}

// Pixels are given as 0xRRGGBB, which suits 24 and 32 bits. The 16-bit cases replace them with
// values already packed for their layout.
BmpSpec Direct(int bpp, std::uint32_t headerSize = 40) {
    BmpSpec spec;
    spec.width = 3;
    spec.bpp = bpp;
    spec.headerSize = headerSize;
    spec.pixels = {kRed, kGreen, kBlue, kWhite, 0, kRed};
    return spec;
}

struct ValidCase {
    const char* name;
    BmpSpec spec;
    std::vector<std::uint32_t> expected;
};

// Feeds both the decoding and the truncation test, so a layout added here is covered by both. Each
// picture must be 3 x 2, as the decoding test has those sizes written in.
std::vector<ValidCase> ValidCases() {
    std::vector<ValidCase> cases;
    std::vector<std::uint32_t> blackWhite = {kOpaque | kWhite, kOpaque,          kOpaque | kWhite,
                                             kOpaque,          kOpaque | kWhite, kOpaque};
    cases.push_back({"1 bit", Paletted(1), blackWhite});
    cases.push_back({"4 bits", Paletted(4), kExpected});
    cases.push_back({"8 bits", Paletted(8), kExpected});
    BmpSpec full = Paletted(8);
    full.colorsUsed = 0; // 0 means all 256 colours
    // The padding entries are black and never indexed; they make the palette as long as the header
    // says.
    full.palette.resize(256);
    cases.push_back({"8 bits, 256 colours", full, kExpected});
    cases.push_back({"24 bits", Direct(24), kExpected});
    cases.push_back({"32 bits", Direct(32), kExpected});
    BmpSpec topDown = Direct(24);
    // A negative height marks rows stored from the top down. The decoded picture must still report
    // a height of 2 and come out the same way up.
    topDown.height = -2;
    cases.push_back({"24 bits top-down", topDown, kExpected});
    cases.push_back({"v4 header", Direct(24, 108), kExpected});
    cases.push_back({"v5 header", Direct(32, 124), kExpected});
    BmpSpec core = Paletted(8);
    core.headerSize = 12; // no colour count: the palette always has 256 entries
    core.palette.resize(256);
    cases.push_back({"core header", core, kExpected});
    BmpSpec rgb565 = Direct(16);
    rgb565.compression = 3;
    // A channel whose bits are all set must widen to 0xFF: 0xF800 has five red bits and has to
    // give 0xFF0000, not 0xF80000.
    rgb565.masks = {0xF800, 0x07E0, 0x001F};
    rgb565.pixels = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0, 0xF800};
    cases.push_back({"16 bits 5-6-5 bit fields", rgb565, kExpected});
    BmpSpec rgb555 = Direct(16);
    // Without bit fields, 16 bits hold five per channel and leave the top bit unused, so white is
    // 0x7FFF.
    rgb555.pixels = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0, 0x7C00};
    cases.push_back({"16 bits 5-5-5", rgb555, kExpected});
    BmpSpec fields32 = Direct(32, 124);
    fields32.compression = 3;
    fields32.masks = {0x000000FF, 0x0000FF00, 0x00FF0000}; // red in the low byte
    // The values are mirrored to suit the masks: 0xFF is red here, and a decoder that ignored the
    // masks would show it as blue.
    fields32.pixels = {0xFF, 0xFF00, 0xFF0000, 0xFFFFFF, 0, 0xFF};
    cases.push_back({"32 bits bit fields in v5 header", fields32, kExpected});
    return cases;
}

TEST(BitmapTest, DecodesEveryLayout) {
    for (const ValidCase& c : ValidCases()) {
        SCOPED_TRACE(c.name);
        ui::TBitmap bitmap = format::DecodeBmp(MakeBmp(c.spec));
        EXPECT_EQ(bitmap.Width(), 3);
        EXPECT_EQ(bitmap.Height(), 2);
        EXPECT_EQ(bitmap.Pixels(), c.expected);
    }
}

TEST(BitmapTest, LoadsFromTheStreamPosition) {
    ui::TMemoryStream stream;
    // Four bytes stand before the picture, so the pixel offset in its header has to be counted
    // from the stream's position and not from the stream's start.
    std::string file = "junk" + MakeBmp(Direct(24));
    stream.Write(file.data(), file.size());
    stream.SetPosition(4);
    ui::TBitmap bitmap;
    ui::LoadFromStream(bitmap, stream);
    EXPECT_EQ(bitmap.Pixels(), kExpected);
}

// Comparing the message keeps an Exception raised for another reason from passing. Any other type
// escapes the handler and fails the test.
void ExpectNotValid(const std::string& file) {
    try {
        format::DecodeBmp(file);
        ADD_FAILURE() << "decoded a malformed file";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Bitmap image is not valid");
    }
}

TEST(BitmapTest, EveryTruncationFails) {
    for (const ValidCase& c : ValidCases()) {
        SCOPED_TRACE(c.name);
        std::string file = MakeBmp(c.spec);
        // Runs from the empty file to the one that lacks just its last byte; the full length is
        // left out because it is valid.
        for (std::size_t length = 0; length < file.size(); ++length) {
            SCOPED_TRACE(length);
            ExpectNotValid(file.substr(0, length));
        }
    }
}

TEST(BitmapTest, MalformedHeadersFail) {
    // Offsets into a file with a 40-byte info header.
    constexpr std::size_t kDataOffset = 10, kHeaderSize = 14, kWidth = 18, kHeight = 22,
                          kPlanes = 26, kBpp = 28, kCompression = 30, kColorsUsed = 46;
    struct Case {
        const char* name;
        BmpSpec spec;
        // Gets the whole file by reference, so a case can also put bytes in front, as the PNG one
        // does.
        std::function<void(std::string&)> damage;
    };
    // Each case starts from a file that decodes and spoils one thing. A height of 3 asks for one
    // row more than is stored. 0x80000000 is the lowest 32-bit integer, which has no positive
    // counterpart to flip to. Four bits address 16 colours, so 17 is one too many. A palette of
    // 256 entries is announced where five are stored. A data offset of 20 falls inside the header,
    // which ends at 14 + 40 = 54.
    const std::vector<Case> cases = {
        {"not BM", Direct(24), [](std::string& f) { f[1] = 'A'; }},
        {"a PNG", Direct(24), [](std::string& f) { f = "\x89PNG\r\n\x1a\n" + f; }},
        {"header size 0", Direct(24), [&](std::string& f) { Patch32(f, kHeaderSize, 0); }},
        {"header size 39", Direct(24), [&](std::string& f) { Patch32(f, kHeaderSize, 39); }},
        {"header size 125", Direct(24), [&](std::string& f) { Patch32(f, kHeaderSize, 125); }},
        {"header size huge", Direct(24),
         [&](std::string& f) { Patch32(f, kHeaderSize, 0xFFFFFFF0u); }},
        {"width 0", Direct(24), [&](std::string& f) { Patch32(f, kWidth, 0); }},
        {"negative width", Direct(24), [&](std::string& f) { Patch32(f, kWidth, 0xFFFFFFFDu); }},
        {"height 0", Direct(24), [&](std::string& f) { Patch32(f, kHeight, 0); }},
        {"lowest height", Direct(24), [&](std::string& f) { Patch32(f, kHeight, 0x80000000u); }},
        {"width beyond the data", Direct(24), [&](std::string& f) { Patch32(f, kWidth, 100000); }},
        {"height beyond the data", Direct(24), [&](std::string& f) { Patch32(f, kHeight, 3); }},
        {"huge picture", Direct(32),
         [&](std::string& f) {
             // Each side is within the limit of 32768, but at four bytes a pixel the picture needs
             // 3,600,000,000 bytes, more than a signed 32-bit integer holds.
             Patch32(f, kWidth, 30000);
             Patch32(f, kHeight, 30000);
         }},
        {"two planes", Direct(24), [&](std::string& f) { Patch16(f, kPlanes, 2); }},
        {"7 bits per pixel", Direct(24), [&](std::string& f) { Patch16(f, kBpp, 7); }},
        {"0 bits per pixel", Direct(24), [&](std::string& f) { Patch16(f, kBpp, 0); }},
        {"run-length compressed", Paletted(8),
         [&](std::string& f) { Patch32(f, kCompression, 1); }},
        {"JPEG inside", Direct(24), [&](std::string& f) { Patch32(f, kCompression, 4); }},
        {"bit fields on 24 bits", Direct(24), [&](std::string& f) { Patch32(f, kCompression, 3); }},
        {"more colours than bits allow", Paletted(4),
         [&](std::string& f) { Patch32(f, kColorsUsed, 17); }},
        {"palette beyond the end", Paletted(8),
         [&](std::string& f) { Patch32(f, kColorsUsed, 256); }},
        {"data offset beyond the end", Direct(24),
         [&](std::string& f) { Patch32(f, kDataOffset, 0x7FFFFFFF); }},
        {"data offset inside the header", Direct(24),
         [&](std::string& f) { Patch32(f, kDataOffset, 20); }},
        {"data offset near the end", Direct(24),
         [&](std::string& f) {
             // Leaves two bytes for the pixels, less than one row.
             Patch32(f, kDataOffset, static_cast<std::uint32_t>(f.size() - 2));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = MakeBmp(c.spec);
        c.damage(file);
        ExpectNotValid(file);
    }
}

TEST(BitmapTest, BrokenBitFieldMasksFail) {
    BmpSpec zero = Direct(32, 124);
    zero.compression = 3;
    zero.masks = {0, 0xFF00, 0xFF};
    // Copied from the accepted spec so that only the masks differ: 0xF0F00000 has two groups of
    // set bits with a gap between them.
    BmpSpec gaps = zero;
    gaps.masks = {0xF0F00000, 0xFF00, 0xFF};
    // A zero mask gives a black channel; only scattered bits are refused.
    EXPECT_NO_THROW(format::DecodeBmp(MakeBmp(zero)));
    ExpectNotValid(MakeBmp(gaps));
}

TEST(BitmapTest, IndexPastThePaletteReadsBlack) {
    BmpSpec spec = Paletted(8);
    spec.colorsUsed = 2;
    spec.palette = {kRed, kGreen};
    // With two palette entries, 200 and 255 point past the end and read as black. The index 1
    // after them still gives green, so a bad index spoils only its own pixel.
    spec.pixels = {0, 1, 200, 255, 1, 0};
    ui::TBitmap bitmap = format::DecodeBmp(MakeBmp(spec));
    EXPECT_EQ(bitmap.Pixel(2, 0), kOpaque);
    EXPECT_EQ(bitmap.Pixel(0, 1), kOpaque);
    EXPECT_EQ(bitmap.Pixel(1, 1), kOpaque | kGreen);
}

TEST(BitmapTest, FailedLoadKeepsThePicture) {
    ui::TBitmap bitmap = format::DecodeBmp(MakeBmp(Direct(24)));
    // The new bytes have to be decoded in full before the old picture is given up.
    EXPECT_THROW(bitmap.LoadFromBytes("BMxx"), Exception);
    EXPECT_EQ(bitmap.Pixels(), kExpected);
}

} // namespace

namespace {

// A complete black and white picture of any size, pixel rows included, without
// building it pixel by pixel. The header is the one of a 1 x 1 picture with the
// size patched in; the rows are zero bytes.
std::string BlankMonochrome(std::uint32_t width, std::uint32_t height) {
    BmpSpec spec;
    spec.width = 1;
    spec.height = 1;
    spec.bpp = 1;
    // Index 0 is black, so rows of zero bytes decode to the opaque black that the size test looks
    // for.
    spec.palette = {0, kWhite};
    spec.pixels = {0};
    std::string file = MakeBmp(spec);
    // A row is padded to four bytes even for one pixel, so cutting four leaves just the headers
    // and the palette.
    file.resize(file.size() - 4); // the one row of the 1 x 1 picture
    Patch32(file, 18, width);
    Patch32(file, 22, height);
    // One bit per pixel, rounded up to whole groups of four bytes: 8192 columns take 1024 bytes
    // and 8193 take 1028. The 64-bit type keeps the sum and the product from wrapping.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) + 31) / 32 * 4;
    file.append(static_cast<std::size_t>(stride * height), '\0');
    return file;
}

} // namespace

// A picture larger than any window could show is refused before its pixels are
// allocated: a few megabytes of file must not turn into gigabytes of memory.
TEST(BitmapTest, PicturesBeyondTheSizeLimitFail) {
    // Two limits apply separately: 8192 x 4096 = 33,554,432 pixels in all, and 32768 on either
    // side. 32769 x 1 is tiny in area and breaks only the second, 8193 x 4096 only the first.
    struct Case {
        std::uint32_t width, height;
        bool valid;
    } cases[] = {
        {8192, 4096, true},   // exactly the limit
        {32768, 1, true},     // the widest side
        {8193, 4096, false},  // one column more than the limit
        {4096, 8193, false},  // one row more
        {32769, 1, false},    // a side beyond 32768
        {1, 32769, false},    //
        {16384, 16384, false} // a gigabyte of pixels from a 32 MiB file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The file holds all its rows, so a refusal can come only from the size and not from
        // missing data.
        const std::string file = BlankMonochrome(c.width, c.height);
        if (!c.valid) {
            ExpectNotValid(file);
            continue;
        }
        const ui::TBitmap picture = format::DecodeBmp(file);
        EXPECT_EQ(picture.Width(), static_cast<int>(c.width));
        EXPECT_EQ(picture.Height(), static_cast<int>(c.height));
        EXPECT_EQ(picture.Pixel(static_cast<int>(c.width) - 1, static_cast<int>(c.height) - 1),
                  kOpaque);
    }
}
