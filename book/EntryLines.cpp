#include "book/EntryLines.h"

#include "sys/Text.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxLineLength = 4096;

} // namespace

std::vector<std::string> SplitEntryLines(const std::string& entryText) {
    std::string text = Trim(entryText);
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);

    std::vector<std::string> lines;
    std::size_t begin = 0;
    do {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(begin, std::min(end - begin, kMaxLineLength)));
        begin = end;
        if (end < text.size()) {
            ++begin; // CR LF, a lone CR or a lone LF
            if (text[end] == '\r' && begin < text.size() && text[begin] == '\n')
                ++begin;
        }
    } while (begin < text.size());
    return lines;
}
