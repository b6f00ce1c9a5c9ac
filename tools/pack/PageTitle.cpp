#include "tools/pack/PageTitle.h"

#include "book/CharacterReferences.h"
#include "sys/Text.h"

std::string PageTitle(const std::string& html) {
    const std::string lowered = LowerCaseAscii(html);
    std::size_t open = lowered.find("<title");
    // "<title>" or "<title lang=...>", not "<titles>".
    while (open != std::string::npos && open + 6 < lowered.size() && lowered[open + 6] != '>' &&
           lowered[open + 6] != ' ' && lowered[open + 6] != '\t' && lowered[open + 6] != '\r' &&
           lowered[open + 6] != '\n')
        open = lowered.find("<title", open + 6);
    if (open == std::string::npos)
        return std::string();
    const std::size_t begin = lowered.find('>', open);
    const std::size_t end =
        begin == std::string::npos ? std::string::npos : lowered.find("</title", begin);
    if (end == std::string::npos)
        return std::string();
    std::string text;
    for (char c : DecodeCharacterReferences(html.substr(begin + 1, end - begin - 1))) {
        const bool blank = static_cast<unsigned char>(c) <= 0x20;
        if (!blank)
            text += c;
        else if (!text.empty() && text.back() != ' ')
            text += ' ';
    }
    return Trim(text);
}
