#include "book/CharacterReferences.h"

#include "book/TextFolding.h"
#include "sys/WideText.h"

#include <cstdint>

namespace {

struct NamedReference {
    std::string_view name;
    char32_t code;
};

// The references page titles commonly use; the rest stay as written.
constexpr NamedReference kNamed[] = {
    {"amp", '&'},      {"lt", '<'},        {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"ndash", 0x2013}, {"mdash", 0x2014},  {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},
    {"rdquo", 0x201D}, {"hellip", 0x2026}, {"trade", 0x2122}, {"euro", 0x20AC},  {"bull", 0x2022},
};

// The names of the Latin-1 characters U+00A0 to U+00FF, in code order.
constexpr std::string_view kLatin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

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

char32_t CharacterReferenceCode(std::string_view body) {
    if (body.size() > 1 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8)
            return 0;
        std::uint32_t code = 0;
        for (char c : digits) {
            int value;
            if (c >= '0' && c <= '9')
                value = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                value = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                value = c - 'A' + 10;
            else
                return 0;
            code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
        }
        return code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ? 0 : code;
    }
    for (const NamedReference& named : kNamed)
        if (body == named.name)
            return named.code;
    for (char32_t i = 0; i < 96; ++i)
        if (body == kLatin1Names[i])
            return 0xA0 + i;
    return 0;
}

std::size_t CharacterReferenceAt(std::string_view text, std::size_t at, char32_t& code) {
    // The longest body known is ten characters ("#x0010FFFF"); eleven are looked at.
    const std::size_t semicolon = text.substr(0, at + 13).find(';', at + 1);
    if (semicolon == std::string_view::npos)
        return 0;
    code = CharacterReferenceCode(text.substr(at + 1, semicolon - at - 1));
    return code ? semicolon + 1 - at : 0;
}

std::string DecodeCharacterReferences(std::string_view text) {
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t amp = text.find('&', at);
        if (amp == std::string_view::npos)
            break;
        result.append(text.substr(at, amp - at));
        char32_t code = 0;
        const std::size_t length = CharacterReferenceAt(text, amp, code);
        const std::string character = length ? SystemText(code) : std::string();
        if (character.empty()) {
            result += '&';
            at = amp + 1;
        } else {
            result += character;
            at = amp + length;
        }
    }
    result.append(text.substr(at));
    return result;
}

std::string DecodeCharacterReferencesToUtf8(std::string_view text) {
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t code = 0;
        const std::size_t length = text[at] == '&' ? CharacterReferenceAt(text, at, code) : 0;
        if (length) {
            AppendUtf8(result, code);
            at += length;
        } else {
            result += text[at++];
        }
    }
    return result;
}
