// The text search's page text and case folding against plain references.
// The first byte chooses how the rest is read (code page, HTML or plain
// text), the second where a phrase is cut from the page's text.
#include "book/PageText.h"
#include "book/TextFolding.h"
#include "book/TextSearch.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr int kCodePages[] = {0, kUtf8CodePage, 1252, 1251, 1254, 1253, 874, 20866, 28597, 932};

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Valid UTF-8, already folded: folding it again changes nothing, so there is
// no capital, no run of blanks and no blank at either end.
void CheckFolded(const std::string& text) {
    Check(IsValidUtf8(text));
    Check(FoldText(text, kUtf8CodePage) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int codePage = kCodePages[data[0] % std::size(kCodePages)];
    const bool markup = data[0] & 0x80;
    const std::size_t cut = data[1];
    const std::string_view page(reinterpret_cast<const char*>(data) + 2, size - 2);

    PageText text;
    ExtractPageText(page, markup, codePage, text);
    CheckFolded(text.text);
    CheckFolded(text.title);
    Check(IsValidUtf8(text.shownTitle));
    Check(FoldText(text.shownTitle, kUtf8CodePage) == text.title);
    Check(text.hasTitle || text.title.empty());

    // Without markup, or without anything markup is made of, the scan reads
    // exactly what the plain per-character fold reads (the page declaring no
    // code page of its own).
    const bool noMarkupBytes = page.find_first_of("<&") == std::string_view::npos;
    if ((!markup || noMarkupBytes) && DeclaredCodePage(page) == 0) {
        std::string_view body = page;
        if (codePage == kUtf8CodePage && body.starts_with("\xEF\xBB\xBF"))
            body.remove_prefix(3);
        const int read = IsReadableCodePage(codePage) ? codePage : kWindowsLatin1CodePage;
        Check(text.text == FoldText(body, read));
    }

    // Every stretch of the text, quoted, is a phrase the page holds.
    const std::string& words = text.text;
    if (words.empty())
        return 0;
    std::size_t begin = cut % words.size();
    std::size_t end = std::min(words.size(), begin + 1 + cut % 17);
    while (begin > 0 && (static_cast<unsigned char>(words[begin]) & 0xC0) == 0x80)
        --begin;
    while (end < words.size() && (static_cast<unsigned char>(words[end]) & 0xC0) == 0x80)
        ++end;
    const std::string phrase = words.substr(begin, end - begin);
    if (phrase.find('"') != std::string::npos || phrase.find("\xE2\x80\x9C") != std::string::npos ||
        phrase.find("\xE2\x80\x9D") != std::string::npos)
        return 0;
    const TextQuery query = ParseTextQuery("\"" + phrase + "\"", kUtf8CodePage);
    if (query.Empty())
        return 0;
    Check(query.terms.size() == 1);
    Check(MatchPageText(text, query).has_value());
    return 0;
}
