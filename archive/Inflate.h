#pragma once
// Inflation of zlib streams (RFC 1950) with the program's buffer policy and
// error texts.
#include "sys/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>

class EZLibError : public Exception {
  public:
    using Exception::Exception;
};

class EZDecompressionError : public EZLibError {
  public:
    // The message comes from the zlib result code (2 .. -7).
    explicit EZDecompressionError(int code);
};

// The message for a zlib result code; empty for codes outside the table.
std::string ZLibErrorMessage(int code);

// Inflates `size` bytes holding one zlib stream. `estimate` is the first output
// capacity (0: the input size rounded up to 256). On success `out` is a new
// malloc'ed buffer of exactly `outSize` bytes (nullptr when 0) owned by the
// caller; on failure EZDecompressionError is raised and nothing stays allocated.
void InflateBuffer(const void* in, std::int32_t size, std::int32_t estimate, void*& out,
                   std::int32_t& outSize);

// Inflates one complete zlib stream held in a byte string.
std::string InflateString(const std::string& compressed);
std::string InflateString(const char* data, std::size_t size);

// InflateString into `out`, replacing its content but reusing its storage and
// this thread's inflation state: for scans that inflate entry after entry.
// The same results and errors as InflateString; after an error `out` is empty.
void InflateInto(const char* data, std::size_t size, std::string& out);

// InflateInto without copying the content where the inflater's own storage
// holds it: the view is valid until the next inflation or the next change of
// `out`, and shows `out` or that storage. The same results and errors.
std::string_view InflateView(const char* data, std::size_t size, std::string& out);

// Scratch storage kept from call to call up to this size; a larger one is
// given back, so that one big entry does not stay in memory after its use.
inline constexpr std::size_t kKeptScratch = 1u << 20;
void ReleaseLargeScratch(std::string& scratch);
