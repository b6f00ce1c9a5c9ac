#pragma once
// Writes archive entries as the reader reads them: start marker, name, 0xB6,
// one zlib stream, end marker, the name again.
#include <string>

// Compresses `content` into a zlib stream that does not contain the start
// marker, trying other compression settings until one does. Throws
// std::runtime_error when no setting avoids it.
std::string CompressWithoutMarker(const std::string& content);

// One complete entry. The name is written as given; callers normalise it.
std::string EncodeEntry(const std::string& name, const std::string& content);
