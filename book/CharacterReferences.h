#pragma once
// HTML character references ("&amp;", "&#8212;", "&#x2014;") in page texts
// such as titles, turned into the program's own text.
#include <string>
#include <string_view>

// The text with every reference it knows replaced by its character in the
// system's text (ANSI code page on Windows, UTF-8 on Linux). A reference
// that is unknown, unterminated or has no such character stays as written.
std::string DecodeCharacterReferences(std::string_view text);
