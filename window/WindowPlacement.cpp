#include "window/WindowPlacement.h"

#include <algorithm>
#include <climits>
#include <charconv>

namespace reader {

namespace {

// The decimal numbers of a text separated by single blanks; false when the
// text holds anything else.
bool NumbersOf(const std::string& text, long long* numbers, int count) {
    const char* p = text.data();
    const char* const end = p + text.size();
    for (int i = 0; i < count; ++i) {
        if (i > 0 && (p == end || *p++ != ' '))
            return false;
        const auto [stop, error] = std::from_chars(p, end, numbers[i]);
        if (error != std::errc())
            return false;
        p = stop;
    }
    return p == end;
}

} // namespace

std::optional<WindowPlacement> PlacementFromText(const std::string& text) {
    long long n[5];
    if (!NumbersOf(text, n, 5))
        return std::nullopt;
    const long long left = n[0], top = n[1], width = n[2], height = n[3], maximised = n[4];
    // Far beyond any screen: a damaged value, not a place.
    constexpr long long kFar = 1 << 20;
    if ((maximised != 0 && maximised != 1) || width < kSmallestWindow ||
        height < kSmallestWindow || width > kFar || height > kFar || left < -kFar ||
        left > kFar || top < -kFar || top > kFar)
        return std::nullopt;
    const auto l = static_cast<int>(left), t = static_cast<int>(top);
    return WindowPlacement{{l, t, l + static_cast<int>(width), t + static_cast<int>(height)},
                           maximised == 1};
}

std::string PlacementText(const WindowPlacement& p) {
    return std::to_string(p.bounds.left) + " " + std::to_string(p.bounds.top) + " " +
           std::to_string(p.bounds.Width()) + " " + std::to_string(p.bounds.Height()) + " " +
           (p.maximised ? "1" : "0");
}

namespace {

long long Overlap(const ui::TRect& a, const ui::TRect& b) {
    const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance from a point to the nearest point of a rectangle.
long long DistanceSquared(int x, int y, const ui::TRect& r) {
    const long long dx = x < r.left ? r.left - x : (x >= r.right ? x - r.right + 1 : 0);
    const long long dy = y < r.top ? r.top - y : (y >= r.bottom ? y - r.bottom + 1 : 0);
    return dx * dx + dy * dy;
}

} // namespace

ui::TRect KeptOnScreen(const ui::TRect& bounds, const std::vector<ui::TRect>& workAreas) {
    if (workAreas.empty())
        return bounds;
    const int cx = bounds.left + bounds.Width() / 2;
    const int cy = bounds.top + bounds.Height() / 2;
    const ui::TRect* best = &workAreas.front();
    long long bestOverlap = -1;
    long long bestDistance = LLONG_MAX;
    for (const ui::TRect& area : workAreas) {
        const long long overlap = Overlap(bounds, area);
        const long long distance = DistanceSquared(cx, cy, area);
        if (overlap > bestOverlap || (overlap == bestOverlap && distance < bestDistance)) {
            best = &area;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    const ui::TRect& area = *best;
    const int width = std::min(bounds.Width(), area.Width());
    const int height = std::min(bounds.Height(), area.Height());
    const int left = std::clamp(bounds.left, area.left, area.right - width);
    const int top = std::clamp(bounds.top, area.top, area.bottom - height);
    return {left, top, left + width, top + height};
}

} // namespace reader
