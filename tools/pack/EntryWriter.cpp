#include "tools/pack/EntryWriter.h"

#include "format/Marker.h"

#include <mutex>
#include <stdexcept>
#include <vector>
#include <zlib.h>

#ifdef KELVRA_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace {

#ifdef KELVRA_HAVE_LIBDEFLATE
// libdeflate's near-optimal levels find shorter codings than zlib's level 9 and
// still write a plain zlib stream, which every reader inflates unchanged.
// Level 11 for every file: on the Python documentation it makes the entries
// 0.6 % smaller than level 10 for 1.6 times its time, and level 12 gains only
// 0.05 % more for 1.4 times level 11's time, the same on small pages and big
// ones; pictures and archives cost next to nothing at any level.
constexpr int kLevel = 11;

// Each compressor holds about 9 MB of tables: they are kept for the next
// file, whichever thread compresses it, instead of made for every thread.
class CompressorPool {
  public:
    ~CompressorPool() {
        for (libdeflate_compressor* state : kept_)
            libdeflate_free_compressor(state);
    }
    libdeflate_compressor* Take() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!kept_.empty()) {
                libdeflate_compressor* state = kept_.back();
                kept_.pop_back();
                return state;
            }
        }
        return libdeflate_alloc_compressor(kLevel);
    }
    void Give(libdeflate_compressor* state) {
        std::lock_guard<std::mutex> lock(mutex_);
        kept_.push_back(state);
    }

  private:
    std::mutex mutex_;
    std::vector<libdeflate_compressor*> kept_;
};

CompressorPool gCompressors;

// Empty when it cannot compress (no memory).
std::string CompressSmallest(const std::string& content) {
    libdeflate_compressor* state = gCompressors.Take();
    if (!state)
        return std::string();
    std::string out(libdeflate_zlib_compress_bound(state, content.size()), '\0');
    const std::size_t size =
        libdeflate_zlib_compress(state, content.data(), content.size(), out.data(), out.size());
    gCompressors.Give(state);
    out.resize(size);
    return out;
}
#endif

// Compresses `content` as one zlib stream. At every offset in `flushAt`
// (ascending) the stream is flushed to a byte boundary, which ends the current
// block there.
std::string Compress(const std::string& content, int level, int memLevel, int strategy,
                     const std::vector<std::size_t>& flushAt = {}) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, 15, memLevel, strategy) != Z_OK)
        throw std::runtime_error("zlib cannot start compressing");
    // Each flush adds at most a few bytes of block framing.
    std::string out(deflateBound(&stream, content.size()) + 16 * (flushAt.size() + 1), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    std::size_t fed = 0;
    int result = Z_OK;
    for (std::size_t cut : flushAt) {
        stream.avail_in = static_cast<uInt>(cut - fed);
        fed = cut;
        result = deflate(&stream, Z_SYNC_FLUSH);
        if (result != Z_OK)
            break;
    }
    if (result == Z_OK) {
        stream.avail_in = static_cast<uInt>(content.size() - fed);
        result = deflate(&stream, Z_FINISH);
    }
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("zlib cannot compress");
    out.resize(stream.total_out);
    return out;
}

// Offsets in the middle of every start marker of the content.
std::vector<std::size_t> MarkerMiddles(const std::string& content, const std::string& marker) {
    std::vector<std::size_t> cuts;
    for (std::size_t at = content.find(marker); at != std::string::npos;
         at = content.find(marker, at + 1))
        cuts.push_back(at + 2);
    return cuts;
}

} // namespace

std::string CompressWithoutMarker(const std::string& content) {
    const std::string marker = format::StartMarker();
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
#ifdef KELVRA_HAVE_LIBDEFLATE
    const std::string smallest = CompressSmallest(content);
    if (!smallest.empty() && smallest.find(marker) == std::string::npos)
        return smallest;
#endif
    std::string stream = Compress(content, 9, 8, Z_DEFAULT_STRATEGY);
    if (stream.find(marker) == std::string::npos)
        return stream;
    // Content that does not compress (pictures, archives) is kept in stored
    // blocks, byte for byte, its markers included. Ending a block in the middle
    // of each marker puts block framing between the marker's halves.
    const std::vector<std::size_t> cuts = MarkerMiddles(content, marker);
    if (!cuts.empty())
        for (int level = 9; level >= 0; --level) {
            stream = Compress(content, level, 8, Z_DEFAULT_STRATEGY, cuts);
            if (stream.find(marker) == std::string::npos)
                return stream;
        }
    // Otherwise the marker arose in coded data: other settings code it otherwise.
    for (int strategy : strategies)
        for (int level = 9; level >= 0; --level)
            for (int memLevel = 8; memLevel >= 1; --memLevel) {
                stream = Compress(content, level, memLevel, strategy, cuts);
                if (stream.find(marker) == std::string::npos)
                    return stream;
            }
    throw std::runtime_error("every compression of the content holds the start marker");
}

std::string EncodeEntry(const std::string& name, const std::string& content) {
    return format::StartMarker() + name + format::kNameTerminator + CompressWithoutMarker(content) +
           format::kEndMarker + name;
}
