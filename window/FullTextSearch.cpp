#include "window/FullTextSearch.h"

#include "archive/Marker.h"
#include "sys/Text.h"

#include <cstring>

namespace {

// Pumping at every offset would make a search of a large image crawl;
// a few thousand offsets is still far below a human's reaction time.
constexpr std::size_t kOffsetsPerPump = 4096;

} // namespace

std::string SearchQuery(const std::string& text) {
    return Trim(LowerCaseAscii(text));
}

bool IsSearchedPageName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.find_first_of("\\:", dot) != std::string::npos)
        return false;
    const std::string extension = name.substr(dot);
    return extension == ".HTM" || extension == ".HTML" || extension == ".TXT";
}

void ScanImageEntries(const std::string& image, const std::function<void()>& pump,
                      const std::function<void(const std::string&)>& onEntry) {
    const std::size_t size = image.size();
    if (size <= 10)
        return;
    const char* data = image.data();
    const std::size_t last = size - 11; // the last ten bytes never start a marker
    int occurrences = 0;
    int nextToTake = 2; // the first occurrence is the reader's own marker text
    for (std::size_t p = 0; p <= last; ++p) {
        if (p % kOffsetsPerPump == 0)
            pump();
        if (!IsStartMarkerAt(data + p))
            continue;
        if (++occurrences != nextToTake)
            continue;
        ++nextToTake;
        const std::size_t nameStart = p + 4;
        const void* end = std::memchr(data + nameStart, kNameTerminator, size - nameStart);
        if (!end)
            continue;
        onEntry(Trim(
            std::string_view(data + nameStart, static_cast<const char*>(end) - data - nameStart)));
    }
}

std::optional<std::string> SearchHitLine(const std::string& name, const std::string& content,
                                         const std::string& query) {
    const std::string lowered = LowerCaseAscii(content);
    if (lowered.find(query) == std::string::npos)
        return std::nullopt;
    const std::size_t open = lowered.find("<title>");
    const std::size_t close = lowered.find("</title>");
    if (open == std::string::npos || close == std::string::npos || open + 7 > close)
        return name;
    return Trim(std::string_view(content).substr(open + 7, close - open - 7));
}
