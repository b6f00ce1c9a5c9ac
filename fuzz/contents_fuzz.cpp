// Any bytes as a contents file given to ebook-pack build --contents: read as
// an HTML Help .hhc file or as an outline (the first byte chooses), resolved
// against a few pages, written as the contents entry and read back.
#include "book/Contents.h"
#include "book/TextFolding.h"
#include "tools/pack/BookContents.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool IsOneLine(const std::string& text) {
    return text.find_first_of("\t\r\n") == std::string::npos;
}

std::vector<PageFile> Pages() {
    std::vector<PageFile> pages;
    for (const char* path : {"index.html", "Index.html", "a b.htm", "sub/x.htm"}) {
        PageFile page;
        page.relativePath = path;
        for (const char* c = path; *c; ++c)
            page.name += *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 32) : *c;
        pages.push_back(page);
    }
    pages[1].name = "INDEX_2.HTML";
    pages[1].renamed = true;
    return pages;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const ContentsSource source =
        data[0] & 1 ? ReadHtmlHelpContents(bytes) : ReadContentsOutline(bytes);
    std::size_t line = 1;
    for (const ContentsSourceItem& item : source.items) {
        if (item.depth < 0 || item.line < line || !IsOneLine(item.title) ||
            !IsValidUtf8(item.title) || item.title != OneLineText(item.title))
            std::abort();
        line = item.line;
    }

    static const std::vector<PageFile> pages = Pages();
    static const Renames renames = RenamesOf(pages);
    std::vector<CheckProblem> problems;
    const std::vector<book::ContentsItem> items =
        ResolveContents(source, "toc", pages, renames, problems);
    if (items.size() > source.items.size())
        std::abort();
    for (const book::ContentsItem& item : items) {
        bool known = false;
        for (const PageFile& page : pages)
            known = known || page.name == item.page;
        if (!known || item.title.empty() || !IsOneLine(item.title))
            std::abort();
    }
    // What is written reads back as the same items, depths fitted.
    const std::vector<book::ContentsItem> read = book::ParseContents(book::FormatContents(items));
    if (read.size() != items.size())
        std::abort();
    for (std::size_t i = 0; i < read.size(); ++i)
        if (read[i].title != items[i].title || read[i].page != items[i].page)
            std::abort();
    return 0;
}
