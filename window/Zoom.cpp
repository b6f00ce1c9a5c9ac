#include "window/Zoom.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace reader {

namespace {

// The steps most browsers use, so the sizes feel familiar.
constexpr int kSteps[] = {30, 50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};

} // namespace

int ZoomIn(int percent) {
    const int* next = std::upper_bound(std::begin(kSteps), std::end(kSteps), percent);
    return next == std::end(kSteps) ? kLargestZoom : *next;
}

int ZoomOut(int percent) {
    const int* first = std::lower_bound(std::begin(kSteps), std::end(kSteps), percent);
    return first == std::begin(kSteps) ? kSmallestZoom : *(first - 1);
}

int ZoomFromText(const std::string& text) {
    int percent = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, percent);
    if (text.empty() || error != std::errc() || stop != end)
        return kNormalZoom;
    return std::clamp(percent, kSmallestZoom, kLargestZoom);
}

std::string ZoomText(int percent) {
    return std::to_string(percent);
}

} // namespace reader
