#include "book/HtmlTitle.h"

#include "book/CharacterReferences.h"
#include "book/HtmlTokenizer.h"
#include "sys/Text.h"

namespace book {

std::optional<std::string_view> TitleElementText(std::string_view page) {
    HtmlTokenizer tokens(page);
    for (HtmlToken token; tokens.Next(token);)
        if (token.kind == HtmlToken::RawText && token.name == "title")
            return token.complete ? std::optional(token.text) : std::nullopt;
    return std::nullopt;
}

std::optional<std::string> PlainSearchTitle(std::string_view page, std::string_view lowered) {
    const std::size_t open = lowered.find("<title>");
    const std::size_t close = lowered.find("</title>");
    if (open == std::string_view::npos || close == std::string_view::npos || open + 7 > close)
        return std::nullopt;
    return DecodeCharacterReferences(Trim(page.substr(open + 7, close - open - 7)));
}

} // namespace book
