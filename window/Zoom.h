#pragma once
// The page zoom the reader's own keys step through (Ctrl+Plus, Ctrl+Minus,
// Ctrl+0, Ctrl+wheel), in percent of the page's own size, and its stored form.
#include <string>

namespace reader {

inline constexpr int kNormalZoom = 100;
inline constexpr int kSmallestZoom = 30;
inline constexpr int kLargestZoom = 300;

// The next step above or below `percent`; the limits stay where they are.
int ZoomIn(int percent);
int ZoomOut(int percent);

// A stored zoom: a decimal number of percent, held within the limits;
// anything else (nothing stored, a damaged value) is the normal size.
int ZoomFromText(const std::string& text);
std::string ZoomText(int percent);

} // namespace reader
