#include "book/FoldedFind.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The capital that also matches a small letter; the byte itself otherwise.
char Capital(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

bool HoldsAt(const char* at, std::string_view query) {
    for (std::size_t i = 0; i < query.size(); ++i)
        if (Folded(at[i]) != query[i])
            return false;
    return true;
}

} // namespace

bool HoldsFolded(std::string_view text, std::string_view query) {
    const std::size_t m = query.size();
    if (m == 0)
        return true;
    if (m > text.size())
        return false;
    const char* data = text.data();
    const std::size_t last = text.size() - m; // the last place the query may start
    std::size_t p = 0;
#if defined(__SSE2__)
    // Sixteen places a round: those where the query's first and last bytes
    // both match, in either letter case, are then compared in full.
    const __m128i first = _mm_set1_epi8(query[0]);
    const __m128i firstCapital = _mm_set1_epi8(Capital(query[0]));
    const __m128i tail = _mm_set1_epi8(query[m - 1]);
    const __m128i tailCapital = _mm_set1_epi8(Capital(query[m - 1]));
    while (p + 16 <= last + 1) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p + m - 1));
        const __m128i hit =
            _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(a, firstCapital)),
                          _mm_or_si128(_mm_cmpeq_epi8(b, tail), _mm_cmpeq_epi8(b, tailCapital)));
        for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit)); mask != 0;
             mask &= mask - 1)
            if (HoldsAt(data + p + static_cast<std::size_t>(__builtin_ctz(mask)), query))
                return true;
        p += 16;
    }
#endif
    for (; p <= last; ++p)
        if (Folded(data[p]) == query[0] && HoldsAt(data + p, query))
            return true;
    return false;
}
