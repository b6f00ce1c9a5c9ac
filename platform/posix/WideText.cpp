// Text conversion on Linux: byte strings are UTF-8; wide text holds code
// points. A byte that starts no valid UTF-8 sequence (a Latin-1 letter in a
// folder name) becomes one of the code points U+DC80 to U+DCFF, which no text
// holds, and turns back into that byte: every byte string survives the round
// trip, so a path given to the browser and read back names the same file.
#include "sys/WideText.h"

namespace sys {

namespace {

constexpr char32_t kEscapedByte = 0xDC00; // plus the byte, 0x80 to 0xFF

} // namespace

std::wstring AnsiToWide(const std::string& text) {
    std::wstring wide;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        for (int k = 1; k < length; ++k) {
            const unsigned char next =
                i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
            if ((next >> 6) != 2) {
                length = 0;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are no valid UTF-8 either: they would
        // not come back as the same bytes.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (length > 1 &&
            (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF))
            length = 0;
        if (length == 0) {
            wide.push_back(static_cast<wchar_t>(kEscapedByte + lead));
            ++i;
        } else {
            wide.push_back(static_cast<wchar_t>(code));
            i += static_cast<std::size_t>(length);
        }
    }
    return wide;
}

std::string WideToAnsi(const std::wstring& text) {
    std::string bytes;
    for (const wchar_t w : text) {
        const auto code = static_cast<char32_t>(w);
        if (code < 0x80) {
            bytes.push_back(static_cast<char>(code));
        } else if (code >= kEscapedByte + 0x80 && code <= kEscapedByte + 0xFF) {
            bytes.push_back(static_cast<char>(code - kEscapedByte));
        } else if (code < 0x800) {
            bytes.push_back(static_cast<char>(0xC0 | (code >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            bytes.push_back(static_cast<char>(0xE0 | (code >> 12)));
            bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            bytes.push_back(static_cast<char>(0xF0 | (code >> 18)));
            bytes.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return bytes;
}

} // namespace sys

namespace sys {

// Linux reads both kinds of settings alike: their texts as UTF-8 where they
// are, a byte of another code page kept as its escape.

std::wstring TextToWide(const std::string& text) {
    return AnsiToWide(text);
}

std::string WideToText(const std::wstring& text) {
    return WideToAnsi(text);
}

// Linux texts are UTF-8 already.
std::wstring Utf8ToWide(const std::string& text) {
    return AnsiToWide(text);
}

std::string WideToUtf8(const std::wstring& text) {
    return WideToAnsi(text);
}

// Linux paths are the file system's own bytes, and so are the book's texts.
std::wstring PathToWide(const std::string& path) {
    return AnsiToWide(path);
}

std::string WideToPath(const std::wstring& path) {
    return WideToAnsi(path);
}

std::string TextToPath(const std::string& text) {
    return text;
}

} // namespace sys
