#pragma once
// HTML character references by what they name.
#include <string_view>

// The code point a reference's body names: "amp", "eacute", "#233", "#xE9"
// (the text between "&" and ";"). 0 for a name it does not know, a number
// that is no character, or anything else.
char32_t CharacterReferenceCode(std::string_view body);
