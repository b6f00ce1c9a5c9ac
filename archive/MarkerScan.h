#pragma once
// The fast part of every marker scan. Both markers end in the same two bytes,
// "!#", and in compressed data a given pair of bytes turns up about once in
// 64 KiB, where a single byte such as '#' turns up once in 256. So the scans
// look for the pair, sixteen offsets at a time where the processor allows, and
// test the whole markers only there.
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first offset at or after `from` where "!#" begins in data[0, size);
// `size` when there is none.
inline std::size_t FindMarkerTail(const char* data, std::size_t from, std::size_t size) {
    std::size_t p = from;
#if defined(__SSE2__)
    const __m128i bang = _mm_set1_epi8('!');
    const __m128i hash = _mm_set1_epi8('#');
    // 32 offsets a round: the two halves' tests are merged before the branch.
    while (p + 33 <= size) {
        const char* at = data + p;
        const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
        const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 17));
        const __m128i hit0 = _mm_and_si128(_mm_cmpeq_epi8(a0, bang), _mm_cmpeq_epi8(b0, hash));
        const __m128i hit1 = _mm_and_si128(_mm_cmpeq_epi8(a1, bang), _mm_cmpeq_epi8(b1, hash));
        if (_mm_movemask_epi8(_mm_or_si128(hit0, hit1)) != 0) {
            const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit0)) |
                                  static_cast<unsigned>(_mm_movemask_epi8(hit1)) << 16;
            return p + static_cast<std::size_t>(__builtin_ctz(mask));
        }
        p += 32;
    }
#endif
    // Elsewhere, and for the last bytes: from '#' to '#' with memchr.
    while (p + 1 < size) {
        const void* hash = std::memchr(data + p + 1, '#', size - p - 1);
        if (!hash)
            return size;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hash) - data);
        if (data[at - 1] == '!')
            return at - 1;
        p = at;
    }
    return size;
}
