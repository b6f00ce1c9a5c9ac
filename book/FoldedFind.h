#pragma once
// The full-text search's test of a page, without a lower-cased copy of it.
#include <string_view>

// Whether `text` holds `query` once its letters A to Z are taken as a to z
// (every other byte as it is): LowerCaseAscii(text).find(query) != npos, for a
// query with no capital A to Z. An empty query is held by every text.
bool HoldsFolded(std::string_view text, std::string_view query);
