/*
 * Walks a page from front to back with one position, at_, and gives tags, comments, doctypes and
 * raw text as views into it. Next, in the header, takes plain text itself and calls Markup at a
 * "<" that starts something; Markup reads tags and leaves the rest to Declaration. A complete
 * script, style, title or textarea start tag puts its name in rawTextOf_, which sends the
 * following Next to RawText. Attributes scans a tag again on request with the same ScanAttributes
 * that found its end, so both agree on where values stop. The functions at the end search a
 * gathered attribute list.
 */
#include "book/HtmlTokenizer.h"

#include <cstring>

namespace book {
namespace {

// A vertical tab is no blank here, unlike with isspace, so it stays part of a name or value.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Only ASCII letters change; bytes from 0x80 on pass through, so a UTF-8 name keeps its bytes.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Only `text` is folded: a capital letter in `lowered` could never match.
bool EqualsAnyCase(std::string_view text, std::string_view lowered) {
    if (text.size() != lowered.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) != lowered[i])
            return false;
    return true;
}

// Where a tag's body ends: past its ">", or the page's end.
struct TagEnd {
    std::size_t end;
    bool complete;
    // Set only when "/" stands directly before ">"; "<br / >" does not count.
    bool selfClosing;
};

// The attributes from `at` (just past the tag's name) to the tag's end, as
// the browser reads them; `onAttribute(nameBegin, nameEnd, valueBegin,
// valueEnd, hasValue)` gets each one.
template <typename OnAttribute>
TagEnd ScanAttributes(std::string_view page, std::size_t at, OnAttribute onAttribute) {
    const std::size_t size = page.size();
    while (at < size) {
        const char c = page[at];
        if (IsBlank(c)) {
            ++at;
            continue;
        }
        if (c == '>')
            return {at + 1, true, false};
        // A "/" elsewhere separates like a blank, so "a/b" reads as two attributes.
        if (c == '/') {
            if (at + 1 < size && page[at + 1] == '>')
                return {at + 2, true, true};
            ++at;
            continue;
        }
        // A name: an "=" in front belongs to it.
        const std::size_t nameBegin = at++;
        while (at < size && !IsBlank(page[at]) && page[at] != '/' && page[at] != '>' &&
               page[at] != '=')
            ++at;
        const std::size_t nameEnd = at;
        while (at < size && IsBlank(page[at]))
            ++at;
        // No "=" after the blanks: the attribute gets an empty value placed at its name's end.
        // `at` already stands on the next name, "/" or ">", so the loop just goes on.
        if (at >= size || page[at] != '=') {
            onAttribute(nameBegin, nameEnd, nameEnd, nameEnd, false);
            continue;
        }
        ++at;
        while (at < size && IsBlank(page[at]))
            ++at;
        std::size_t valueBegin = at, valueEnd = at;
        if (at < size && (page[at] == '"' || page[at] == '\'')) {
            // Without the closing quote the value takes the rest of the page, the loop ends and
            // the tag comes out incomplete.
            const void* close = std::memchr(page.data() + at + 1, page[at], size - at - 1);
            valueBegin = at + 1;
            valueEnd = close ? static_cast<const char*>(close) - page.data() : size;
            at = close ? valueEnd + 1 : size;
        } else {
            // A "/" does not end an unquoted value: "<a href=x/>" has the value "x/" and is not
            // self-closing.
            while (at < size && !IsBlank(page[at]) && page[at] != '>')
                ++at;
            valueEnd = at;
        }
        onAttribute(nameBegin, nameEnd, valueBegin, valueEnd, true);
    }
    return {size, false, false};
}

// Expects small letters. The length and first letter turn most other names away before the four
// comparisons; five is the length of "style" and "title", the shortest of them.
bool IsRawTextElement(std::string_view name) {
    if (name.size() < 5 || (name[0] != 's' && name[0] != 't'))
        return false;
    return name == "script" || name == "style" || name == "title" || name == "textarea";
}

} // namespace

// Comments, bogus comments and the doctype: the rarer markup, out of the
// tags' way.
bool HtmlTokenizer::Declaration(std::size_t at, HtmlToken& token) {
    // Markup has already set the token's offset and selfClosing; `finish` fills in the rest and
    // moves at_, so each path must end in it.
    const std::size_t size = page_.size();
    const char next = page_[at + 1];
    auto finish = [&](HtmlToken::Kind kind, std::size_t bodyBegin, std::size_t bodyEnd,
                      std::size_t end, bool complete) {
        token.kind = kind;
        token.name = {};
        token.text = page_.substr(bodyBegin, bodyEnd - bodyBegin);
        token.length = end - at;
        token.complete = complete;
        at_ = end;
        return true;
    };
    // Up to the first ">": doctype and bogus comments.
    auto toClose = [&](HtmlToken::Kind kind, std::size_t bodyBegin) {
        const void* close = std::memchr(page_.data() + bodyBegin, '>', size - bodyBegin);
        const std::size_t end = close ? static_cast<const char*>(close) - page_.data() : size;
        return finish(kind, bodyBegin, end, close ? end + 1 : size, close != nullptr);
    };
    if (next == '!') {
        if (page_.substr(at + 2, 2) == "--") {
            const std::size_t body = at + 4;
            // These two short forms need their own test: the search below starts at the body and
            // would run on to a later "--".
            if (page_.substr(body, 1) == ">")
                return finish(HtmlToken::Comment, body, body, body + 1, true);
            if (page_.substr(body, 2) == "->")
                return finish(HtmlToken::Comment, body, body, body + 2, true);
            for (std::size_t from = body;;) {
                const std::size_t dashes = page_.find("--", from);
                if (dashes == std::string_view::npos)
                    return finish(HtmlToken::Comment, body, size, size, false);
                if (page_.substr(dashes + 2, 1) == ">")
                    return finish(HtmlToken::Comment, body, dashes, dashes + 3, true);
                if (page_.substr(dashes + 2, 2) == "!>")
                    return finish(HtmlToken::Comment, body, dashes, dashes + 4, true);
                // One step, not two, so that overlapping dashes are seen: in "<!--a--->" the first
                // pair is followed by "-", the second by ">", and the body is "a-".
                from = dashes + 1;
            }
        }
        // The body starts right after the word, blank included: "<!DOCTYPE html>" gives " html".
        if (EqualsAnyCase(page_.substr(at + 2, 7), "doctype"))
            return toClose(HtmlToken::Doctype, at + 9);
        return toClose(HtmlToken::Comment, at + 2);
    }
    // The "?" stays in the body, whereas a "!" is left out of it.
    if (next == '?')
        return toClose(HtmlToken::Comment, at + 1);
    // "</" and no letter.
    return toClose(HtmlToken::Comment, at + 2);
}

bool HtmlTokenizer::Markup(std::size_t at, HtmlToken& token) {
    const std::size_t size = page_.size();
    token.offset = at;
    token.selfClosing = false;
    token.complete = true;
    // Next calls this only when a byte follows the "<", and one more follows a "</", so both reads
    // stay inside the page.
    const char next = page_[at + 1];
    const bool closing = next == '/';
    const std::size_t nameBegin = at + (closing ? 2 : 1);
    if (!IsLetter(page_[nameBegin]))
        return Declaration(at, token);
    std::size_t nameEnd = nameBegin;
    while (nameEnd < size && !IsBlank(page_[nameEnd]) && page_[nameEnd] != '/' &&
           page_[nameEnd] != '>')
        ++nameEnd;
    // Names of tags are short: a buffer of the tokenizer's own holds them,
    // a string the rare long one.
    const std::size_t length = nameEnd - nameBegin;
    // The token's name is a view into one of these two buffers, so the next tag overwrites it.
    char* name = shortName_;
    if (length > sizeof shortName_) {
        longName_.resize(length);
        name = longName_.data();
    }
    for (std::size_t i = 0; i < length; ++i)
        name[i] = Lower(page_[nameBegin + i]);
    const std::string_view lowered(name, length);
    // The scan runs for the tag's end alone: a ">" inside a quoted value must not end the tag. The
    // attributes are dropped here and read again by Attributes if asked for.
    const TagEnd end = ScanAttributes(
        page_, nameEnd, [](std::size_t, std::size_t, std::size_t, std::size_t, bool) {});
    token.kind = closing ? HtmlToken::EndTag : HtmlToken::StartTag;
    token.name = lowered;
    token.text = {};
    token.length = end.end - at;
    token.complete = end.complete;
    token.selfClosing = end.selfClosing && !closing;
    at_ = end.end;
    // The slash of "<script/>" makes no difference: raw text follows all the same. A tag cut off
    // by the page's end has none.
    if (!closing && end.complete && IsRawTextElement(lowered))
        rawTextOf_ = lowered;
    return true;
}

bool HtmlTokenizer::RawText(HtmlToken& token) {
    const std::size_t size = page_.size();
    token = HtmlToken();
    token.kind = HtmlToken::RawText;
    token.offset = at_;
    token.name = rawTextOf_;
    // Stands unless an end tag is found below.
    std::size_t end = size;
    token.complete = false;
    for (std::size_t from = at_; (from = page_.find("</", from)) != std::string_view::npos;
         from += 2) {
        const std::size_t after = from + 2 + rawTextOf_.size();
        // "</scripts>" does not end a script, nor does "</script" as the page's last bytes. The
        // length test comes first because page_[after] is read last.
        if (after < size && EqualsAnyCase(page_.substr(from + 2, rawTextOf_.size()), rawTextOf_) &&
            (IsBlank(page_[after]) || page_[after] == '/' || page_[after] == '>')) {
            end = from;
            token.complete = true;
            break;
        }
    }
    token.length = end - at_;
    token.text = page_.substr(at_, token.length);
    // The position stays on the "</", so the end tag comes as the next token. The raw text itself
    // may have length 0.
    at_ = end;
    // The name stays readable for this token: the raw text's element is
    // forgotten only when the next token is read.
    rawName_.swap(rawTextOf_);
    // After the swap this holds the name of an earlier raw text; left there, it would make Next
    // call RawText again.
    rawTextOf_.clear();
    // The view set above pointed into rawTextOf_, which is now cleared.
    token.name = rawName_;
    return true;
}

// The returned list is the tokenizer's own and is refilled by each call; copy what must outlast
// it.
const std::vector<HtmlAttribute>& HtmlTokenizer::Attributes(const HtmlToken& tag) {
    attributes_.clear();
    attributeNames_.clear();
    if (tag.kind != HtmlToken::StartTag)
        return attributes_;
    // Stops at the same bytes as the name loop in Markup, so the scan starts where that one did.
    std::size_t nameEnd = tag.offset + 1;
    while (nameEnd < page_.size() && !IsBlank(page_[nameEnd]) && page_[nameEnd] != '/' &&
           page_[nameEnd] != '>')
        ++nameEnd;
    // Names are gathered first, their views made once the storage is final.
    struct Found {
        std::size_t nameAt, nameLength;
        HtmlAttribute attribute;
    };
    std::vector<Found> found;
    ScanAttributes(
        page_, nameEnd,
        [&](std::size_t nameBegin, std::size_t nameStop, std::size_t valueBegin,
            std::size_t valueEnd, bool hasValue) {
            const std::size_t nameAt = attributeNames_.size();
            for (std::size_t i = nameBegin; i < nameStop; ++i)
                attributeNames_ += Lower(page_[i]);
            const std::string_view name(attributeNames_.data() + nameAt, nameStop - nameBegin);
            // In "<a href=x HREF=y>" the second name folds to "href", is cut off the storage
            // again, and "x" stays.
            for (const Found& earlier : found)
                if (std::string_view(attributeNames_).substr(earlier.nameAt, earlier.nameLength) ==
                    name) {
                    attributeNames_.resize(nameAt); // the first one counts
                    return;
                }
            HtmlAttribute attribute;
            attribute.value = page_.substr(valueBegin, valueEnd - valueBegin);
            // Without a value this is the offset just past the name.
            attribute.valueOffset = valueBegin;
            attribute.hasValue = hasValue;
            found.push_back({nameAt, nameStop - nameBegin, attribute});
        });
    for (Found& f : found) {
        f.attribute.name = std::string_view(attributeNames_).substr(f.nameAt, f.nameLength);
        attributes_.push_back(f.attribute);
    }
    return attributes_;
}

// Compares exactly, so `name` must be in small letters. The pointer leads into `attributes` and
// lasts only as long as its elements.
const HtmlAttribute* FindAttribute(const std::vector<HtmlAttribute>& attributes,
                                   std::string_view name) {
    for (const HtmlAttribute& attribute : attributes)
        if (attribute.name == name)
            return &attribute;
    return nullptr;
}

std::string_view MetaCharset(const std::vector<HtmlAttribute>& attributes) {
    auto trimmed = [](std::string_view text) {
        while (!text.empty() && IsBlank(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && IsBlank(text.back()))
            text.remove_suffix(1);
        return text;
    };
    // A charset attribute decides even when it is empty; http-equiv and content are then not
    // looked at.
    if (const HtmlAttribute* charset = FindAttribute(attributes, "charset"))
        return trimmed(charset->value);
    const HtmlAttribute* pragma = FindAttribute(attributes, "http-equiv");
    const HtmlAttribute* content = FindAttribute(attributes, "content");
    if (!pragma || !content || !EqualsAnyCase(trimmed(pragma->value), "content-type"))
        return {};
    // "text/html; charset=utf-8": after "charset", blanks, "=", blanks, the
    // value quoted or up to a blank or ";".
    const std::string_view text = content->value;
    // In "text/html; charset=utf-8" the word is found at 11, "=" stands at 18 and the value runs
    // from 19 to 24. A "charset" without "=" is passed over and the search goes on.
    for (std::size_t at = 0; at + 7 <= text.size(); ++at) {
        if (!EqualsAnyCase(text.substr(at, 7), "charset"))
            continue;
        std::size_t i = at + 7;
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i >= text.size() || text[i] != '=')
            continue;
        ++i;
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
            const std::size_t close = text.find(text[i], i + 1);
            // An opening quote without its partner declares nothing, and no later "charset" is
            // tried.
            if (close == std::string_view::npos)
                return {};
            return text.substr(i + 1, close - i - 1);
        }
        std::size_t end = i;
        while (end < text.size() && !IsBlank(text[end]) && text[end] != ';')
            ++end;
        return text.substr(i, end - i);
    }
    return {};
}

} // namespace book
