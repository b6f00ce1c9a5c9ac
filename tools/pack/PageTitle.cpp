#include "tools/pack/PageTitle.h"

#include "book/CharacterReferences.h"
#include "book/HtmlTitle.h"
#include "sys/Text.h"

std::string PageTitle(const std::string& html) {
    const std::optional<std::string_view> title = book::TitleElementText(html);
    if (!title)
        return std::string();
    std::string text;
    for (char c : DecodeCharacterReferences(*title)) {
        const bool blank = static_cast<unsigned char>(c) <= 0x20;
        if (!blank)
            text += c;
        else if (!text.empty() && text.back() != ' ')
            text += ' ';
    }
    return Trim(text);
}
