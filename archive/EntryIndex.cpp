#include "archive/EntryIndex.h"

#include "archive/Marker.h"
#include "archive/MarkerScan.h"
#include "archive/NameRun.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kEndMarkerSize = sizeof kEndMarker - 1;

bool IsEndMarkerAt(const char* p) {
    return std::memcmp(p, kEndMarker, kEndMarkerSize) == 0;
}

} // namespace

void EntryIndex::Reset() {
    built_ = false;
    spans_.clear();
    starts_.clear();
}

void EntryIndex::Build(std::string_view image) {
    Reset();
    const char* data = image.data();
    const std::size_t size = image.size();
    NameRunFinder names(image);
    // Both markers end in "!#": find that pair, then see which marker, if
    // any, ends there.
    std::vector<std::size_t> endMarkers;
    for (std::size_t tail = FindMarkerTail(data, 2, size); tail < size;
         tail = FindMarkerTail(data, tail + 1, size)) {
        const std::size_t marker = tail - 2;
        if (IsStartMarkerAt(data + marker)) {
            const std::optional<std::string_view> name = names.NameAt(marker + 4);
            starts_.push_back({marker, name.value_or(std::string_view()), name.has_value()});
            if (name)
                spans_.emplace(*name, Span{marker + 4 + name->size() + 1});
        } else if (IsEndMarkerAt(data + marker)) {
            endMarkers.push_back(marker);
        }
    }
    FindEndKeys(image, endMarkers);
    built_ = true;
}

// Every end marker is tried once against the names, sorted: the names that
// begin as the bytes behind the marker are narrowed byte by byte, so most
// markers cost a binary search or two, and none more than one per byte of
// the longest name.
void EntryIndex::FindEndKeys(std::string_view image, const std::vector<std::size_t>& endMarkers) {
    using Named = std::pair<std::string_view, Span*>;
    std::vector<Named> names;
    names.reserve(spans_.size());
    for (auto& [name, span] : spans_)
        names.emplace_back(name, &span);
    std::sort(names.begin(), names.end());
    std::size_t open = names.size();
    for (const std::size_t marker : endMarkers) {
        if (open == 0)
            break;
        const std::string_view behind = image.substr(marker + kEndMarkerSize);
        // [first, last) holds the names that begin with behind's first `k`
        // bytes; a name of exactly k bytes sorts before its extensions.
        auto first = names.begin();
        auto last = names.end();
        for (std::size_t k = 0; first != last; ++k) {
            if (first->first.size() == k) {
                Span& span = *first->second;
                if (span.end == std::string::npos && marker >= span.start) {
                    span.end = marker;
                    --open;
                }
                ++first;
            }
            if (k == behind.size())
                break;
            const auto byte = static_cast<unsigned char>(behind[k]);
            const auto at = [k](const Named& named) {
                return static_cast<unsigned char>(named.first[k]);
            };
            first = std::lower_bound(first, last, byte, [&](const Named& named, unsigned char b) {
                return at(named) < b;
            });
            last = std::upper_bound(first, last, byte, [&](unsigned char b, const Named& named) {
                return b < at(named);
            });
        }
    }
}

const EntryIndex::Span* EntryIndex::Find(std::string_view name) const {
    const auto found = spans_.find(name);
    return found == spans_.end() ? nullptr : &found->second;
}
