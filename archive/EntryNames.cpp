#include "archive/EntryNames.h"
#include "format/BookFormat.h"

#include "archive/MarkerScan.h"
#include "archive/NameRun.h"
#include "format/Marker.h"
#include "sys/Text.h"

#include <algorithm>
#include <cstring>

namespace {

// Pumping at every offset would make a scan of a large image crawl; a few
// thousand offsets is still far below a human's reaction time.
constexpr std::size_t kOffsetsPerPump = 4096;

} // namespace

void ScanEntries(std::string_view image, const std::function<void(const std::string&)>& onEntry,
                 const std::function<void()>& pump) {
    const std::size_t size = image.size();
    if (size <= 10)
        return;
    const char* data = image.data();
    const std::size_t last = size - 11; // the last offset a marker may start at
    NameRunFinder names(image);
    bool ownMarkerSeen = false;
    std::size_t nextPump = 0;
    std::size_t p = 0;
    while (p <= last) {
        if (pump && p >= nextPump) {
            pump();
            nextPump = p - p % kOffsetsPerPump + kOffsetsPerPump;
        }
        // Jump to the next marker's tail within this stretch: most of the
        // image is compressed data.
        const std::size_t stretchEnd = pump ? std::min(last + 1, nextPump) : last + 1;
        const std::size_t tail = FindMarkerTail(data, p + 2, stretchEnd + 3);
        if (tail >= stretchEnd + 2) {
            p = stretchEnd;
            continue;
        }
        p = tail - 2;
        if (format::IsStartMarkerAt(data + p)) {
            if (!ownMarkerSeen) {
                ownMarkerSeen = true;
            } else {
                if (const std::optional<std::string_view> name = names.NameAt(p + 4))
                    onEntry(Trim(*name));
            }
        }
        ++p;
    }
}

std::vector<std::string> ScanEntryNames(std::string_view image) {
    std::vector<std::string> names;
    ScanEntries(image, [&names](const std::string& name) { names.push_back(name); });
    return names;
}

std::string EntryExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.find_first_of("\\:", dot) != std::string::npos)
        return std::string();
    return name.substr(dot);
}

bool IsResourceName(const std::string& name) {
    return EntryExtension(name) == format::kResourceExtension;
}

namespace {

// CON, PRN, AUX, NUL, COM1..COM9, LPT1..LPT9, with or without an extension.
bool IsDeviceName(std::string_view component) {
    std::string base = UpperCaseAscii(component.substr(0, component.find('.')));
    while (!base.empty() && (base.back() == ' '))
        base.pop_back();
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL")
        return true;
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) &&
           base[3] >= '1' && base[3] <= '9';
}

// "..", and what Windows shortens to it by dropping trailing dots and blanks.
bool IsParentReference(std::string_view component) {
    if (component.find_first_not_of(". ") != std::string_view::npos)
        return false;
    return component.find("..") != std::string_view::npos;
}

} // namespace

bool StaysInsideFolder(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' ||
        name.find(':') != std::string::npos)
        return false;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = name.find_first_of("/\\", begin);
        std::string_view component(name.data() + begin,
                                   (end == std::string::npos ? name.size() : end) - begin);
        if (IsParentReference(component) || IsDeviceName(component))
            return false;
        if (end == std::string::npos)
            return true;
        begin = end + 1;
    }
}
