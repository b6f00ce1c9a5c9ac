#include "book/BookTextSearch.h"

#include "archive/EntryNames.h"
#include "book/FullTextSearch.h"
#include "format/IniFile.h"
#include "sys/Text.h"

TextSearchSettings ReadTextSearchSettings(const format::TMemIniFile& ini) {
    TextSearchSettings settings;
    settings.textMode = SameIgnoringAsciiCase(ini.ReadString("search", "mode", ""), "text");
    settings.highlight = ini.ReadBool("search", "highlight", true);
    settings.codePage = ini.ReadInteger("search", "codepage", 0);
    return settings;
}

void SearchBookText(std::string_view image, const TextQuery& query, int codePage,
                    std::vector<TextHit>& hits, const std::function<void()>& pump) {
    if (query.Empty())
        return;
    // One page text for the whole scan: its storage is reused from page to
    // page, and no page is kept once it is scanned.
    PageText text;
    ForEachSearchedPage(
        image,
        [&](const std::string& name, const std::string& content) {
            ExtractPageText(content, EntryExtension(name) != ".TXT", codePage, text);
            if (const std::optional<TextMatch> match = MatchPageText(text, query))
                hits.push_back(MakeTextHit(name, text, *match));
        },
        pump);
}
