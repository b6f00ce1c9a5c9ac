#include "tools/pack/ContentsFiles.h"

#include "book/CharacterReference.h"
#include "book/PageText.h"
#include "book/TextFolding.h"
#include "sys/Text.h"

#include <algorithm>
#include <optional>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

struct Tag {
    std::string name; // small letters, "/ul" for a closing tag
    std::vector<std::pair<std::string, std::string_view>> attributes; // names in small letters
    std::size_t end = 0;                                              // past its '>'

    std::optional<std::string_view> Attribute(std::string_view wanted) const {
        for (const auto& [name, value] : attributes)
            if (name == wanted)
                return value;
        return std::nullopt;
    }
};

// The tag that starts with the '<' at `at`: its name and raw attribute values.
Tag ReadTag(std::string_view text, std::size_t at) {
    Tag tag;
    std::size_t i = at + 1;
    const std::size_t nameStart = i;
    if (i < text.size() && text[i] == '/')
        ++i;
    while (i < text.size() && !IsSpace(text[i]) && text[i] != '>' &&
           (text[i] != '/' || i == nameStart))
        ++i;
    tag.name = LowerCaseAscii(text.substr(nameStart, i - nameStart));
    while (i < text.size() && text[i] != '>') {
        if (IsSpace(text[i]) || text[i] == '/') {
            ++i;
            continue;
        }
        const std::size_t nameBegin = i;
        while (i < text.size() && !IsSpace(text[i]) && text[i] != '=' && text[i] != '>' &&
               text[i] != '/')
            ++i;
        std::string name = LowerCaseAscii(text.substr(nameBegin, i - nameBegin));
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        if (i >= text.size() || text[i] != '=') {
            tag.attributes.emplace_back(std::move(name), std::string_view());
            continue;
        }
        ++i;
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        std::size_t begin = i, end = i;
        if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
            const std::size_t close = text.find(text[i], i + 1);
            begin = i + 1;
            end = close == std::string_view::npos ? text.size() : close;
            i = end == text.size() ? end : end + 1;
        } else {
            while (i < text.size() && !IsSpace(text[i]) && text[i] != '>')
                ++i;
            end = i;
        }
        tag.attributes.emplace_back(std::move(name), text.substr(begin, end - begin));
    }
    tag.end = std::min(i + 1, text.size());
    return tag;
}

// An attribute value as UTF-8: decoded from the file's code page, character
// references resolved.
std::string DecodedValue(std::string_view raw, int codePage) {
    const std::string text = TextToUtf8(raw, codePage);
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&') {
            const std::size_t semicolon = text.find(';', i + 1);
            if (semicolon != std::string::npos && semicolon - i <= 33) {
                if (const char32_t code = CharacterReferenceCode(
                        std::string_view(text).substr(i + 1, semicolon - i - 1))) {
                    AppendUtf8(out, code);
                    i = semicolon + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

} // namespace

ContentsSource ReadHtmlHelpContents(std::string_view bytes) {
    int codePage = DeclaredCodePage(bytes);
    if (codePage == kUtf8CodePage && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    if (!codePage)
        codePage = kWindowsLatin1CodePage;

    ContentsSource source;
    int listDepth = 0;                      // <UL> levels open
    std::optional<ContentsSourceItem> open; // the sitemap object being read
    bool named = false, located = false;
    auto finish = [&] {
        if (open)
            source.items.push_back(std::move(*open));
        open.reset();
    };
    std::size_t line = 1, counted = 0;
    std::size_t at = 0;
    while ((at = bytes.find('<', at)) != std::string_view::npos) {
        if (bytes.substr(at, 4) == "<!--") {
            const std::size_t end = bytes.find("-->", at + 4);
            at = end == std::string_view::npos ? bytes.size() : end + 3;
            continue;
        }
        const Tag tag = ReadTag(bytes, at);
        line +=
            static_cast<std::size_t>(std::count(bytes.begin() + counted, bytes.begin() + at, '\n'));
        counted = at;
        at = tag.end;
        if (tag.name == "ul") {
            finish();
            ++listDepth;
        } else if (tag.name == "/ul") {
            finish();
            listDepth = std::max(listDepth - 1, 0);
        } else if (tag.name == "li" || tag.name == "/object") {
            finish();
        } else if (tag.name == "object") {
            finish();
            if (LowerCaseAscii(Trim(tag.Attribute("type").value_or(""))) != "text/sitemap")
                continue;
            open.emplace();
            open->depth = std::max(listDepth - 1, 0);
            open->line = line;
            named = located = false;
        } else if (tag.name == "param" && open) {
            const std::string name = LowerCaseAscii(Trim(tag.Attribute("name").value_or("")));
            const std::string_view value = tag.Attribute("value").value_or("");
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
