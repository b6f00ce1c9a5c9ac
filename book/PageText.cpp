#include "book/PageText.h"

#include "book/CharacterReference.h"
#include "book/TextFolding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether `text` starts with `lowered` (small letters), in any letter case.
bool StartsWithAnyCase(std::string_view text, std::string_view lowered) {
    if (text.size() < lowered.size())
        return false;
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80 || kLower[byte] != lowered[i])
            return false;
    }
    return true;
}

// Where `lowered` (starting with a character that is no letter) next occurs
// in `text` from `from` on, in any letter case.
std::size_t FindAnyCase(std::string_view text, std::string_view lowered, std::size_t from) {
    while (from < text.size()) {
        const void* hit = std::memchr(text.data() + from, lowered[0], text.size() - from);
        const std::size_t at = hit ? static_cast<const char*>(hit) - text.data() : text.size();
        if (at >= text.size())
            return std::string_view::npos;
        if (StartsWithAnyCase(text.substr(at), lowered))
            return at;
        from = at + 1;
    }
    return std::string_view::npos;
}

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

// The value of a charset declaration inside one meta tag (small letters).
int MetaCodePage(std::string_view tag) {
    std::size_t at = 0;
    while ((at = tag.find("charset", at)) != std::string_view::npos) {
        at += 7;
        while (at < tag.size() && tag[at] == ' ')
            ++at;
        if (at >= tag.size() || tag[at] != '=')
            continue;
        ++at;
        while (at < tag.size() && (tag[at] == ' ' || tag[at] == '"' || tag[at] == '\''))
            ++at;
        std::size_t end = at;
        while (end < tag.size() && tag[end] != '"' && tag[end] != '\'' && tag[end] != ';' &&
               tag[end] != ' ' && tag[end] != '/' && tag[end] != '>')
            ++end;
        if (const int codePage = CodePageForCharset(tag.substr(at, end - at)))
            return codePage;
    }
    return 0;
}

class Extractor {
  public:
    Extractor(std::string_view page, int codePage, PageText& out)
        : page_(page), utf8_(codePage == kUtf8CodePage), codePage_(codePage), out_(out) {}

    void Markup() {
        std::size_t at = 0;
        while (at < page_.size()) {
            switch (kKinds[static_cast<unsigned char>(page_[at])]) {
            case kText:
            case kBlankByte:
                at = PlainRun(at);
                break;
            case kHigh:
                at = HighCharacter(at);
                break;
            case kAmpersand:
                at = Reference(at);
                break;
            case kOpen:
                at = Tag(at);
                break;
            }
        }
        Finish();
    }

    void PlainText() {
        std::size_t at = 0;
        while (at < page_.size()) {
            if (kKinds[static_cast<unsigned char>(page_[at])] == kHigh)
                at = HighCharacter(at);
            else
                at = PlainRun(at, true);
        }
        Finish();
    }

  private:
    // A run of ASCII text and blanks, the bulk of most pages: written through
    // a small buffer, one byte at a time.
    std::size_t PlainRun(std::size_t at, bool plainText = false) {
        if (inTitle_) {
            Character(static_cast<unsigned char>(page_[at]));
            return at + 1;
        }
        char buffer[512];
        std::size_t length = 0;
        bool blank = blank_;
        const std::size_t size = page_.size();
        for (; at < size; ++at) {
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
        std::size_t end = at + 1;
        while (end < page_.size() && end - at <= 32 &&
               (IsAsciiLetter(page_[end]) || (page_[end] >= '0' && page_[end] <= '9') ||
                page_[end] == '#'))
            ++end;
        if (end < page_.size() && page_[end] == ';' && end > at + 1) {
            if (const char32_t code = CharacterReferenceCode(page_.substr(at + 1, end - at - 1))) {
                Character(code);
                return end + 1;
            }
        }
        Character('&');
        return at + 1;
    }

    std::size_t Tag(std::size_t at) {
        const std::size_t size = page_.size();
        if (inTitle_) {
            // The title holds text only, up to its end tag.
            if (!StartsWithAnyCase(page_.substr(at), "</title")) {
                Character('<');
                return at + 1;
            }
            EndTitle();
            return SkipTag(at + 7);
        }
        if (at + 1 >= size) {
            Character('<');
            return at + 1;
        }
        const char next = page_[at + 1];
        if (next == '!') {
            if (page_.substr(at + 2, 2) == "--") {
                const std::size_t end = page_.find("-->", at + 4);
                return end == std::string_view::npos ? size : end + 3;
            }
            return SkipTag(at + 2);
        }
        if (next == '?')
            return SkipTag(at + 2);
        const bool closing = next == '/';
        const std::size_t nameAt = at + (closing ? 2 : 1);
        if (nameAt >= size || !IsAsciiLetter(page_[nameAt])) {
            Character('<');
            return at + 1;
        }
        char name[12];
        std::size_t length = 0;
        std::size_t end = nameAt;
        while (end < size &&
               (IsAsciiLetter(page_[end]) || (page_[end] >= '0' && page_[end] <= '9'))) {
            if (length < sizeof name)
                name[length] = kLower[static_cast<unsigned char>(page_[end])];
            ++length;
            ++end;
        }
        const std::string_view tag(name, length <= sizeof name ? length : 0);
        if (!IsInlineTag(tag))
            blank_ = true;
        end = SkipTag(end);
        if (closing)
            return end;
        if (tag == "script" || tag == "style") {
            const std::string closer = std::string("</") + std::string(tag);
            const std::size_t found = FindAnyCase(page_, closer, end);
            return found == std::string_view::npos ? size : SkipTag(found + closer.size());
        }
        if (tag == "title" && !titleSeen_) {
            titleSeen_ = true;
            // Only a title that ends is the page's title.
            if (FindAnyCase(page_, "</title", end) != std::string_view::npos)
                inTitle_ = true;
        }
        return end;
    }

    // Past the ">" that ends a tag whose name ends at `at`; quoted attribute
    // values may hold ">". A tag that never ends takes the rest of the page.
    std::size_t SkipTag(std::size_t at) {
        const std::size_t size = page_.size();
        bool afterEquals = false;
        while (at < size) {
            const char c = page_[at];
            if (c == '>')
                return at + 1;
            if ((c == '"' || c == '\'') && afterEquals) {
                const std::size_t close = page_.find(c, at + 1);
                if (close == std::string_view::npos)
                    return size;
                at = close + 1;
                afterEquals = false;
                continue;
            }
            if (c == '=')
                afterEquals = true;
            else if (static_cast<unsigned char>(c) > 0x20)
                afterEquals = false;
            ++at;
        }
        return size;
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
    std::size_t at = 0;
    while ((at = FindAnyCase(top, "<meta", at)) != std::string_view::npos) {
        const std::size_t end = top.find('>', at);
        std::string tag(top.substr(at, end == std::string_view::npos ? end : end - at));
        for (char& c : tag)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        if (const int codePage = MetaCodePage(tag))
            return codePage;
        at += 5;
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
