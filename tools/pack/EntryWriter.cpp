#include "tools/pack/EntryWriter.h"

#include "archive/Marker.h"

#include <stdexcept>
#include <zlib.h>

namespace {

std::string Compress(const std::string& content, int level, int memLevel, int strategy) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, 15, memLevel, strategy) != Z_OK)
        throw std::runtime_error("zlib cannot start compressing");
    std::string out(deflateBound(&stream, content.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("zlib cannot compress");
    out.resize(stream.total_out);
    return out;
}

} // namespace

std::string CompressWithoutMarker(const std::string& content) {
    const std::string marker = StartMarker();
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
    for (int strategy : strategies)
        for (int level = 9; level >= 0; --level)
            for (int memLevel = 8; memLevel >= 1; --memLevel) {
                std::string stream = Compress(content, level, memLevel, strategy);
                if (stream.find(marker) == std::string::npos)
                    return stream;
            }
    throw std::runtime_error("every compression of the content holds the start marker");
}

std::string EncodeEntry(const std::string& name, const std::string& content) {
    return StartMarker() + name + kNameTerminator + CompressWithoutMarker(content) + kEndMarker +
           name;
}
