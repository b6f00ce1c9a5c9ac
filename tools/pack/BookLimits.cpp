/*
 * Turns the size limits of readers into messages and measures entries against them. LimitsOfReader
 * picks the limits from the reader program's bytes, and the two problem functions compare a size
 * with them and give an empty text when it fits. The inflating functions find an entry's real size
 * by running zlib over its stream and throwing the output away, so a huge entry costs time but
 * little memory.
 */
#include "tools/pack/BookLimits.h"

#include "archive/BookImage.h"
#include "archive/EntryIndex.h"
#include "tools/pack/BookBuilder.h"

#include <algorithm>
#include <vector>
#include <zlib.h>

BookLimits LimitsOfReader(std::string_view stub) {
    BookLimits limits;
    // The PE header lies near the start; its offset is all IsWindowsProgram needs.
    if (IsWindowsProgram(
            std::string(stub.substr(0, std::min<std::size_t>(stub.size(), 1 << 16))))) {
        limits.book = kLargestWindowsBook;
        limits.reader = "a Windows reader (--target windows or windows64)";
    }
    return limits;
}

std::string SizeInWords(std::uint64_t bytes) {
    // 2^29 is half the divisor, so the shift rounds to the nearest tenth of 2^30 bytes: 2147483647
    // gives 20 tenths, "2.0 GB".
    const std::uint64_t tenths = (bytes * 10 + (1ull << 29)) >> 30;
    const std::string gigabytes = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    return gigabytes + " GB (" + std::to_string(bytes) + " bytes)";
}

std::string BookSizeProblem(std::uint64_t size, const BookLimits& limits) {
    // A limit of 0 means no limit, so it must be tested before the comparison.
    if (limits.book == 0 || size <= limits.book)
        return {};
    return "the book is " + SizeInWords(size) + " or more; " + limits.reader +
           " can hold a book of at most " + SizeInWords(limits.book) +
           " (leave large files out with --exclude, or split the site into several books)";
}

std::string EntrySizeProblem(std::uint64_t size, const BookLimits& limits) {
    if (size <= limits.entry)
        return {};
    return "it is " + SizeInWords(size) +
           "; a reader on every target inflates an entry of at "
           "most " +
           SizeInWords(limits.entry) + " (leave it out with --exclude)";
}

std::uint64_t InflatedSizeUpTo(std::string_view zlib, std::uint64_t limit) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return 0;
    std::vector<unsigned char> scratch(1 << 16);
    std::uint64_t total = 0;
    std::size_t at = 0;
    // Any result but Z_OK ends the count: the stream's end, damage, or input that ran out. The
    // total so far is then returned, at most one scratch buffer past the limit.
    for (int result = Z_OK; result == Z_OK && total <= limit;) {
        if (stream.avail_in == 0 && at < zlib.size()) {
            // avail_in is only a uInt, so a large stream is fed in parts of at most 1 GB.
            const std::size_t part = std::min<std::size_t>(zlib.size() - at, 1u << 30);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zlib.data() + at));
            stream.avail_in = static_cast<uInt>(part);
            at += part;
        }
        stream.next_out = scratch.data();
        stream.avail_out = static_cast<uInt>(scratch.size());
        result = inflate(&stream, Z_NO_FLUSH);
        total += scratch.size() - stream.avail_out;
    }
    inflateEnd(&stream);
    return total;
}

std::uint64_t LoadedEntryInflatedSizeUpTo(const std::string& name, std::uint64_t limit) {
    const std::string_view image = ArchiveImage();
    EntryIndex index;
    index.Build(image);
    const EntryIndex::Span* span = index.Find(name);
    if (!span)
        return 0;
    const std::size_t end = std::min(span->end, image.size());
    return InflatedSizeUpTo(image.substr(span->start, end - span->start), limit);
}
