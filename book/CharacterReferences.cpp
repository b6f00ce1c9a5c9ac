#include "book/CharacterReferences.h"

#include "book/CharacterReference.h"
#include "sys/WideText.h"

namespace {

// The character as the system's text; empty when the system has none for it.
std::string SystemText(char32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::string();
    std::wstring wide;
    if (sizeof(wchar_t) == 2 && code > 0xFFFF) {
        wide += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
        wide += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
        wide += static_cast<wchar_t>(code);
    }
    std::string text = sys::WideToAnsi(wide);
    // A code page without the character puts a substitute in its place.
    if (text == "?" && code != '?')
        return std::string();
    return text;
}

} // namespace

std::string DecodeCharacterReferences(std::string_view text) {
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t amp = text.find('&', at);
        if (amp == std::string_view::npos)
            break;
        result.append(text.substr(at, amp - at));
        const std::size_t semicolon = text.find(';', amp + 1);
        std::string character;
        if (semicolon != std::string_view::npos && semicolon - amp <= 12)
            character =
                SystemText(CharacterReferenceCode(text.substr(amp + 1, semicolon - amp - 1)));
        if (character.empty()) {
            result += '&';
            at = amp + 1;
        } else {
            result += character;
            at = semicolon + 1;
        }
    }
    result.append(text.substr(at));
    return result;
}
