#pragma once
// The one reader of HTML markup: a page cut into tokens as a browser cuts it,
// without copying it. Every reader of pages (the text search, check and the
// link rewriting, the .hhc contents, titles, the charset declaration) pulls
// its tokens from here.
//
//   book::HtmlTokenizer tokens(page);
//   for (book::HtmlToken token; tokens.Next(token);)
//       if (token.kind == book::HtmlToken::StartTag && token.name == "a")
//           for (const book::HtmlAttribute& a : tokens.Attributes(token)) ...
//
// Contract:
// - Tokens cover the page in order, none overlapping; `offset` and `length`
//   are the token's bytes in the page. Views into the page stay valid as long
//   as the page; `name` and the attributes' names live in the tokenizer and
//   stay valid until the next call of Next or Attributes.
// - Text: a run of text, character references not decoded (see
//   CharacterReferences.h). A "<" that starts no tag ("a < b", "<3") is text.
// - StartTag / EndTag: "<" or "</" and an ASCII letter. `name` in small
//   letters, up to a blank, "/" or ">". Attributes (Attributes()) follow the
//   browser: double-quoted, single-quoted, unquoted (up to a blank or ">")
//   and valueless; names in small letters; of two attributes of one name the
//   first counts. Values are as written, with their offset in the page, so a
//   value can be rewritten in place. A quoted value may hold ">". A tag cut
//   off by the end of the page comes with `complete` false (a browser drops
//   it; readers of links still read it). End tags have no attributes.
// - Comment: "<!--" to "-->" or "--!>" ("<!-->" and "<!--->" are empty
//   comments), and the bogus comments "<!...>", "<?...>" and "</" followed
//   by no letter, each up to the first ">". `text` is the body. Cut off by the
//   end of the page: `complete` false, the rest of the page.
// - Doctype: "<!DOCTYPE" in any letter case, up to the first ">".
// - Raw text: the content of script and style, and of title and textarea
//   (whose references a reader decodes), comes as one RawText token (maybe
//   empty) right after the start tag, up to "</" + its name in any letter
//   case followed by a blank, "/" or ">"; `name` is the element's. Without
//   that end tag it is the rest of the page, `complete` false.
// - The tokenizer keeps no state but its position: SetPosition(offset) reads
//   on from there as text and tags, so a reader can take raw text as markup.
#include <cstddef>
#include <string>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <string_view>
#include <vector>

namespace book {

struct HtmlToken {
    enum Kind { Text, StartTag, EndTag, Comment, Doctype, RawText } kind = Text;
    std::size_t offset = 0; // the token's bytes in the page
    std::size_t length = 0;
    std::string_view text;    // Text and RawText: the text; Comment, Doctype: the body
    std::string_view name;    // tags: the name in small letters; RawText: its element's
    bool selfClosing = false; // a start tag ending in "/>"
    bool complete = true;     // ended as it should, not by the end of the page
};

struct HtmlAttribute {
    std::string_view name;       // small letters
    std::string_view value;      // as written, references not decoded; empty without one
    std::size_t valueOffset = 0; // where the value stands in the page
    bool hasValue = false;       // written with "="
};

class HtmlTokenizer {
  public:
    explicit HtmlTokenizer(std::string_view page) : page_(page) {}

    // The next token into `token`; false at the end of the page.
    bool Next(HtmlToken& token);

    // The attributes of a start tag that Next gave last.
    const std::vector<HtmlAttribute>& Attributes(const HtmlToken& tag);

    // Reads on from `offset` as text and tags (after a start tag, its raw
    // text is then markup). A reader that reads text itself, as the text
    // search does, sets the position at each "<" it meets and takes the
    // token that stands there.
    void SetPosition(std::size_t offset) {
        at_ = offset < page_.size() ? offset : page_.size();
        rawTextOf_.clear();
    }

    // Whether the next token is the raw text of the start tag given last.
    bool RawTextNext() const { return !rawTextOf_.empty(); }

  private:
    bool Markup(std::size_t at, HtmlToken& token);
    bool Declaration(std::size_t at, HtmlToken& token);
    bool RawText(HtmlToken& token);

    std::string_view page_;
    std::size_t at_ = 0;
    std::string rawTextOf_; // the element whose raw text comes next
    std::string rawName_;   // the element of the raw text given last
    char shortName_[16];
    std::string longName_;
    std::string attributeNames_;
    std::vector<HtmlAttribute> attributes_;
};

// Where the next "<" stands from `at` on, or the page's size. Sixteen bytes
// at a time where the processor has SSE2: the text search reads every byte
// of a book through here, mostly in runs too short for memchr to pay.
inline std::size_t FindTagOpen(std::string_view page, std::size_t at) {
    const std::size_t size = page.size();
#ifdef __SSE2__
    const __m128i opens = _mm_set1_epi8('<');
    for (; at + 16 <= size; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(page.data() + at));
        if (const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, opens)))
            return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
    }
#endif
    while (at < size && page[at] != '<')
        ++at;
    return at;
}

// Inline: the text search takes millions of tokens from here.
inline bool HtmlTokenizer::Next(HtmlToken& token) {
    if (!rawTextOf_.empty())
        return RawText(token);
    const std::size_t size = page_.size();
    const std::size_t begin = at_;
    if (begin >= size)
        return false;
    // Text up to the next "<" that starts markup: "<" and a letter, "!", "?"
    // or "/" not at the end.
    std::size_t at = begin;
    for (;;) {
        if (page_[at] != '<')
            at = FindTagOpen(page_, at);
        if (at + 1 >= size) {
            at = size;
            break;
        }
        const char next = page_[at + 1];
        if (((next | 0x20) >= 'a' && (next | 0x20) <= 'z') || next == '!' || next == '?' ||
            (next == '/' && at + 2 < size))
            break;
        ++at; // a "<" that starts nothing is text
    }
    if (at == begin)
        return Markup(at, token);
    token.kind = HtmlToken::Text;
    token.offset = begin;
    token.length = at - begin;
    token.text = page_.substr(begin, at - begin);
    token.name = {};
    token.selfClosing = false;
    token.complete = true;
    at_ = at;
    return true;
}

// The value of the first attribute named `name` (small letters), if any.
const HtmlAttribute* FindAttribute(const std::vector<HtmlAttribute>& attributes,
                                   std::string_view name);

// The charset a meta tag declares: <meta charset="..."> or <meta
// http-equiv="Content-Type" content="...; charset=...">, as written; empty
// when it declares none.
std::string_view MetaCharset(const std::vector<HtmlAttribute>& attributes);

} // namespace book
