// The HTML tokenizer as a browser reads markup, the character references and
// the title readers.
#include "book/HtmlTokenizer.h"
#include "book/CharacterReferences.h"
#include "book/HtmlTitle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tokens of a page as short strings: T"text", <name a="v" b>, </name>,
// C"comment", D"doctype", R"raw text", with "!" after a token cut off by the
// end of the page and "/" before the ">" of a self-closing tag.
std::vector<std::string> Tokens(std::string_view page) {
    std::vector<std::string> out;
    book::HtmlTokenizer tokens(page);
    std::size_t covered = 0;
    for (book::HtmlToken token; tokens.Next(token);) {
        EXPECT_EQ(token.offset, covered) << page; // tokens cover the page in order
        covered = token.offset + token.length;
        std::string text;
        switch (token.kind) {
        case book::HtmlToken::Text:
            text = "T\"" + std::string(token.text) + "\"";
            break;
        case book::HtmlToken::StartTag:
            text = "<" + std::string(token.name);
            for (const book::HtmlAttribute& a : tokens.Attributes(token)) {
                text += " " + std::string(a.name);
                if (a.hasValue) {
                    text += "=\"" + std::string(a.value) + "\"";
                    EXPECT_EQ(page.substr(a.valueOffset, a.value.size()), a.value) << page;
                }
            }
            text += token.selfClosing ? "/>" : ">";
            break;
        case book::HtmlToken::EndTag:
            text = "</" + std::string(token.name) + ">";
            break;
        case book::HtmlToken::Comment:
            text = "C\"" + std::string(token.text) + "\"";
            break;
        case book::HtmlToken::Doctype:
            text = "D\"" + std::string(token.text) + "\"";
            break;
        case book::HtmlToken::RawText:
            text = "R\"" + std::string(token.text) + "\"";
            break;
        }
        out.push_back(text + (token.complete ? "" : "!"));
    }
    EXPECT_EQ(covered, page.size()) << page;
    return out;
}

using Expected = std::vector<std::string>;

TEST(HtmlTokenizer, CutsPagesAsABrowserDoes) {
    const struct {
        const char* page;
        Expected tokens;
    } cases[] = {
        // Tags and every quoting of attributes.
        {"<P Class=x ID='a b' title=\"c>d\" hidden data-x = 1>",
         {"<p class=\"x\" id=\"a b\" title=\"c>d\" hidden data-x=\"1\">"}},
        {"<a href=\"1\" HREF=2 href='3'>", {"<a href=\"1\">"}}, // the first one counts
        {"<br/><img src=a.png />", {"<br/>", "<img src=\"a.png\"/>"}},
        {"<a href=x/y>", {"<a href=\"x/y\">"}},
        {"<a b=\"1\"c='2'd=>", {"<a b=\"1\" c=\"2\" d=\"\">"}},
        {"<DIV></Div >x", {"<div>", "</div>", "T\"x\""}},
        // A "<" that starts no tag is text.
        {"a < b <3 <", {"T\"a < b <3 <\""}},
        // Cut off by the end of the page.
        {"x<a href=\"y", {"T\"x\"", "<a href=\"y\">!"}},
        {"<!-- open", {"C\" open\"!"}},
        // Comments, bogus comments and the doctype.
        {"<!-- a -- b --><!---->", {"C\" a -- b \"", "C\"\""}},
        {"<!-->x<!--->y<!-- z --!>", {"C\"\"", "T\"x\"", "C\"\"", "T\"y\"", "C\" z \""}},
        {"<!DOCTYPE html><?xml v?><!x><//x>", {"D\" html\"", "C\"?xml v?\"", "C\"x\"", "C\"/x\""}},
        // Raw text: script and style up to their end tag, quotes or not.
        {"<script>if (a<b) s = '</scripts>' + \"</script\";</script>x",
         {"<script>", "R\"if (a<b) s = '</scripts>' + \"</script\";\"", "</script>", "T\"x\""}},
        {"<STYLE>p{}</style\n>", {"<style>", "R\"p{}\"", "</style>"}},
        {"<title>a <b> &amp;</TITLE>", {"<title>", "R\"a <b> &amp;\"", "</title>"}},
        {"<textarea><p></textarea>", {"<textarea>", "R\"<p>\"", "</textarea>"}},
        {"<script>never ends", {"<script>", "R\"never ends\"!"}},
        {"<script></script>", {"<script>", "R\"\"", "</script>"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.page), c.tokens) << c.page;
}

TEST(HtmlTokenizer, ReadsTheCharsetDeclaration) {
    const struct {
        const char* tag;
        const char* charset;
    } cases[] = {
        {"<meta charset=\"utf-8\">", "utf-8"},
        {"<META CHARSET=Windows-1251>", "Windows-1251"},
        {"<meta charset=' koi8-r '>", "koi8-r"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-7\">",
         "iso-8859-7"},
        {"<meta content='text/html;charset = \"utf-8\"' http-equiv=content-type>", "utf-8"},
        {"<meta content=\"text/html; charset=utf-8\">", ""}, // no http-equiv
        {"<meta name=\"viewport\" content=\"width=device-width\">", ""},
    };
    for (const auto& c : cases) {
        book::HtmlTokenizer tokens(c.tag);
        book::HtmlToken token;
        ASSERT_TRUE(tokens.Next(token));
        EXPECT_EQ(book::MetaCharset(tokens.Attributes(token)), c.charset) << c.tag;
    }
}

TEST(CharacterReferences, NeedTheirSemicolon) {
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"&amp;&lt;&eacute;&#233;&#xE9;&#XE9;", "&<\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"&amp &eacute fish&chips; &#x110000; &#; &", "&amp &eacute fish&chips; &#x110000; &#; &"},
        {"&#x0010FFFF;", "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeCharacterReferencesToUtf8(c.text), c.decoded) << c.text;
}

TEST(HtmlTitle, TheTitleReaderAndThePlainSearchRule) {
    const struct {
        const char* page;
        const char* title;      // TitleElementText; "-" for none
        const char* plainTitle; // PlainSearchTitle; "-" for none
    } cases[] = {
        {"<title> A &amp; B </title>", " A &amp; B ", "A & B"},
        {"<TITLE lang=en>Home</TITLE>", "Home", "-"},
        {"<!-- <title>old</title> --><title>new</title>", "new", "old"},
        {"<script>'<title>no</title>'</script><title>yes</title>", "yes", "no"},
        {"<titles>x</titles><title>y</title>", "y", "y"},
        {"<title>never ends", "-", "-"},
        {"</title><title>", "-", "-"},
    };
    for (const auto& c : cases) {
        const std::string page = c.page;
        std::string lowered = page;
        for (char& ch : lowered)
            ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
        EXPECT_EQ(std::string(book::TitleElementText(page).value_or("-")), c.title) << page;
        EXPECT_EQ(book::PlainSearchTitle(page, lowered).value_or("-"), c.plainTitle) << page;
    }
}

} // namespace
