#pragma once
// The stair-steps of the Back arrow's upper slanted edge (from its tip at
// 2,12 to 11,3 of its 24 pixels), in a picture of it drawn size x size: per
// row, where the edge lies (the face colour left of the arrow's body, ink
// weighing its fraction); a straight edge moves by the same amount from row
// to row, a stair-stepped one by uneven jumps. The mean change of step, in
// pixels: 0 for a straight ramp, 1 or more for doubled rows and columns.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

// How far a pixel (0x..RRGGBB) is from the face colour, 0 (face) to 1 (the
// arrow's blue, #2F6DB5, or darker).
inline double Ink(std::uint32_t pixel, std::uint32_t face) {
    int distance = 0;
    for (int shift : {16, 8, 0})
        distance += std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                             static_cast<int>((face >> shift) & 0xFF));
    int full = 0;
    for (int shift : {16, 8, 0})
        full += std::abs(static_cast<int>((0x2F6DB5u >> shift) & 0xFF) -
                         static_cast<int>((face >> shift) & 0xFF));
    return std::min(1.0, distance / static_cast<double>(full));
}

// `pixels` rows of `stride` pixels; the picture's top-left at `left`, `top`.
inline double StairSteps(const std::vector<std::uint32_t>& pixels, int stride, int left, int top,
                         int size, std::uint32_t face) {
    const double scale = size / 24.0;
    const int body = static_cast<int>(12 * scale); // inside the arrow on these rows
    std::vector<double> edge;
    for (int y = static_cast<int>(std::ceil(5 * scale)); y <= static_cast<int>(10 * scale); ++y) {
        double faceLength = 0;
        for (int x = 0; x < body; ++x)
            faceLength +=
                1 - Ink(pixels[static_cast<std::size_t>(top + y) * stride + left + x], face);
        edge.push_back(faceLength);
    }
    double changes = 0;
    for (std::size_t i = 1; i + 1 < edge.size(); ++i)
        changes += std::abs(edge[i + 1] - 2 * edge[i] + edge[i - 1]);
    return changes / static_cast<double>(edge.size() - 2);
}
