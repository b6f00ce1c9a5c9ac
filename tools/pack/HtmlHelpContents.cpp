/*
 * Turns the nested lists of an HTML Help contents file into a flat run of items, each with a
 * depth, a title, a link and a line number. One pass over the tags drives it: list tags move the
 * depth, a sitemap object opens an item, its param tags fill it, and the tag that ends the object
 * hands it to the result. A separate test recognises such files by path or by their first
 * character.
 */
#include "tools/pack/ContentsFiles.h"

#include "book/CharacterReferences.h"
#include "book/HtmlTokenizer.h"
#include "book/PageText.h"
#include "book/TextFolding.h"
#include "sys/Text.h"

#include <algorithm>
#include <optional>

namespace {

// An attribute value as UTF-8: decoded from the file's code page, character
// references resolved.
std::string DecodedValue(std::string_view raw, int codePage) {
    return DecodeCharacterReferencesToUtf8(TextToUtf8(raw, codePage));
}

// The raw value of the attribute `name`, empty without one.
std::string_view AttributeValue(const std::vector<book::HtmlAttribute>& attributes,
                                std::string_view name) {
    const book::HtmlAttribute* attribute = book::FindAttribute(attributes, name);
    return attribute ? attribute->value : std::string_view();
}

} // namespace

ContentsSource ReadHtmlHelpContents(std::string_view bytes) {
    int codePage = DeclaredCodePage(bytes);
    if (codePage == kUtf8CodePage && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    // Zero means that no code page was declared.
    if (!codePage)
        codePage = kWindowsLatin1CodePage;

    ContentsSource source;
    int listDepth = 0;                      // <UL> levels open
    std::optional<ContentsSourceItem> open; // the sitemap object being read
    bool named = false, located = false;
    // Hands over the open item. With nothing open it does nothing, so tags that merely might end
    // an object can call it too.
    auto finish = [&] {
        if (open)
            source.items.push_back(std::move(*open));
        // Moving the item out leaves the optional filled; without the reset the next call would
        // add an emptied item.
        open.reset();
    };
    std::size_t line = 1, counted = 0;
    book::HtmlTokenizer tokens(bytes);
    for (book::HtmlToken tag; tokens.Next(tag);) {
        const bool start = tag.kind == book::HtmlToken::StartTag;
        if (!start && tag.kind != book::HtmlToken::EndTag)
            continue;
        // Counts only the newlines since the last tag handled, so the file is scanned for them
        // just once.
        line += static_cast<std::size_t>(
            std::count(bytes.begin() + counted, bytes.begin() + tag.offset, '\n'));
        counted = tag.offset;
        if (tag.name == "ul") {
            finish();
            if (start)
                ++listDepth;
            else
                listDepth = std::max(listDepth - 1, 0);
        } else if ((start && tag.name == "li") || (!start && tag.name == "object")) {
            finish();
        } else if (start && tag.name == "object") {
            finish();
            if (LowerCaseAscii(Trim(AttributeValue(tokens.Attributes(tag), "type"))) !=
                "text/sitemap")
                continue;
            open.emplace();
            // In the outermost list listDepth is 1 and the depth 0, one list further in they are 2
            // and 1; an object outside any list gets 0 as well.
            open->depth = std::max(listDepth - 1, 0);
            open->line = line;
            named = located = false;
        } else if (start && tag.name == "param" && open) {
            const auto& attributes = tokens.Attributes(tag);
            const std::string name = LowerCaseAscii(Trim(AttributeValue(attributes, "name")));
            const std::string_view value = AttributeValue(attributes, "value");
            // The first name wins even when it is empty, so a flag is tested and not the title.
            if (name == "name" && !named) {
                open->title = OneLineText(DecodedValue(value, codePage));
                named = true;
            } else if (name == "local" && !located) {
                open->link = Trim(DecodedValue(value, codePage));
                std::replace(open->link.begin(), open->link.end(), '\\', '/');
                located = true;
            }
        }
    }
    // Takes in an object that the file ends without closing.
    finish();
    return source;
}

bool IsHtmlHelpContents(const std::string& path, std::string_view bytes) {
    if (path.size() >= 4 && LowerCaseAscii(path.substr(path.size() - 4)) == ".hhc")
        return true;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '<';
}
