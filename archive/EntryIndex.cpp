#include "archive/EntryIndex.h"

#include "archive/MarkerScan.h"
#include "archive/NameRun.h"
#include "format/Marker.h"
#include "sys/Parallel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kEndMarkerSize = sizeof format::kEndMarker - 1;

bool IsEndMarkerAt(const char* p) {
    return std::memcmp(p, format::kEndMarker, kEndMarkerSize) == 0;
}

// The offsets where "!#" begins in [from, to) of the image (a pair may end at
// `to`), each with whether a start marker, an end marker or neither ends there.
struct Tail {
    std::size_t marker; // two bytes before the pair
    bool start;
};
std::vector<Tail> MarkerTails(std::string_view image, std::size_t from, std::size_t to) {
    const char* data = image.data();
    const std::size_t limit = std::min(image.size(), to + 1);
    std::vector<Tail> tails;
    for (std::size_t tail = FindMarkerTail(data, from, limit); tail < limit;
         tail = FindMarkerTail(data, tail + 1, limit)) {
        const std::size_t marker = tail - 2;
        if (format::IsStartMarkerAt(data + marker))
            tails.push_back({marker, true});
        else if (IsEndMarkerAt(data + marker))
            tails.push_back({marker, false});
    }
    return tails;
}

} // namespace

void EntryIndex::Reset() {
    built_ = false;
    for (Spans& shard : spans_)
        shard.clear();
    starts_.clear();
}

void EntryIndex::Build(std::string_view image) {
    // A big image is scanned in parts at once.
    constexpr std::size_t kLeastPart = 32u << 20;
    BuildInParts(image, std::min(sys::ParallelParts(), image.size() / kLeastPart));
}

void EntryIndex::BuildInParts(std::string_view image, std::size_t parts) {
    Reset();
    // Both markers end in "!#": find that pair, then see which marker, if
    // any, ends there. Each part holds the markers that begin in it, start
    // markers with their names; the parts' markers are then taken in image
    // order.
    const std::size_t size = image.size();
    parts = std::max<std::size_t>(1, parts);
    const std::size_t part = size / parts + 1;
    struct Found {
        std::vector<StartMarker> starts;
        std::vector<std::uint8_t> shards; // of each start's name
        std::vector<std::size_t> ends;
    };
    std::vector<Found> found(parts);
    sys::RunInParallel(parts, [&](std::size_t i) {
        const std::size_t from = std::max<std::size_t>(2, i * part);
        const std::size_t to = std::min(size, (i + 1) * part);
        if (from >= to)
            return;
        // A name is the same whoever looks it up: each part has its own finder.
        NameRunFinder names(image);
        for (const Tail& tail : MarkerTails(image, from, to)) {
            if (tail.start) {
                const std::optional<std::string_view> name = names.NameAt(tail.marker + 4);
                found[i].starts.push_back(
                    {tail.marker, name.value_or(std::string_view()), name.has_value()});
                found[i].shards.push_back(static_cast<std::uint8_t>(
                    ShardOf(std::hash<std::string_view>()(name.value_or(std::string_view())))));
            } else {
                found[i].ends.push_back(tail.marker);
            }
        }
    });
    std::vector<std::size_t> endMarkers;
    std::vector<std::uint8_t> shards;
    for (Found& markers : found) {
        starts_.insert(starts_.end(), markers.starts.begin(), markers.starts.end());
        shards.insert(shards.end(), markers.shards.begin(), markers.shards.end());
        endMarkers.insert(endMarkers.end(), markers.ends.begin(), markers.ends.end());
    }
    // The first entry of each name is the one kept (emplace keeps the first):
    // each shard takes its names in image order.
    constexpr std::size_t kLeastNames = 4096;
    const std::size_t shardParts = starts_.size() < kLeastNames ? 1 : kShards;
    sys::RunInParallel(shardParts, [&](std::size_t part) {
        for (std::size_t shard = part; shard < kShards; shard += shardParts) {
            spans_[shard].reserve(starts_.size() / kShards * 5 / 4 + 1);
            for (std::size_t n = 0; n < starts_.size(); ++n)
                if (shards[n] == shard && starts_[n].named)
                    spans_[shard].emplace(starts_[n].name,
                                          Span{starts_[n].offset + 4 + starts_[n].name.size() + 1});
        }
    });
    FindEndKeys(image, endMarkers);
    built_ = true;
}

// Every end marker is tried once against the names, sorted: the names that
// begin as the bytes behind the marker are narrowed byte by byte, so most
// markers cost a binary search or two, and none more than one per byte of
// the longest name.
void EntryIndex::FindEndKeys(std::string_view image, const std::vector<std::size_t>& endMarkers) {
    // In a well-made book the first end marker at or after an entry's content
    // is followed by its name: then no end key can come before it, and that
    // is the one. Only the other names go through the general search.
    using Named = std::pair<std::string_view, Span*>;
    std::vector<Named> all;
    for (Spans& shard : spans_)
        for (auto& [name, span] : shard)
            all.emplace_back(name, &span);
    // Each name looks at its own end marker: many names are tried in parts
    // at once, each part writing only its own spans.
    constexpr std::size_t kLeastNames = 4096;
    const std::size_t parts =
        std::clamp<std::size_t>(all.size() / kLeastNames, 1, sys::ParallelParts());
    const std::size_t part = all.size() / parts + 1;
    sys::RunInParallel(parts, [&](std::size_t i) {
        const std::size_t last = std::min(all.size(), (i + 1) * part);
        for (std::size_t n = std::min(all.size(), i * part); n < last; ++n) {
            Span& span = *all[n].second;
            const auto next = std::lower_bound(endMarkers.begin(), endMarkers.end(), span.start);
            if (next != endMarkers.end() &&
                image.substr(*next + kEndMarkerSize).starts_with(all[n].first))
                span.end = *next;
        }
    });
    std::vector<Named> names;
    for (const Named& named : all)
        if (named.second->end == std::string::npos)
            names.push_back(named);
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
    const Spans& shard = spans_[ShardOf(std::hash<std::string_view>()(name))];
    const auto found = shard.find(name);
    return found == shard.end() ? nullptr : &found->second;
}
