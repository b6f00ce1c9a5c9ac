// Any bytes as a whole eBook image: the entry scan, and for each name it finds
// the lookup and inflation, checked against a plain search of the image and a
// plain zlib inflation.
#include "archive/BookImage.h"
#include "archive/EntryNames.h"
#include "archive/Inflate.h"
#include "format/Marker.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The scans are linear in the image, so any seed up to this size is taken;
// scripts/fuzz keeps mutated inputs to 64 KiB so that runs stay many.
constexpr std::size_t kMaxImage = 1024 * 1024;
// Names looked up per input.
constexpr int kMaxLookups = 8;
// Entries that inflate to more are not looked up, so that a run stays short
// (64 KiB of input can inflate to 64 MiB).
constexpr std::size_t kMaxInflated = 256 * 1024;

struct Result {
    bool failed = false;
    bool tooLarge = false;
    std::string bytes; // the content, or the failure's message
};

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// zlib on its own: inflate without flushing, output room added until the
// stream ends or inflate fails. A stream that asks for a preset dictionary
// fails: no entry has one, and inflate would ask again forever.
Result PlainInflate(const std::string& in) {
    z_stream z{};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    if (int code = inflateInit(&z); code < 0)
        return {true, false, ZLibErrorMessage(code)};
    std::string out;
    char buffer[4096];
    int code = Z_OK;
    while (true) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        code = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
        if (code < 0 || code == Z_STREAM_END || code == Z_NEED_DICT)
            break;
        if (out.size() > kMaxInflated) {
            inflateEnd(&z);
            return {false, true, {}};
        }
    }
    inflateEnd(&z);
    if (code < 0 || code == Z_NEED_DICT)
        return {true, false, ZLibErrorMessage(code)};
    return {false, false, out};
}

// The lookup as the entry format defines it: the first start key, then the
// first end key after it.
Result PlainLookup(const std::string& image, const std::string& name) {
    const std::string startKey = format::StartMarker() + Upper(name) + format::kNameTerminator;
    const std::size_t start = image.find(startKey);
    if (start == std::string::npos)
        return {};
    const std::size_t contentAt = start + startKey.size();
    const std::size_t end = image.find(std::string(format::kEndMarker) + Upper(name), contentAt);
    const std::string content =
        end == std::string::npos ? std::string() : image.substr(contentAt, end - contentAt);
    return PlainInflate(content);
}

Result Lookup(const std::string& name) {
    try {
        return {false, false, ReadEntry(name)};
    } catch (const EZDecompressionError& e) {
        return {true, false, e.what()};
    }
}

// The extraction's read, which shows the content in place where it can.
Result LookupView(const std::string& name) {
    std::string scratch;
    try {
        return {false, false, std::string(ReadEntryView(name, scratch))};
    } catch (const EZDecompressionError& e) {
        return {true, false, e.what()};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxImage)
        return 0;
    const std::string image(reinterpret_cast<const char*>(data), size);
    SetArchiveImage(image);
    int lookups = 0;
    ScanEntries(image, [&](const std::string& name) {
        if (lookups++ >= kMaxLookups)
            return;
        const Result want = PlainLookup(image, name);
        if (want.tooLarge)
            return;
        for (const Result& got : {Lookup(name), LookupView(name)})
            if (got.failed != want.failed || got.bytes != want.bytes) {
                std::fprintf(stderr, "lookup of a %zu-byte name differs from the plain search\n",
                             name.size());
                std::abort();
            }
    });
    if (ArchiveImage() != image)
        std::abort(); // a lookup must never change the image
    ClearArchiveImage();
    return 0;
}
