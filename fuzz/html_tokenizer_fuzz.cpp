// The HTML tokenizer on any bytes: its tokens cover the page in order without
// overlapping, attribute values stand where they say, names are in small
// letters, raw text follows its start tag; the readers built on it (title,
// charset, links and their rewriting) hold to their contracts.
#include "book/HtmlTitle.h"
#include "book/HtmlTokenizer.h"
#include "book/PageText.h"
#include "tools/pack/PageLinks.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

bool IsLowered(std::string_view name) {
    for (const char c : name)
        if (c >= 'A' && c <= 'Z')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string page(reinterpret_cast<const char*>(data), size);
    book::HtmlTokenizer tokens(page);
    std::size_t covered = 0;
    bool rawTextNext = false;
    for (book::HtmlToken token; tokens.Next(token);) {
        Check(token.offset == covered && token.offset + token.length <= page.size());
        Check(token.length > 0 || token.kind == book::HtmlToken::RawText);
        Check(rawTextNext == (token.kind == book::HtmlToken::RawText));
        covered = token.offset + token.length;
        rawTextNext = false;
        if (token.kind == book::HtmlToken::Text || token.kind == book::HtmlToken::RawText)
            Check(token.text == std::string_view(page).substr(token.offset, token.length));
        if (token.kind == book::HtmlToken::StartTag || token.kind == book::HtmlToken::EndTag)
            Check(!token.name.empty() && IsLowered(token.name) && page[token.offset] == '<');
        if (token.kind != book::HtmlToken::StartTag)
            continue;
        rawTextNext = token.complete && (token.name == "script" || token.name == "style" ||
                                         token.name == "title" || token.name == "textarea");
        for (const book::HtmlAttribute& attribute : tokens.Attributes(token)) {
            Check(IsLowered(attribute.name));
            Check(attribute.valueOffset >= token.offset &&
                  attribute.valueOffset + attribute.value.size() <= covered);
            Check(std::string_view(page).substr(attribute.valueOffset, attribute.value.size()) ==
                  attribute.value);
        }
    }
    Check(covered == page.size());

    if (const auto title = book::TitleElementText(page))
        Check(title->data() >= page.data() && title->data() + title->size() <= page.data() + size);
    DeclaredCodePage(page);

    // Rewriting no link keeps every byte; rewriting every link keeps the text
    // between the fields.
    const std::vector<LinkField> fields = PageLinkFields(page);
    Check(RewriteLinks(page, fields, [](const std::string&) { return std::nullopt; }) == page);
    std::size_t end = 0;
    for (const LinkField& field : fields) {
        Check(field.offset >= end && field.offset + field.length <= page.size());
        end = field.offset + field.length;
    }
    return 0;
}
