#include "book/PageText.h"

#include "book/CharacterReferences.h"
#include "book/HtmlTokenizer.h"
#include "book/TextFolding.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// How far from the top a charset declaration is looked for.
constexpr std::size_t kDeclarationReach = 4096;

// What a byte of a page is to the scan.
enum ByteKind : unsigned char { kText, kBlankByte, kOpen, kAmpersand, kHigh };

constexpr std::array<ByteKind, 256> MakeKinds() {
    std::array<ByteKind, 256> kinds{};
    for (int b = 0; b < 256; ++b)
        kinds[b] = b <= 0x20 ? kBlankByte : b >= 0x80 ? kHigh : kText;
    kinds['<'] = kOpen;
    kinds['&'] = kAmpersand;
    return kinds;
}
constexpr std::array<ByteKind, 256> kKinds = MakeKinds();

constexpr std::array<char, 128> MakeLower() {
    std::array<char, 128> lower{};
    for (int b = 0; b < 128; ++b)
        lower[b] = static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
    return lower;
}
constexpr std::array<char, 128> kLower = MakeLower();

// A tag name of up to eight letters as one number, for quick comparison.
constexpr std::uint64_t NameKey(std::string_view name) {
    std::uint64_t key = 0;
    for (const char c : name)
        key = key << 8 | static_cast<unsigned char>(c);
    return key;
}

constexpr auto MakeInlineKeys() {
    constexpr std::string_view kInline[] = {
        "a",    "abbr",   "acronym", "b",   "bdi", "bdo",  "big",  "cite", "code", "data", "del",
        "dfn",  "em",     "font",    "i",   "ins", "kbd",  "mark", "q",    "s",    "samp", "small",
        "span", "strike", "strong",  "sub", "sup", "time", "tt",   "u",    "var",  "wbr"};
    std::array<std::uint64_t, std::size(kInline)> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = NameKey(kInline[i]);
    std::sort(keys.begin(), keys.end());
    return keys;
}
constexpr auto kInlineKeys = MakeInlineKeys();

// Tags inside a word: a word written as "<b>W</b>ord" reads "Word". Every
// other tag separates the text on either side, as a blank does.
bool IsInlineTag(std::string_view name) {
    return !name.empty() && name.size() <= 8 &&
           std::binary_search(kInlineKeys.begin(), kInlineKeys.end(), NameKey(name));
}

// Whether "<meta" stands anywhere in `text`, in any letter case.
bool HasMetaTag(std::string_view text) {
    for (std::size_t at = 0; (at = text.find('<', at)) != std::string_view::npos; ++at) {
        const std::string_view name = text.substr(at + 1, 4);
        if (name.size() == 4 && (name[0] | 0x20) == 'm' && (name[1] | 0x20) == 'e' &&
            (name[2] | 0x20) == 't' && (name[3] | 0x20) == 'a')
            return true;
    }
    return false;
}

class Extractor {
  public:
    Extractor(std::string_view page, int codePage, PageText& out)
        : page_(page), utf8_(codePage == kUtf8CodePage), codePage_(codePage), out_(out) {}

    // Text, the bulk of a page, is read here byte by byte; at each "<" the
    // tokenizer says what stands there.
    void Markup() {
        book::HtmlTokenizer tokens(page_);
        const std::size_t size = page_.size();
        std::size_t at = 0;
        while (at < size) {
            switch (kKinds[static_cast<unsigned char>(page_[at])]) {
            case kText:
            case kBlankByte:
                at = PlainRun(at, size);
                break;
            case kHigh:
                at = HighCharacter(at);
                break;
            case kAmpersand:
                at = Reference(at);
                break;
            case kOpen:
                at = Tag(tokens, at);
                break;
            }
        }
        Finish();
    }

    // Reads the markup at the "<" at `at`; gives where the text goes on.
    std::size_t Tag(book::HtmlTokenizer& tokens, std::size_t at) {
        book::HtmlToken token;
        tokens.SetPosition(at);
        tokens.Next(token);
        switch (token.kind) {
        case book::HtmlToken::Text: // a "<" that starts nothing
            Character('<');
            return at + 1;
        case book::HtmlToken::StartTag:
        case book::HtmlToken::EndTag:
            if (!IsInlineTag(token.name))
                blank_ = true;
            if (tokens.RawTextNext() && tokens.Next(token))
                return RawText(token);
            break;
        case book::HtmlToken::Comment:
        case book::HtmlToken::Doctype:
        case book::HtmlToken::RawText:
            break; // inside a word as much as between words
        }
        return token.offset + token.length;
    }

    void PlainText() {
        std::size_t at = 0;
        while (at < page_.size()) {
            if (kKinds[static_cast<unsigned char>(page_[at])] == kHigh)
                at = HighCharacter(at);
            else
                at = PlainRun(at, page_.size(), true);
        }
        Finish();
    }

  private:
    // The title's text from `at` to `end`: a "<" in it is a character.
    void TitleText(std::size_t at, std::size_t end) {
        while (at < end) {
            switch (kKinds[static_cast<unsigned char>(page_[at])]) {
            case kText:
            case kBlankByte:
                at = PlainRun(at, end);
                break;
            case kHigh:
                at = HighCharacter(at);
                break;
            case kAmpersand:
                at = Reference(at);
                break;
            case kOpen:
                Character('<');
                ++at;
                break;
            }
        }
    }

    // Where reading goes on after a raw text. Script and style hold no text.
    // The first title that ends is the page's title (its text read as the
    // title reader, book::TitleElementText, reads it); the content of another
    // title, of a title that never ends and of a textarea is read as markup,
    // as the text search always has.
    std::size_t RawText(const book::HtmlToken& token) {
        const std::size_t end = token.offset + token.length;
        if (token.name == "script" || token.name == "style")
            return end;
        if (token.name == "title" && !titleSeen_ && token.complete) {
            titleSeen_ = true;
            inTitle_ = true;
            TitleText(token.offset, end);
            EndTitle();
            return end;
        }
        if (token.name == "title")
            titleSeen_ = true;
        return token.offset;
    }

    // A run of ASCII text and blanks up to `end`, the bulk of most pages:
    // written through a small buffer, one byte at a time. Out of line, its
    // loop keeps its state in registers (measured: the search's page text
    // takes about a tenth longer with it inlined beside the tag reading).
    [[gnu::noinline]] std::size_t PlainRun(std::size_t at, std::size_t end,
                                           bool plainText = false) {
        if (inTitle_) {
            Character(static_cast<unsigned char>(page_[at]));
            return at + 1;
        }
        char buffer[512];
        std::size_t length = 0;
        bool blank = blank_;
        for (; at < end; ++at) {
            const auto byte = static_cast<unsigned char>(page_[at]);
            const ByteKind kind = kKinds[byte];
            if (kind == kBlankByte) {
                blank = true;
                continue;
            }
            if (kind != kText && !(plainText && (kind == kOpen || kind == kAmpersand)))
                break;
            // The text never ends in a blank: one is written only before a word.
            if (blank && (length > 0 || !out_.text.empty()))
                buffer[length++] = ' ';
            blank = false;
            buffer[length++] = kLower[byte];
            if (length >= sizeof buffer - 2) {
                out_.text.append(buffer, length);
                length = 0;
            }
        }
        out_.text.append(buffer, length);
        blank_ = blank;
        return at;
    }

    std::size_t HighCharacter(std::size_t at) {
        if (utf8_) {
            Character(NextUtf8(page_, at));
            return at;
        }
        Character(CodePageCharacter(codePage_, static_cast<unsigned char>(page_[at])));
        return at + 1;
    }

    // "&name;" or "&#number;"; an "&" that starts no reference is text.
    std::size_t Reference(std::size_t at) {
        char32_t code = 0;
        if (const std::size_t length = CharacterReferenceAt(page_, at, code)) {
            Character(code);
            return at + length;
        }
        Character('&');
        return at + 1;
    }

    // A blank waiting before the next word is written out.
    void StartWord() {
        if (blank_ && !out_.text.empty() && out_.text.back() != ' ')
            out_.text += ' ';
        blank_ = false;
    }

    void Blank() {
        blank_ = true;
        titleBlank_ = true;
    }

    void Character(char32_t code) {
        if (IsBlank(code)) {
            Blank();
            return;
        }
        const char32_t folded = FoldCase(code);
        StartWord();
        AppendUtf8(out_.text, folded);
        if (inTitle_) {
            if (titleBlank_ && !out_.title.empty()) {
                out_.title += ' ';
                out_.shownTitle += ' ';
            }
            titleBlank_ = false;
            AppendUtf8(out_.title, folded);
            AppendUtf8(out_.shownTitle, code);
        }
    }

    void EndTitle() {
        inTitle_ = false;
        out_.hasTitle = true;
        blank_ = true;
    }

    void Finish() {
        if (!out_.text.empty() && out_.text.back() == ' ')
            out_.text.pop_back();
    }

    std::string_view page_;
    bool utf8_;
    int codePage_;
    PageText& out_;
    bool blank_ = false;
    bool titleBlank_ = false;
    bool inTitle_ = false;
    bool titleSeen_ = false;
};

} // namespace

int DeclaredCodePage(std::string_view page) {
    if (page.substr(0, 3) == "\xEF\xBB\xBF")
        return kUtf8CodePage;
    const std::string_view top = page.substr(0, kDeclarationReach);
    if (!HasMetaTag(top)) // most pages: no need to read their tags
        return 0;
    book::HtmlTokenizer tokens(top);
    for (book::HtmlToken token; tokens.Next(token);) {
        if (token.kind != book::HtmlToken::StartTag || token.name != "meta")
            continue;
        if (const int codePage = CodePageForCharset(book::MetaCharset(tokens.Attributes(token))))
            return codePage;
    }
    return 0;
}

void ExtractPageText(std::string_view page, bool markup, int fallbackCodePage, PageText& out) {
    out.text.clear();
    out.title.clear();
    out.shownTitle.clear();
    out.hasTitle = false;
    int codePage = markup ? DeclaredCodePage(page) : 0;
    if (!codePage && page.substr(0, 3) == "\xEF\xBB\xBF")
        codePage = kUtf8CodePage;
    if (!codePage)
        codePage = IsReadableCodePage(fallbackCodePage) ? fallbackCodePage : kWindowsLatin1CodePage;
    if (codePage == kUtf8CodePage && page.substr(0, 3) == "\xEF\xBB\xBF")
        page.remove_prefix(3);
    Extractor extractor(page, codePage, out);
    if (markup)
        extractor.Markup();
    else
        extractor.PlainText();
}
