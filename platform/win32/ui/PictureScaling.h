#pragma once
// Pictures drawn at another size than their own (the screen's scale, a
// stretched logo), smoothly: made larger, every target pixel blends the
// source pixels nearest its centre, so an edge at 125, 150 or 200 % stays a
// straight ramp where the system's nearest-pixel stretching doubles rows and
// columns into stair-steps (and its HALFTONE mode, at 200 %, blocks of
// pixels); made smaller, every target pixel is the area-weighted mean of the
// source pixels it covers, so thin lines stay.
#include <cstdint>
#include <vector>

namespace win32 {

// `pixels` (width x height, 0xAARRGGBB, rows top-down) at targetWidth x
// targetHeight; sides up to 10,000 pixels (32-bit sums keep the reader small).
std::vector<std::uint32_t> SmoothlyScaled(const std::vector<std::uint32_t>& pixels, int width,
                                          int height, int targetWidth, int targetHeight);

} // namespace win32
