#pragma once
// Where the entries of an image lie, found in one pass over it whatever its
// bytes: for every name, where the content of its first entry starts and where
// the first end key after that start begins.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class EntryIndex {
  public:
    struct Span {
        std::size_t start;                   // the content's first byte
        std::size_t end = std::string::npos; // the end key's first byte, if any
    };

    // Indexes `image`, which must stay as it is while the index is used. A
    // lookup must give exactly what a search of the whole image gives: the
    // first marker + name + 0xB6, then the first end marker + name after it.
    // Since a name taken up to the first 0xB6 after a marker can hold no 0xB6,
    // the first marker whose name matches is that search's first hit. Names
    // longer than any file path are left out (NameRun.h).
    void Build(std::string_view image);
    // Build with the scan split into `parts` parts (tests: every split gives
    // the same index).
    void BuildInParts(std::string_view image, std::size_t parts);
    void Reset();
    bool Built() const { return built_; }

    // The span of the first entry named exactly `name`, or nullptr.
    const Span* Find(std::string_view name) const;

    // Every start marker of the image in order, with the name after it (the
    // run up to the next 0xB6, untrimmed; empty `named` when there is none):
    // what the extraction and the search scan for, without a second walk.
    struct StartMarker {
        std::size_t offset;
        std::string_view name;
        bool named;
    };
    const std::vector<StartMarker>& StartMarkers() const { return starts_; }

  private:
    void FindEndKeys(std::string_view image, const std::vector<std::size_t>& endMarkers);

    // The spans in shards by the names' hash, so that a big book's are made
    // by several threads at once.
    static constexpr std::size_t kShards = 16;
    static std::size_t ShardOf(std::size_t hash) { return (hash >> 32) % kShards; }
    using Spans = std::unordered_map<std::string_view, Span>;

    bool built_ = false;
    Spans spans_[kShards];
    std::vector<StartMarker> starts_;
};
