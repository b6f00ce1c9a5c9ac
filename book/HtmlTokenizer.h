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
    // text is then markup).
    void SetPosition(std::size_t offset);

  private:
    bool Tag(std::size_t at, HtmlToken& token);
    bool RawText(HtmlToken& token);

    std::string_view page_;
    std::size_t at_ = 0;
    std::string rawTextOf_; // the element whose raw text comes next
    std::string rawName_;   // the element of the raw text given last
    std::string name_;
    std::string attributeNames_;
    std::vector<HtmlAttribute> attributes_;
};

// The value of the first attribute named `name` (small letters), if any.
const HtmlAttribute* FindAttribute(const std::vector<HtmlAttribute>& attributes,
                                   std::string_view name);

// The charset a meta tag declares: <meta charset="..."> or <meta
// http-equiv="Content-Type" content="...; charset=...">, as written; empty
// when it declares none.
std::string_view MetaCharset(const std::vector<HtmlAttribute>& attributes);

} // namespace book
