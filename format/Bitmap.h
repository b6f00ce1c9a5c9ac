#pragma once
// A picture in memory: 32-bit pixels decoded from a Windows bitmap file, the
// format of a book's splash, logo and button pictures.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace format {

// The largest picture the decoder accepts, in pixels: 2^25, a little more than
// an 8K display (7680 x 4320) could show, and 128 MiB once decoded. A side may
// be at most 32768 pixels. A larger picture could never be shown whole, and a
// few hundred kilobytes of compressed entry would otherwise ask for gigabytes.
inline constexpr std::size_t kMaxBitmapPixels = std::size_t{1} << 25;
inline constexpr int kMaxBitmapSide = 32768;

class TBitmap {
  public:
    TBitmap() = default;
    // Takes width x height pixels, row by row from the top.
    TBitmap(int width, int height, std::vector<std::uint32_t> pixels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Pixels row by row from the top, each 0xAARRGGBB (alpha always 0xFF).
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    std::uint32_t Pixel(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }

    // Reads a whole Windows bitmap file. Throws Exception "Bitmap image is not
    // valid" for anything else; the bitmap is unchanged then.
    void LoadFromBytes(std::string_view file);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// Decodes a Windows bitmap file (BITMAPCOREHEADER, BITMAPINFOHEADER and its
// v2 to v5 successors; 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed or
// with bit-field masks; bottom-up or top-down). Throws Exception "Bitmap image
// is not valid" for malformed input and for a picture beyond kMaxBitmapPixels,
// before allocating its pixels, and never reads outside `file`.
TBitmap DecodeBmp(std::string_view file);

} // namespace format
