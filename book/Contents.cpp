#include "book/Contents.h"

#include <algorithm>

namespace book {
namespace {

// The next field of `line` up to a TAB (or its end), taken off `line`.
std::string_view TakeField(std::string_view& line) {
    const std::size_t tab = line.find('\t');
    const std::string_view field = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    return field;
}

bool ReadDepth(std::string_view field, int& depth) {
    if (field.empty() || field.size() > 9)
        return false;
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    depth = value;
    return true;
}

// Depth rules shared by reading and writing: no deeper than the level kept
// and at most one below the item before.
int FittedDepth(int depth, int previousDepth) {
    return std::min({std::max(depth, 0), previousDepth + 1, kDeepestContentsLevel});
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

std::string Blanked(std::string_view text) {
    std::string out(text);
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return out;
}

} // namespace

std::vector<ContentsItem> ParseContents(std::string_view text) {
    std::vector<ContentsItem> items;
    int previousDepth = -1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        ContentsItem item;
        if (!ReadDepth(TakeField(line), item.depth))
            continue;
        item.title = std::string(TakeField(line));
        std::string_view target = TakeField(line);
        const std::size_t hash = target.find('#');
        item.page = std::string(target.substr(0, hash));
        if (hash != std::string_view::npos)
            item.fragment = std::string(target.substr(hash + 1));
        if (item.title.empty() || item.page.empty())
            continue;
        item.depth = FittedDepth(item.depth, previousDepth);
        previousDepth = item.depth;
        items.push_back(std::move(item));
    }
    return items;
}

std::string FormatContents(const std::vector<ContentsItem>& items) {
    std::string text;
    int previousDepth = -1;
    for (const ContentsItem& item : items) {
        const std::string title = Blanked(item.title);
        const std::string page = Blanked(item.page);
        if (title.empty() || page.empty() || page.find('#') != std::string::npos)
            continue;
        const int depth = FittedDepth(item.depth, previousDepth);
        previousDepth = depth;
        text += std::to_string(depth);
        text += '\t';
        text += title;
        text += '\t';
        text += page;
        if (!item.fragment.empty()) {
            text += '#';
            text += Blanked(item.fragment);
        }
        text += '\n';
    }
    return text;
}

std::size_t ContentsItemForPage(const std::vector<ContentsItem>& items, std::string_view page,
                                std::string_view fragment) {
    std::size_t firstOfPage = items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!SameIgnoringAsciiCase(items[i].page, page))
            continue;
        if (items[i].fragment == fragment)
            return i;
        if (firstOfPage == items.size())
            firstOfPage = i;
    }
    return firstOfPage;
}

} // namespace book
