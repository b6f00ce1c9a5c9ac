/*
 * Brings a settings text to UTF-8 and makes sure it says so itself. The encoding is found first,
 * then the converted text is parsed just to look up its charset key; depending on that key the
 * result is the converted text, the converted text with a new section at its end, or the input
 * untouched.
 */
#include "tools/pack/SettingsCharset.h"

#include "book/EntryLines.h"
#include "book/TextFolding.h"
#include "format/BookFormat.h"
#include "format/IniFile.h"
#include "sys/Text.h"

#include <string_view>

namespace {

// UTF-16 text after its byte order mark, as UTF-8.
std::string Utf8FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string utf8;
    auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    // Stops before an odd last byte, which has no partner and is dropped.
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        char32_t code = unit(at);
        if (code >= 0xD800 && code <= 0xDBFF && at + 3 < bytes.size()) {
            const char32_t low = unit(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D <<
                // 10) + 0x200 = 0x1F600. The extra step past the second unit keeps it from being
                // read again.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        AppendUtf8(utf8, code);
    }
    return utf8;
}

} // namespace

std::string MarkedUtf8Settings(const std::string& text) {
    std::string utf8 = text;
    if (text.starts_with("\xEF\xBB\xBF"))
        utf8 = text.substr(3);
    else if (text.starts_with("\xFF\xFE"))
        utf8 = Utf8FromUtf16(std::string_view(text).substr(2), false);
    else if (text.starts_with("\xFE\xFF"))
        utf8 = Utf8FromUtf16(std::string_view(text).substr(2), true);
    else if (!IsValidUtf8(text))
        return text;

    format::TMemIniFile ini("settings.ini");
    ini.SetStrings(SplitEntryLines(utf8));
    // A value taken from a single line cannot be a line break, so this default tells a missing key
    // from one that is present but empty.
    const std::string absent = "\n";
    const std::string charset =
        ini.ReadString(format::kCharsetSection, format::kCharsetKey, absent);
    if (SameIgnoringAsciiCase(charset, format::kUtf8Charset))
        return utf8;
    // Returns the input and not utf8: a text that names another charset keeps its own bytes, byte
    // order mark included.
    if (charset != absent)
        return text;

    // A section of its own at the end: the author's lines keep their numbers.
    const std::string newline = utf8.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    // Without this the new section header would be glued to an unfinished last line.
    if (!utf8.empty() && utf8.back() != '\n')
        utf8 += newline;
    return utf8 + "[" + format::kCharsetSection + "]" + newline + format::kCharsetKey + "=" +
           format::kUtf8Charset + newline;
}
