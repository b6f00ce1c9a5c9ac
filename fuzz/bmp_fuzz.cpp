// Any bytes as a Windows bitmap file: either refused with the one message, or
// a picture of opaque pixels within the decoder's size limit.
#include "format/Bitmap.h"
#include "sys/Exception.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    format::TBitmap picture;
    try {
        picture = format::DecodeBmp(file);
    } catch (const Exception& e) {
        if (std::strcmp(e.what(), "Bitmap image is not valid") != 0)
            std::abort();
        return 0;
    }
    const std::size_t pixels = picture.Pixels().size();
    if (picture.Empty() || pixels != static_cast<std::size_t>(picture.Width()) * picture.Height() ||
        pixels > format::kMaxBitmapPixels)
        std::abort();
    for (std::uint32_t pixel : picture.Pixels())
        if (pixel >> 24 != 0xFF)
            std::abort();
    return 0;
}
