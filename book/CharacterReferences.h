#pragma once
// HTML character references ("&amp;", "&eacute;", "&#8212;", "&#x2014;"): one
// table and one rule for page text, titles, links and contents files.
//
// A reference is "&", its body and ";": a name of the table (the Latin-1
// names and the few others pages commonly use) or a decimal or hexadecimal
// number that is a character. Without its ";" it stays as written, also where
// a browser would read a few old names without one: the program has always
// read references so, and its searches and titles stay as they were.
#include <cstddef>
#include <string>
#include <string_view>

// The code point a reference's body names: "amp", "eacute", "#233", "#xE9"
// (the text between "&" and ";"). 0 for a name it does not know, a number
// that is no character, or anything else.
char32_t CharacterReferenceCode(std::string_view body);

// The length of the reference that starts with the "&" at `at`, its ";"
// included, with its character in `code`; 0 when none starts there.
std::size_t CharacterReferenceAt(std::string_view text, std::size_t at, char32_t& code);

// The text with every reference it knows replaced by its character in the
// system's text (ANSI code page on Windows, UTF-8 on Linux). A reference
// that is unknown, unterminated or has no such character stays as written.
std::string DecodeCharacterReferences(std::string_view text);

// The UTF-8 text with every reference replaced by its character in UTF-8.
std::string DecodeCharacterReferencesToUtf8(std::string_view text);
