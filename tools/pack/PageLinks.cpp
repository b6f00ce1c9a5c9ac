#include "tools/pack/PageLinks.h"

#include "book/CharacterReferences.h"
#include "delivery/PageAddress.h"
#include "sys/Text.h"

#include <cctype>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Past the end of the element whose body is raw text (script, style): at its
// closing tag, found without regard to letter case.
std::size_t SkipRawBody(const std::string& html, std::size_t at, const std::string& tag) {
    const std::string closing = "</" + tag;
    for (at = html.find("</", at); at != std::string::npos; at = html.find("</", at + 2))
        if (LowerCaseAscii(std::string_view(html).substr(at, closing.size())) == closing)
            return at;
    return html.size();
}

bool HasScheme(const std::string& link) {
    const std::size_t colon = link.find(':');
    if (colon == std::string::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(link[0])))
        return false;
    const std::size_t stop = link.find_first_of("/?#");
    return stop == std::string::npos || colon < stop;
}

} // namespace

std::vector<std::string> PageLinks(const std::string& html) {
    std::vector<std::string> links;
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string::npos) {
        if (html.compare(at, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", at + 4);
            at = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        ++at;
        if (at >= html.size() || !std::isalpha(static_cast<unsigned char>(html[at])))
            continue;
        std::size_t nameEnd = at;
        while (nameEnd < html.size() && !IsSpace(html[nameEnd]) && html[nameEnd] != '>' &&
               html[nameEnd] != '/')
            ++nameEnd;
        const std::string tag = LowerCaseAscii(html.substr(at, nameEnd - at));
        at = nameEnd;
        // Attributes up to the tag's end.
        while (at < html.size() && html[at] != '>') {
            if (IsSpace(html[at]) || html[at] == '/') {
                ++at;
                continue;
            }
            std::size_t attrEnd = at;
            while (attrEnd < html.size() && !IsSpace(html[attrEnd]) && html[attrEnd] != '=' &&
                   html[attrEnd] != '>' && html[attrEnd] != '/')
                ++attrEnd;
            const std::string attribute = LowerCaseAscii(html.substr(at, attrEnd - at));
            at = attrEnd;
            while (at < html.size() && IsSpace(html[at]))
                ++at;
            if (at >= html.size() || html[at] != '=')
                continue;
            ++at;
            while (at < html.size() && IsSpace(html[at]))
                ++at;
            std::string value;
            if (at < html.size() && (html[at] == '"' || html[at] == '\'')) {
                const std::size_t end = html.find(html[at], at + 1);
                const std::size_t stop = end == std::string::npos ? html.size() : end;
                value = html.substr(at + 1, stop - at - 1);
                at = stop == html.size() ? stop : stop + 1;
            } else {
                const std::size_t begin = at;
                while (at < html.size() && !IsSpace(html[at]) && html[at] != '>')
                    ++at;
                value = html.substr(begin, at - begin);
            }
            if (attribute == "href" || attribute == "src")
                links.push_back(DecodeCharacterReferences(Trim(value)));
        }
        if (tag == "script" || tag == "style")
            at = SkipRawBody(html, at, tag);
    }
    return links;
}

LinkTarget ResolveLink(const std::string& pageName, const std::string& link,
                       const std::function<bool(const std::string&)>& isEntry) {
    std::string path = link.substr(0, link.find('#'));
    if (path.empty() || HasScheme(path) || path.starts_with("//"))
        return {LinkTarget::Outside, ""};
    std::string query;
    if (const std::size_t mark = path.find('?'); mark != std::string::npos) {
        query = path.substr(mark);
        path.resize(mark);
    }
    // The page's folder, then the link's levels.
    std::vector<std::string> levels;
    auto addLevels = [&levels](const std::string& text) {
        std::size_t begin = 0;
        for (;;) {
            const std::size_t end = text.find('/', begin);
            const std::string level =
                text.substr(begin, end == std::string::npos ? end : end - begin);
            if (level == "..") {
                if (levels.empty())
                    return false;
                levels.pop_back();
            } else if (level != "." && !level.empty()) {
                levels.push_back(level);
            }
            if (end == std::string::npos)
                return true;
            begin = end + 1;
        }
    };
    const std::size_t slash = pageName.rfind('/');
    bool inside = true;
    if (path.starts_with("/"))
        path.erase(0, 1);
    else if (slash != std::string::npos)
        inside = addLevels(pageName.substr(0, slash + 1));
    if (path.empty())
        path = pageName.substr(slash == std::string::npos ? 0 : slash + 1);
    inside = inside && addLevels(path);
    if (!inside)
        return {LinkTarget::Escapes, link};
    std::string name;
    for (const std::string& level : levels)
        name += (name.empty() ? "" : "/") + level;
    // The address the browser asks for, turned into an entry name by the
    // reader's own rules.
    const std::string base = PageBaseFor("http");
    const std::string requested = PageEntryName(base + name + query, "http").value_or("");
    const std::string served =
        UpperCaseAscii(ServedEntryName(requested, [&isEntry](const std::string& n) {
                           return isEntry(UpperCaseAscii(n));
                       }).value_or(""));
    if (!served.empty() && isEntry(served))
        return {LinkTarget::Entry, served};
    return {LinkTarget::Missing, UpperCaseAscii(PercentDecoded(name))};
}
