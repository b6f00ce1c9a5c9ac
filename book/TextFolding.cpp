/*
 * Decodes bytes in UTF-8 or a single-byte code page into code points, folds their case and writes
 * them out as UTF-8. FoldText and TextToUtf8 share ForEachCharacter, which settles the code page
 * once for the whole text, takes each character through NextUtf8 or CodePageCharacter and hands it
 * to a callback that ends in AppendUtf8. The fold runs and code page tables come from the included
 * table file; FoldCase searches the runs by halves, so they must stay sorted by their first code.
 */
#include "book/TextFolding.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// code, code + stride, ... (count of them) fold to themselves plus delta.
struct FoldRun {
    std::uint32_t first;
    std::uint16_t count;
    // A stride of 2 covers stretches where capital and small letters alternate, so that only every
    // other code folds. It is a divisor in FoldCase and must not be 0.
    std::uint8_t stride;
    std::int32_t delta;
};

struct CodePageTable {
    int number;
    std::uint16_t high[128]; // bytes 0x80 to 0xFF
};

#include "book/TextTables.inc"

struct CharsetLabel {
    const char* label;
    int codePage;
};

// The labels pages use for the code pages above; browsers read ISO-8859-1 and
// ASCII as Windows-1252, ISO-8859-9 as Windows-1254 and TIS-620 as 874.
constexpr CharsetLabel kLabels[] = {
    {"utf-8", 65001},       {"utf8", 65001},        {"unicode-1-1-utf-8", 65001},
    {"windows-1252", 1252}, {"cp1252", 1252},       {"x-cp1252", 1252},
    {"iso-8859-1", 1252},   {"iso8859-1", 1252},    {"iso_8859-1", 1252},
    {"latin1", 1252},       {"l1", 1252},           {"us-ascii", 1252},
    {"ascii", 1252},        {"windows-1250", 1250}, {"cp1250", 1250},
    {"x-cp1250", 1250},     {"windows-1251", 1251}, {"cp1251", 1251},
    {"x-cp1251", 1251},     {"windows-1253", 1253}, {"cp1253", 1253},
    {"windows-1254", 1254}, {"cp1254", 1254},       {"iso-8859-9", 1254},
    {"latin5", 1254},       {"windows-1255", 1255}, {"cp1255", 1255},
    {"windows-1256", 1256}, {"cp1256", 1256},       {"windows-1257", 1257},
    {"cp1257", 1257},       {"windows-1258", 1258}, {"cp1258", 1258},
    {"windows-874", 874},   {"tis-620", 874},       {"iso-8859-11", 874},
    {"koi8-r", 20866},      {"koi8", 20866},        {"koi8-u", 21866},
    {"iso-8859-2", 28592},  {"latin2", 28592},      {"iso-8859-5", 28595},
    {"iso-8859-7", 28597},  {"greek", 28597},       {"iso-8859-15", 28605},
    {"latin9", 28605},
};

// Gives null for a number without a table; the callers choose what happens then.
const CodePageTable* TableFor(int codePage) {
    for (const CodePageTable& table : kCodePages)
        if (table.number == codePage)
            return &table;
    return nullptr;
}

const CodePageTable& Latin1Table() {
    // Looked up once, at the first call. The dereference below relies on kCodePages holding a
    // table numbered 1252.
    static const CodePageTable* const table = TableFor(kWindowsLatin1CodePage);
    return *table;
}

// Only `a` is brought to small letters, so the labels in kLabels must be written in small letters
// to match at all.
bool SameLabel(std::string_view a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i])
            return false;
    }
    // Both must end together: "koi8" against "koi8-r" stops at 4 with '-' still to come, which is
    // no match.
    return i == a.size() && !b[i];
}

// The reader's way of taking one character of `text` in `codePage`.
template <typename Each> void ForEachCharacter(std::string_view text, int codePage, Each each) {
    // One bad sequence turns the whole text to Windows-1252, so the two encodings are never mixed.
    // "caf" with C3 A9 stays UTF-8; "caf" with a lone E9 does not.
    if (codePage == kSystemTextCodePage)
        codePage = IsValidUtf8(text) ? kUtf8CodePage : kWindowsLatin1CodePage;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            each(static_cast<char32_t>(byte));
            ++at;
        } else if (codePage == kUtf8CodePage) {
            // NextUtf8 moves `at` itself; the other two branches must step it by hand.
            each(NextUtf8(text, at));
        } else {
            each(CodePageCharacter(codePage, byte));
            ++at;
        }
    }
}

} // namespace

char32_t FoldCase(char32_t code) {
    // ASCII is settled here, so the runs are searched only for codes from 0x80 up.
    if (code < 0x80)
        return code >= 'A' && code <= 'Z' ? code + 32 : code;
    // The last run that starts at or before the code.
    const FoldRun* run =
        std::upper_bound(std::begin(kFoldRuns), std::end(kFoldRuns), code,
                         [](char32_t value, const FoldRun& r) { return value < r.first; });
    // No run starts at or before the code, and stepping back would leave the array.
    if (run == std::begin(kFoldRuns))
        return code;
    --run;
    const std::uint32_t offset = code - run->first;
    // The code must fall on a step of the run and before its end. With first 0x100, stride 2 and
    // count 24, 0x104 has offset 4, step 2, and folds; 0x103 has offset 3 and stays; 0x130 gives
    // step 24 and is past the end.
    if (offset % run->stride != 0 || offset / run->stride >= run->count)
        return code;
    return static_cast<char32_t>(static_cast<std::int32_t>(code) + run->delta);
}

int CodePageForCharset(std::string_view label) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass for
    // blanks.
    while (!label.empty() && static_cast<unsigned char>(label.front()) <= 0x20)
        label.remove_prefix(1);
    while (!label.empty() && static_cast<unsigned char>(label.back()) <= 0x20)
        label.remove_suffix(1);
    for (const CharsetLabel& known : kLabels)
        if (SameLabel(label, known.label))
            return known.codePage;
    return 0;
}

bool IsReadableCodePage(int codePage) {
    return codePage == kUtf8CodePage || TableFor(codePage) != nullptr;
}

char32_t CodePageCharacter(int codePage, unsigned char byte) {
    if (byte < 0x80)
        return byte;
    // The common case first: most pages without a charset are Windows-1252.
    const CodePageTable* table = codePage == kWindowsLatin1CodePage ? &Latin1Table() : nullptr;
    if (!table)
        table = TableFor(codePage);
    if (!table)
        table = &Latin1Table();
    // Bytes below 0x80 have returned already, so the index runs from 0 to 127.
    return table->high[byte - 0x80];
}

char32_t NextUtf8(std::string_view text, std::size_t& at) {
    // `at` must be less than the text's size; it is not checked here.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length;
    char32_t code;
    char32_t least;
    // C0 and C1 could only begin overlong forms, and leads above F4 only codes past 0x10FFFF, so
    // they fall to the last branch. `least` is the smallest code that needs the given length.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        ++at;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text gives up its lead byte only; the bytes after it
    // are then read on their own.
    if (text.size() - at < length) {
        ++at;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        // The byte that breaks the sequence is not consumed: C3 41 gives U+FFFD and then 'A'.
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Well-formed bytes can still spell a forbidden code. E0 80 AF decodes to 0x2F, below the
    // 0x800 that three bytes require, and ED A0 80 to the surrogate 0xD800.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return 0xFFFD;
    }
    at += length;
    return code;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        // The step tells the two kinds of U+FFFD apart.
        const std::size_t before = at;
        // U+FFFD written out (EF BF BD) is valid; a bad byte advances by one.
        if (NextUtf8(text, at) == 0xFFFD && at == before + 1)
            return false;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // Six bits go into each trailing byte: 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string FoldText(std::string_view text, int codePage) {
    std::string folded;
    bool blank = false;
    ForEachCharacter(text, codePage, [&](char32_t code) {
        if (IsBlank(code)) {
            blank = true;
            return;
        }
        // A run of blanks is only remembered, and its space written when a further character
        // follows. Blanks at the start find `folded` empty and those at the end meet no character,
        // so both vanish: " A  b " gives "a b".
        if (blank && !folded.empty())
            folded += ' ';
        blank = false;
        AppendUtf8(folded, FoldCase(code));
    });
    return folded;
}

std::string TextToUtf8(std::string_view text, int codePage) {
    std::string result;
    ForEachCharacter(text, codePage, [&](char32_t code) { AppendUtf8(result, code); });
    return result;
}
