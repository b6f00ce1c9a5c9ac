#pragma once
// The entry start marker "#1!#". The reader's file must hold these four bytes
// exactly once, so they live in one volatile array: the compiler can neither
// copy them elsewhere nor fold a comparison into a four-byte immediate.
#include <cstddef>
#include <string>

namespace format {

extern volatile const char kStartMarkerBytes[4];

// The marker as a byte string, built byte by byte from the one copy.
std::string StartMarker();

// True when the four bytes at `p` are the start marker; the caller guarantees
// that four bytes are there.
inline bool IsStartMarkerAt(const char* p) {
    return p[0] == kStartMarkerBytes[0] && p[1] == kStartMarkerBytes[1] &&
           p[2] == kStartMarkerBytes[2] && p[3] == kStartMarkerBytes[3];
}

// The byte that ends an entry name, and the end marker that follows a content.
inline constexpr char kNameTerminator = '\xB6';
inline constexpr char kEndMarker[] = "!2!#";

} // namespace format
