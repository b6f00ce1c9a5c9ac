#include "platform/win32/ui/PictureScaling.h"

#include <algorithm>

namespace win32 {

namespace {

std::uint32_t Mixed(const std::uint32_t sums[4], std::uint32_t total) {
    std::uint32_t mixed = 0;
    for (int channel = 0; channel < 4; ++channel)
        mixed |= ((sums[channel] + total / 2) / total) << (channel * 8);
    return mixed;
}

void Add(std::uint32_t sums[4], std::uint32_t pixel, std::uint32_t weight) {
    for (int channel = 0; channel < 4; ++channel)
        sums[channel] += ((pixel >> (channel * 8)) & 0xFFu) * weight;
}

// One row or column, `stride` apart, resampled from `size` pixels to
// `targetSize`. Larger: each target pixel blends the two source pixels
// nearest its centre by distance (no pixel doubled, at 150 % or 200 % alike).
// Smaller: each target pixel takes every source pixel it covers by the length
// they share.
void ResampleLine(const std::uint32_t* source, int size, int stride, std::uint32_t* target,
                  int targetSize, int targetStride) {
    auto at = [&](int s) {
        return source[static_cast<std::size_t>(std::clamp(s, 0, size - 1)) * stride];
    };
    for (int t = 0; t < targetSize; ++t) {
        std::uint32_t sums[4] = {};
        std::uint32_t total = 0;
        if (targetSize >= size) {
            // The centre's place in source pixels, in 1/(2 * targetSize) units.
            const int place = (2 * t + 1) * size - targetSize;
            const int unit = 2 * targetSize;
            const int left = place >= 0 ? place / unit : -1;
            const int towardRight = place - left * unit;
            Add(sums, at(left), static_cast<std::uint32_t>(unit - towardRight));
            Add(sums, at(left + 1), static_cast<std::uint32_t>(towardRight));
            total = static_cast<std::uint32_t>(unit);
        } else {
            const int begin = t * size;
            const int end = begin + size;
            for (int s = begin / targetSize; s < size && s * targetSize < end; ++s) {
                const int from = std::max(begin, s * targetSize);
                const int to = std::min(end, (s + 1) * targetSize);
                Add(sums, at(s), static_cast<std::uint32_t>(to - from));
            }
            total = static_cast<std::uint32_t>(size);
        }
        target[static_cast<std::size_t>(t) * targetStride] = Mixed(sums, total);
    }
}

} // namespace

std::vector<std::uint32_t> SmoothlyScaled(const std::vector<std::uint32_t>& pixels, int width,
                                          int height, int targetWidth, int targetHeight) {
    if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0)
        return {};
    std::vector<std::uint32_t> across(static_cast<std::size_t>(targetWidth) * height);
    for (int y = 0; y < height; ++y)
        ResampleLine(&pixels[static_cast<std::size_t>(y) * width], width, 1,
                     &across[static_cast<std::size_t>(y) * targetWidth], targetWidth, 1);
    std::vector<std::uint32_t> scaled(static_cast<std::size_t>(targetWidth) * targetHeight);
    for (int x = 0; x < targetWidth; ++x)
        ResampleLine(&across[x], height, targetWidth, &scaled[x], targetHeight, targetWidth);
    return scaled;
}

} // namespace win32
