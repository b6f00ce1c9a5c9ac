#pragma once
// What a reader can hold. A Windows reader reads its whole book into one
// buffer whose size is an int's; every reader inflates an entry into one such
// buffer. A book past these limits opens nowhere, so it is refused when built
// and reported when checked.
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::uint64_t kLargestWindowsBook = 0x7FFFFFFF;
inline constexpr std::uint64_t kLargestEntryContent = 0x7FFFFFFF;

struct BookLimits {
    std::uint64_t book = 0; // the largest book; 0: none
    std::uint64_t entry = kLargestEntryContent;
    std::string reader; // which readers the book limit is theirs, for messages
};

// The limits of the readers of that program: the book limit for a Windows
// program, the entry limit for all.
BookLimits LimitsOfReader(std::string_view stub);

// "2.3 GB (2469606195 bytes)".
std::string SizeInWords(std::uint64_t bytes);

// The problem of a book of `size` bytes, or the empty text when it fits.
std::string BookSizeProblem(std::uint64_t size, const BookLimits& limits);

// The problem of an entry whose content is `size` bytes, or the empty text.
std::string EntrySizeProblem(std::uint64_t size, const BookLimits& limits);

// How many bytes the zlib stream inflates to, counting no further than just
// past `limit`; the stream's own bytes only, nothing kept.
std::uint64_t InflatedSizeUpTo(std::string_view zlib, std::uint64_t limit);

// InflatedSizeUpTo for the first entry of that name (as stored) in the loaded
// ArchiveImage; 0 when there is none.
std::uint64_t LoadedEntryInflatedSizeUpTo(const std::string& name, std::uint64_t limit);
