#include "archive/EntryIndex.h"

#include "archive/Marker.h"
#include "archive/NameRun.h"

#include <algorithm>
#include <cstring>
#include <map>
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
}

void EntryIndex::Build(std::string_view image) {
    Reset();
    const char* data = image.data();
    const std::size_t size = image.size();
    NameRunFinder names(image);
    // Both markers hold a '#': the start marker begins with one, the end
    // marker ends with one, so one walk from '#' to '#' finds every marker.
    std::vector<std::size_t> endMarkers;
    for (std::size_t p = 0; p < size; ++p) {
        const void* hash = std::memchr(data + p, kStartMarkerBytes[0], size - p);
        if (!hash)
            break;
        p = static_cast<std::size_t>(static_cast<const char*>(hash) - data);
        if (p + 4 <= size && IsStartMarkerAt(data + p)) {
            if (const std::optional<std::string_view> name = names.NameAt(p + 4))
                spans_.emplace(*name, Span{p + 4 + name->size() + 1});
        }
        if (p + 1 >= kEndMarkerSize && IsEndMarkerAt(data + p + 1 - kEndMarkerSize))
            endMarkers.push_back(p + 1 - kEndMarkerSize);
    }
    FindEndKeys(image, endMarkers);
    built_ = true;
}

// Every end marker is tried once against the names of each length that fit
// behind it, so the work grows with the image, not with the number of entries
// times the distance to their end keys.
void EntryIndex::FindEndKeys(std::string_view image, const std::vector<std::size_t>& endMarkers) {
    using Named = std::pair<std::string_view, Span*>;
    std::map<std::size_t, std::vector<Named>> byLength; // each sorted by name
    for (auto& [name, span] : spans_)
        byLength[name.size()].emplace_back(name, &span);
    for (auto& [length, group] : byLength)
        std::sort(group.begin(), group.end());
    std::size_t open = spans_.size();
    for (const std::size_t marker : endMarkers) {
        if (open == 0)
            break;
        const std::string_view behind = image.substr(marker + kEndMarkerSize);
        for (const auto& [length, group] : byLength) {
            if (length > behind.size())
                break;
            const std::string_view key = behind.substr(0, length);
            const auto named = std::lower_bound(
                group.begin(), group.end(), key,
                [](const Named& item, std::string_view wanted) { return item.first < wanted; });
            if (named == group.end() || named->first != key)
                continue;
            Span& span = *named->second;
            if (span.end == std::string::npos && marker >= span.start) {
                span.end = marker;
                --open;
            }
        }
    }
}

const EntryIndex::Span* EntryIndex::Find(std::string_view name) const {
    const auto found = spans_.find(name);
    return found == spans_.end() ? nullptr : &found->second;
}
