/*
 * Reads an author's outline text into contents items, line by line. The text is first made UTF-8,
 * then each line is skipped, reported as a problem with its line number, or split at its TABs into
 * title and page. A bad line does not stop the reading.
 */
#include "tools/pack/ContentsFiles.h"

#include "book/TextFolding.h"
#include "sys/Text.h"

std::string OneLineText(std::string_view text) {
    std::string line;
    for (const char c : text) {
        // Every byte up to 0x20 counts as a blank, and the cast keeps UTF-8 bytes out of that
        // range. A blank is added only after text, so " A \t B " becomes "A B".
        if (static_cast<unsigned char>(c) > 0x20)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    if (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

ContentsSource ReadContentsOutline(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const std::string utf8 =
        TextToUtf8(text, IsValidUtf8(text) ? kUtf8CodePage : kWindowsLatin1CodePage);
    ContentsSource source;
    std::string_view rest = utf8;
    // The number grows in the loop header, so skipped lines count too and problems name the line
    // an editor shows.
    for (std::size_t number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos || line[start] == '#' ||
            line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        // A TAB parts the title from the page; one before the title as well
        // would make an item without a title.
        const std::size_t text = line.find_first_not_of(" \t");
        if (line[start] == '\t' && line.find('\t', text) != std::string_view::npos) {
            source.problems.push_back({number, "a TAB in the indentation: indent with two spaces "
                                               "a level, a TAB only between the title and the "
                                               "page"});
            continue;
        }
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            source.problems.push_back(
                {number, "no TAB between the title and the page: \"" + OneLineText(line) + "\""});
            continue;
        }
        ContentsSourceItem item;
        // Four spaces give depth 2; an odd space is dropped, so three give depth 1.
        item.depth = static_cast<int>(start / 2);
        item.title = OneLineText(line.substr(start, tab - start));
        // The title ends at the first TAB and the page starts after the last, so several TABs in a
        // row work as one.
        item.link = Trim(std::string(line.substr(line.rfind('\t') + 1)));
        item.line = number;
        source.items.push_back(std::move(item));
    }
    return source;
}
