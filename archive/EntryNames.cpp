#include "archive/EntryNames.h"

#include "archive/Marker.h"
#include "sys/Text.h"

#include <cstring>

std::vector<std::string> ScanEntryNames(const std::string& image) {
    std::vector<std::string> names;
    const std::size_t size = image.size();
    if (size <= 10)
        return names;
    const char* data = image.data();
    const std::size_t last = size - 11; // the last offset a marker may start at
    bool ownMarkerSeen = false;
    std::size_t p = 0;
    while (p <= last) {
        // Jump to the next '#': most of the image is compressed data.
        const void* hash = std::memchr(data + p, kStartMarkerBytes[0], last + 1 - p);
        if (!hash)
            break;
        p = static_cast<const char*>(hash) - data;
        if (IsStartMarkerAt(data + p)) {
            if (!ownMarkerSeen) {
                ownMarkerSeen = true;
            } else {
                const std::size_t nameStart = p + 4;
                const void* end = std::memchr(data + nameStart, kNameTerminator, size - nameStart);
                if (end)
                    names.push_back(Trim(std::string_view(
                        data + nameStart, static_cast<const char*>(end) - data - nameStart)));
            }
        }
        ++p;
    }
    return names;
}

bool IsResourceName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.find_first_of("\\:", dot) != std::string::npos)
        return false;
    return name.compare(dot, std::string::npos, ".KELC") == 0;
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
