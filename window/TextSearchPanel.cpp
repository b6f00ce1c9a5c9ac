/*
 * Runs the text search behind the panel: SetQuery parses what was typed, Search lists the ranked
 * hits through a callback, and HighlightText gives the words to mark. Search and HighlightText
 * work on the query stored by the last SetQuery, so that call comes first. Queries are handled as
 * UTF-8 inside and converted at the edges.
 */
#include "window/TextSearchPanel.h"

#include "book/TextFolding.h"
#include "sys/TextCodePage.h"
#include "sys/WideText.h"
#include "ui/StdCtrls.h"

namespace {

// UTF-8 as the program's text (the ANSI code page on Windows, UTF-8 on Linux).
std::string ProgramText(const std::string& utf8) {
    std::wstring wide;
    // NextUtf8 moves `at` forward itself, which is why the loop has no step of its own.
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t code = NextUtf8(utf8, at);
        // Where wchar_t has 16 bits, a code above U+FFFF needs a surrogate pair: U+1F600 leaves
        // 0xF600, which becomes 0xD83D and 0xDE00.
        if (sizeof(wchar_t) == 2 && code > 0xFFFF) {
            wide += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(code);
        }
    }
    return sys::WideToAnsi(wide);
}

// The program's text as UTF-8.
std::string Utf8FromProgramText(const std::string& text) {
    std::string utf8;
    const std::wstring wide = sys::AnsiToWide(text);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t code = static_cast<char32_t>(wide[i]);
        // Joins a surrogate pair into one code and skips its second half; a high surrogate without
        // its partner is passed on alone.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < wide.size()) {
            const auto low = static_cast<char32_t>(wide[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        AppendUtf8(utf8, code);
    }
    return utf8;
}

} // namespace

void TTextSearchPanel::SetUpControls(ui::TEdit& queryEdit, ui::TListBox& resultList) const {
    queryEdit.SetInputEncoding(Active());
    resultList.SetUtf8Items(Active());
}

bool TTextSearchPanel::SetQuery(const std::string& typed) {
    // A code page the search has no table for (an East Asian one) is read by
    // the system.
    const int codePage = sys::InputTextCodePage();
    query_ = codePage == kSystemTextCodePage || IsReadableCodePage(codePage)
                 ? ParseTextQuery(typed, codePage)
                 : ParseTextQuery(Utf8FromProgramText(typed), kUtf8CodePage);
    return !query_.Empty();
}

std::string TTextSearchPanel::HighlightText() const {
    if (!settings_.highlight || query_.Empty())
        return std::string();
    return ProgramText(query_.terms.front());
}

void TTextSearchPanel::Search(std::string_view image, const ListHit& onHit,
                              const std::function<void()>& pump) const {
    std::vector<TextHit> hits;
    const auto list = [&] {
        RankTextHits(hits);
        for (const TextHit& hit : hits)
            onHit(TextHitLine(hit), hit.entry);
    };
    try {
        SearchBookText(image, query_, settings_.codePage, hits, pump);
    } catch (...) {
        // Hits are collected unsorted during the scan, so an interrupted search still has to rank
        // and list them before the exception leaves.
        list();
        throw;
    }
    list();
}
