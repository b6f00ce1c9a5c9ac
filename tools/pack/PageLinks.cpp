/*
 * Finds the links in pages and style sheets, rewrites them in place, and works out which entry a
 * link leads to. Scanning yields fields, each a stretch of the source with its decoded text and
 * the spans of the links in it, so one rewriting routine serves attributes, style elements and
 * whole sheets. Resolving is separate: a link is first reduced to levels below the book's root,
 * then passed through the reader's own address rules to find the entry served. Nothing here reads
 * files; callers supply the text and a test for entry names.
 */
#include "tools/pack/PageLinks.h"

#include "book/CharacterReferences.h"
#include "book/HtmlTokenizer.h"
#include "book/PageAddress.h"
#include "sys/Text.h"

#include <cctype>

namespace {

using Spans = std::vector<std::pair<std::size_t, std::size_t>>;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// `word` must be in small letters, since only the text is folded. Near the end substr gives a
// shorter piece, which simply does not match.
bool StartsWithWord(const std::string& text, std::size_t at, std::string_view word) {
    return LowerCaseAscii(std::string_view(text).substr(at, word.size())) == word;
}

// The url() and @import links of style sheet text; comments and other
// strings hold none.
Spans StyleLinks(const std::string& css) {
    Spans links;
    // Trims blanks at both ends and drops what is then empty, so url() yields no link. Spans are
    // kept as offset and length.
    auto add = [&](std::size_t begin, std::size_t end) {
        while (begin < end && IsSpace(css[begin]))
            ++begin;
        while (end > begin && IsSpace(css[end - 1]))
            --end;
        if (end > begin)
            links.emplace_back(begin, end - begin);
    };
    // The end of the string that starts with the quote at `at`.
    auto stringEnd = [&](std::size_t at) {
        // Gives the index of the closing quote, or the text's size without one. A backslash takes
        // the next character with it, so \" does not end the string; that step can pass the end,
        // hence the min.
        std::size_t i = at + 1;
        while (i < css.size() && css[i] != css[at])
            i += css[i] == '\\' ? 2 : 1;
        return std::min(i, css.size());
    };
    // The value after url( or @import from `begin`: a quoted string, or (with
    // `bare`) everything up to the ")". Adds it and gives where reading goes
    // on; without `bare` an unquoted value is left to be read from there.
    auto readCssValue = [&](std::size_t begin, bool bare) {
        while (begin < css.size() && IsSpace(css[begin]))
            ++begin;
        if (begin < css.size() && (css[begin] == '"' || css[begin] == '\'')) {
            const std::size_t end = stringEnd(begin);
            add(begin + 1, end);
            // This can be one past the text's size when the string is not closed; the main loop's
            // bound check then ends the reading.
            return end + 1;
        }
        if (!bare)
            return begin;
        const std::size_t close = css.find(')', begin);
        const std::size_t end = close == std::string::npos ? css.size() : close;
        add(begin, end);
        return end + 1;
    };
    std::size_t i = 0;
    while (i < css.size()) {
        const char c = css[i];
        if (css.compare(i, 2, "/*") == 0) {
            const std::size_t end = css.find("*/", i + 2);
            // A comment that is never closed swallows the rest of the sheet.
            i = end == std::string::npos ? css.size() : end + 2;
        } else if (c == '"' || c == '\'') {
            // Passes over strings that belong to no link, so a url( written inside one is not
            // taken for a link.
            i = stringEnd(i) + 1;
        } else if (StartsWithWord(css, i, "url(") &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(css[i - 1])) ||
                                css[i - 1] == '-' || css[i - 1] == '_'))) {
            // The character before must not be part of a name: "curl(" and "my-url(" are other
            // functions.
            i = readCssValue(i + 4, true);
        } else if (StartsWithWord(css, i, "@import")) {
            i = readCssValue(i + 7, false); // @import url(...): the url() is read next
        } else {
            ++i;
        }
    }
    return links;
}

// The URLs of a srcset value: comma-separated candidates, each a URL and
// optional descriptors such as "2x" or "480w".
Spans SrcsetLinks(const std::string& value) {
    // "a.png 1x, b.png 2x" gives (0, 5) and (10, 5): the first URL ends at the blank, its
    // descriptor is skipped up to the comma at 8, and the next round starts behind comma and
    // blank.
    Spans links;
    std::size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && (IsSpace(value[i]) || value[i] == ','))
            ++i;
        const std::size_t begin = i;
        while (i < value.size() && !IsSpace(value[i]))
            ++i;
        std::size_t end = i;
        // A comma at the end of the URL closes the candidate, so no descriptors are looked for.
        // Commas inside it stay, as data: URLs need them.
        while (end > begin && value[end - 1] == ',')
            --end;
        if (end == i) // descriptors follow up to the next comma
            while (i < value.size() && value[i] != ',')
                ++i;
        if (end > begin)
            links.emplace_back(begin, end - begin);
    }
    return links;
}

LinkField AttributeField(const std::string& attribute, std::size_t offset, const std::string& raw) {
    LinkField field;
    // Offset and length measure the raw value in the page, whereas the link spans below count in
    // the decoded text. The two differ as soon as the value holds a character reference.
    field.offset = offset;
    field.length = raw.size();
    field.attribute = true;
    field.text = DecodeCharacterReferences(raw);
    if (attribute == "srcset") {
        field.links = SrcsetLinks(field.text);
    } else if (attribute == "style") {
        field.links = StyleLinks(field.text);
    } else {
        std::size_t begin = 0, end = field.text.size();
        while (begin < end && static_cast<unsigned char>(field.text[begin]) <= 0x20)
            ++begin;
        while (end > begin && static_cast<unsigned char>(field.text[end - 1]) <= 0x20)
            --end;
        // Added even when empty, so an empty href still counts as a link, unlike an empty url().
        field.links.emplace_back(begin, end - begin);
    }
    return field;
}

// Both kinds of quote are escaped, so the result fits a value in either. Going character by
// character keeps the added "&" from being escaped again.
std::string EscapeAttribute(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

bool HasScheme(const std::string& link) {
    const std::size_t colon = link.find(':');
    if (colon == std::string::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(link[0])))
        return false;
    // The colon must come before any "/", "?" or "#": "mailto:x" has a scheme, "a/b:c" has none.
    const std::size_t stop = link.find_first_of("/?#");
    return stop == std::string::npos || colon < stop;
}

// A link taken apart as the browser resolves it against its page.
struct ResolvedLink {
    enum Kind { Outside, Inside, Escapes } kind = Outside;
    bool fromRoot = false;
    std::string path;  // "/" between levels, letters as written, escapes kept
    std::string query; // with its "?"
};

// For the page "docs/a.htm" and the link "../img/x.png", the levels start as "docs", ".." removes
// it, and the path becomes "img/x.png". Links that are only a fragment, have a scheme or begin
// with "//" stay Outside.
ResolvedLink Resolve(const std::string& pageName, const std::string& link) {
    ResolvedLink resolved;
    std::string path = link.substr(0, link.find('#'));
    if (path.empty() || HasScheme(path) || path.starts_with("//"))
        return resolved;
    // The query is cut off before the path is split, so a "/" or ".." in it is not taken for a
    // level.
    if (const std::size_t mark = path.find('?'); mark != std::string::npos) {
        resolved.query = path.substr(mark);
        path.resize(mark);
    }
    // The page's folder, then the link's levels.
    std::vector<std::string> levels;
    // Returns false as soon as ".." would climb above the book's root. Empty and "." levels are
    // dropped, so doubled slashes do no harm.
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
    if (path.starts_with("/")) {
        // The page's folder is left out here, so the levels count from the root.
        resolved.fromRoot = true;
        path.erase(0, 1);
    } else {
        if (slash != std::string::npos)
            inside = addLevels(pageName.substr(0, slash + 1));
        if (path.empty()) // "?query": the same page
            path = pageName.substr(slash == std::string::npos ? 0 : slash + 1);
    }
    inside = inside && addLevels(path);
    resolved.kind = inside ? ResolvedLink::Inside : ResolvedLink::Escapes;
    for (const std::string& level : levels)
        resolved.path += (resolved.path.empty() ? "" : "/") + level;
    return resolved;
}

} // namespace

bool BrowserLoadsLink(const std::vector<book::HtmlAttribute>& attributes) {
    const book::HtmlAttribute* rel = book::FindAttribute(attributes, "rel");
    if (!rel)
        return false;
    // The value is a list of words: "shortcut icon" counts because of its second word, "canonical"
    // alone does not.
    const std::string relations =
        LowerCaseAscii(DecodeCharacterReferences(std::string(rel->value)));
    std::size_t at = 0;
    while (at < relations.size()) {
        while (at < relations.size() && IsSpace(relations[at]))
            ++at;
        std::size_t end = at;
        while (end < relations.size() && !IsSpace(relations[end]))
            ++end;
        const std::string_view relation = std::string_view(relations).substr(at, end - at);
        for (std::string_view loaded :
             {"stylesheet", "icon", "preload", "modulepreload", "prefetch", "manifest"})
            if (relation == loaded)
                return true;
        if (relation.starts_with("apple-touch-icon")) // and -icon-precomposed
            return true;
        at = end;
    }
    return false;
}

std::vector<LinkField> PageLinkFields(const std::string& html) {
    std::vector<LinkField> fields;
    book::HtmlTokenizer tokens(html);
    for (book::HtmlToken token; tokens.Next(token);) {
        if (token.kind == book::HtmlToken::StartTag) {
            // A tag cut off by the page's end still names its links: check
            // reports them, and rewriting them harms nothing.
            const std::vector<book::HtmlAttribute>& attributes = tokens.Attributes(token);
            // Worked out from the whole tag before its attributes are visited, because rel may
            // stand after href.
            const bool describingLink = token.name == "link" && !BrowserLoadsLink(attributes);
            for (const book::HtmlAttribute& attribute : attributes) {
                const std::string name(attribute.name);
                // An attribute without a value has no text that could hold or take a link.
                if (!attribute.hasValue ||
                    !(name == "href" || name == "src" || name == "srcset" || name == "style"))
                    continue;
                fields.push_back(
                    AttributeField(name, attribute.valueOffset, std::string(attribute.value)));
                fields.back().loaded = !(describingLink && name == "href");
            }
        } else if (token.kind == book::HtmlToken::RawText && token.name == "style") {
            LinkField field;
            field.offset = token.offset;
            field.length = token.length;
            // Taken as it stands: HTML resolves no character references inside a style element.
            field.text = std::string(token.text);
            field.links = StyleLinks(field.text);
            fields.push_back(std::move(field));
        }
    }
    return fields;
}

std::vector<LinkField> StyleSheetLinkFields(const std::string& css) {
    LinkField field;
    // The whole sheet is one field, even when it holds no link.
    field.length = css.size();
    field.text = css;
    field.links = StyleLinks(css);
    return {field};
}

// Gives the decoded links in page order, with duplicates kept.
std::vector<std::string> LinksOf(const std::vector<LinkField>& fields) {
    std::vector<std::string> links;
    for (const LinkField& field : fields)
        for (const auto& [offset, length] : field.links)
            links.push_back(field.text.substr(offset, length));
    return links;
}

std::vector<std::string> LoadedLinksOf(const std::vector<LinkField>& fields) {
    std::vector<std::string> links;
    for (const LinkField& field : fields)
        if (field.loaded)
            for (const auto& [offset, length] : field.links)
                links.push_back(field.text.substr(offset, length));
    return links;
}

std::vector<std::string> PageLinks(const std::string& html) {
    return LinksOf(PageLinkFields(html));
}

// The fields must come from this same `text`, in ascending order and without overlap, since
// copying only moves forward. `replace` gets the decoded link and returns no value to leave it as
// it is.
std::string
RewriteLinks(const std::string& text, const std::vector<LinkField>& fields,
             const std::function<std::optional<std::string>(const std::string&)>& replace) {
    std::string out;
    std::size_t copied = 0;
    for (const LinkField& field : fields) {
        std::string rewritten;
        std::size_t done = 0;
        bool changed = false;
        for (const auto& [offset, length] : field.links) {
            const std::optional<std::string> link = replace(field.text.substr(offset, length));
            if (!link)
                continue;
            // Copies what lies between the links too. If only b.png changes in "a.png 1x, b.png
            // 2x", the first 10 characters come along here and " 2x" follows after the loop.
            rewritten += field.text.substr(done, offset - done) + *link;
            done = offset + length;
            changed = true;
        }
        // An untouched field is later copied raw from `text`, so its original escapes survive byte
        // for byte.
        if (!changed)
            continue;
        rewritten += field.text.substr(done);
        out += text.substr(copied, field.offset - copied);
        // Attribute text was decoded for scanning and must be encoded again; style sheet text
        // never was, and escaping would damage it.
        out += field.attribute ? EscapeAttribute(rewritten) : rewritten;
        copied = field.offset + field.length;
    }
    return out + text.substr(copied);
}

LinkTarget ResolveLink(const std::string& pageName, const std::string& link,
                       const std::function<bool(const std::string&)>& isEntry, PageMode mode) {
    const ResolvedLink resolved = Resolve(pageName, link);
    if (resolved.kind == ResolvedLink::Outside)
        return {LinkTarget::Outside, ""};
    // Comes before the Escapes test, so "/../x" is reported as DiskRoot in Folder mode.
    if (resolved.fromRoot && mode == PageMode::Folder)
        return {LinkTarget::DiskRoot, link};
    if (resolved.kind == ResolvedLink::Escapes)
        return {LinkTarget::Escapes, link};
    if (resolved.path.empty()) // the book's root: the reader shows an empty page
        return {LinkTarget::Missing, ""};
    // The address the browser asks for, turned into an entry name by the
    // reader's own rules.
    const std::string base = PageBaseFor("http");
    const std::string requested =
        PageEntryName(base + resolved.path + resolved.query, "http").value_or("");
    // Entry names are in capitals, so each candidate is folded before the lookup and the result
    // once more after it.
    const std::string served =
        UpperCaseAscii(ServedEntryName(requested, [&isEntry](const std::string& n) {
                           return isEntry(UpperCaseAscii(n));
                       }).value_or(""));
    if (!served.empty() && isEntry(served))
        return {LinkTarget::Entry, served};
    // Reports the name looked for, with percent escapes decoded and the query left out.
    return {LinkTarget::Missing, UpperCaseAscii(PercentDecoded(resolved.path))};
}

// Unlike ResolveLink it keeps the letters as written and asks for no entry. Links that leave the
// book or name its root give no path; a query is dropped.
std::optional<std::string> LinkedPath(const std::string& pagePath, const std::string& link) {
    const ResolvedLink resolved = Resolve(pagePath, link);
    if (resolved.kind != ResolvedLink::Inside || resolved.path.empty())
        return std::nullopt;
    return PercentDecoded(resolved.path);
}
