#pragma once
// Letters and encodings as the text search sees them: Unicode simple case
// folding, the code pages a page may be written in, and UTF-8.
#include <string>
#include <string_view>

// Code page numbers as Windows names them; 65001 is UTF-8.
constexpr int kUtf8CodePage = 65001;
constexpr int kWindowsLatin1CodePage = 1252;
// Not a code page: text that is UTF-8 when it is valid UTF-8 and Windows-1252
// otherwise, as the Linux reader's texts and ebook-pack's command line are.
constexpr int kSystemTextCodePage = 0;

// The letter's simple case folding (its small form; ASCII and every other
// script alike). Characters without one come back unchanged.
char32_t FoldCase(char32_t code);

// The code page a charset label names ("utf-8", "windows-1251", "iso-8859-1",
// "koi8-r", any letter case, blanks around it ignored), or 0 for a label the
// search does not read.
int CodePageForCharset(std::string_view label);

// Whether the search can read text in this code page (65001 included).
bool IsReadableCodePage(int codePage);

// The code point of a byte from 0x80 to 0xFF in a single-byte code page; a
// code page the search cannot read counts as Windows-1252.
char32_t CodePageCharacter(int codePage, unsigned char byte);

// The code point that starts at `at` in UTF-8 text, advancing `at` past it.
// A byte that starts no valid sequence gives U+FFFD and advances by one.
char32_t NextUtf8(std::string_view text, std::size_t& at);

bool IsValidUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t code);

// Blanks as the search sees them: ASCII control characters and space, and
// the no-break space.
inline bool IsBlank(char32_t code) {
    return code <= 0x20 || code == 0xA0;
}

// The text decoded from `codePage`, case-folded, every run of blanks made one
// space, trimmed: how the search compares words, as UTF-8.
std::string FoldText(std::string_view text, int codePage);

// The text decoded from `codePage` as UTF-8, nothing else changed.
std::string TextToUtf8(std::string_view text, int codePage);
