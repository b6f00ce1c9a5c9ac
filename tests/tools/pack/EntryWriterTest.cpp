/*
 * Checks the layout of an encoded entry, and that its start marker is the sole one even when the
 * content holds more. The helpers make content whose ordinary compression leaves the markers
 * readable, and count them in the result. Each stream is cut out of its entry and inflated again,
 * to show that the content survives.
 */
#include "tools/pack/EntryWriter.h"
#include "archive/Inflate.h"
#include "format/Marker.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

std::size_t CountMarkers(const std::string& bytes) {
    std::size_t count = 0;
    // The search goes on one byte after each hit, so overlapping markers are counted as well.
    for (std::size_t at = bytes.find(format::StartMarker()); at != std::string::npos;
         at = bytes.find(format::StartMarker(), at + 1))
        ++count;
    return count;
}

// Bytes that do not compress, so zlib keeps them as stored blocks, byte for
// byte: a start marker inside them then shows up in the compressed stream.
std::string IncompressibleWithMarkersAt(std::size_t size, std::initializer_list<std::size_t> at) {
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : bytes) {
        // A fixed start value repeats the same bytes on each run. The top byte is taken because
        // the low bits of such a generator repeat after a short period.
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    // Overwrites four bytes in place, so the size stays the same; in 20000 bytes, 19996 is the
    // last position that fits.
    for (std::size_t p : at)
        bytes.replace(p, 4, format::StartMarker());
    return bytes;
}

std::string PlainCompress(const std::string& content) {
    // The bound is the most the stream can need; compress2 then sets the size to what it wrote,
    // and the string is cut to that.
    uLongf size = compressBound(content.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(content.data()), content.size(), 9);
    out.resize(size);
    return out;
}

TEST(EncodeEntry, WritesMarkerNameTerminatorStreamEndMarkerAndName) {
    const std::string entry = EncodeEntry("A.HTM", "<p>hello</p>");
    const std::string head = format::StartMarker() + "A.HTM" + format::kNameTerminator;
    const std::string tail = std::string(format::kEndMarker) + "A.HTM";
    // Asserted, because the stream below is found by taking the lengths of head and tail off the
    // entry.
    ASSERT_EQ(entry.compare(0, head.size(), head), 0);
    ASSERT_EQ(entry.compare(entry.size() - tail.size(), tail.size(), tail), 0);
    EXPECT_EQ(InflateString(entry.substr(head.size(), entry.size() - head.size() - tail.size())),
              "<p>hello</p>");
}

TEST(EncodeEntry, CompressesAgainWhenTheStreamWouldHoldTheStartMarker) {
    const std::string contents[] = {
        IncompressibleWithMarkersAt(1000, {124}),
        IncompressibleWithMarkersAt(20000, {0, 3, 777, 4096, 9999, 15000, 19996}),
    };
    for (const std::string& content : contents) {
        // The case is forced: the usual compression keeps the marker.
        ASSERT_GT(CountMarkers(PlainCompress(content)), 0u);
        const std::string entry = EncodeEntry("X.BIN", content);
        // The one marker left is the one that opens the entry.
        EXPECT_EQ(CountMarkers(entry), 1u);
        // Marker, "X.BIN" and terminator take 4 + 5 + 1 bytes before the stream; the end marker
        // and the name again take 4 + 5 after it.
        const std::size_t start = 4 + 5 + 1;
        const std::size_t end = entry.size() - 4 - 5;
        EXPECT_EQ(InflateString(entry.substr(start, end - start)), content);
    }
}

} // namespace
