/*
 * Makes entry names from paths and decides which names are refused. The check goes from the whole
 * name to its parts: length and marker bytes first, then the shape of the path, then each folder
 * level by the rules for Windows file names. The first rule broken gives the message, and later
 * rules rely on earlier ones having passed. A last helper makes a name fit to print.
 */
#include "tools/pack/NameRules.h"

#include "archive/EntryNames.h"
#include "archive/NameRun.h"
#include "format/Marker.h"
#include "sys/Text.h"

#include <string_view>
#include <vector>

namespace {

// The views point into `name`, which must outlive them. Empty levels are kept so that they can be
// refused: "a//b" gives "a", "" and "b", and "a/" gives "a" and "".
std::vector<std::string_view> Components(const std::string& name) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = name.find('/', begin);
        parts.emplace_back(name.data() + begin,
                           (end == std::string::npos ? name.size() : end) - begin);
        if (end == std::string::npos)
            return parts;
        begin = end + 1;
    }
}

bool IsDevice(std::string_view component) {
    // A single component that names a device is the only way it leaves the folder.
    return !StaysInsideFolder(std::string(component)) &&
           component.find_first_not_of(". ") != std::string_view::npos;
}

// The order matters: the empty test makes back() valid further down, and names of dots and blanks
// are gone before the device test.
std::string ProblemWithComponent(std::string_view component) {
    if (component.empty())
        return "has an empty folder level";
    if (component.find_first_not_of(". ") == std::string_view::npos)
        return "has a \"" + std::string(component) + "\" folder level";
    for (char c : component) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20)
            return "holds a control character, which Windows forbids in file names";
        if (std::string_view("<>:\"\\|?*").find(c) != std::string_view::npos)
            return std::string("holds the character '") + c +
                   "', which Windows forbids in file names";
    }
    if (component.back() == '.' || component.back() == ' ')
        return "has a file or folder name ending in '.' or a blank, which Windows drops";
    if (IsDevice(component))
        return "uses the device name \"" + std::string(component) + "\", which Windows reserves";
    return std::string();
}

} // namespace

std::string EntryNameForPath(const std::string& relativePath) {
    return UpperCaseAscii(relativePath);
}

std::string ProblemWithEntryName(const std::string& name) {
    const std::string marker = format::StartMarker();
    // Must come first, since front() and back() below need at least one byte.
    if (name.empty())
        return "the name is empty";
    // The reader passes over longer names (no file path is longer).
    if (name.size() > kMaxEntryNameLength)
        return "is longer than " + std::to_string(kMaxEntryNameLength) + " bytes";
    if (name.find(format::kNameTerminator) != std::string::npos)
        return "holds the byte 0xB6, which ends entry names";
    if (name.find(marker) != std::string::npos ||
        name.find(format::kEndMarker) != std::string::npos)
        return "holds a marker text";
    // The name sits between two markers in the image: "#1!#NAME" and "!2!#NAME#1!#".
    const std::string behindEndMarker = format::kEndMarker + name + marker;
    // The search starts at 1 to pass over the marker itself. The name "1!#X" gives "#1!#1!#X",
    // with a second marker at 3. In the other text the first marker found must be the one
    // appended: "A#1!" gives "!2!#A#1!#1!#", where it is found at 5 instead of 8.
    if ((marker + name).find(marker, 1) != std::string::npos ||
        behindEndMarker.find(marker) != behindEndMarker.size() - marker.size())
        return "would form the start marker together with the marker next to it";
    if (static_cast<unsigned char>(name.front()) <= 0x20 ||
        static_cast<unsigned char>(name.back()) <= 0x20)
        return "begins or ends with a blank or control character";
    if (name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'))
        return "is an absolute path";
    for (std::string_view component : Components(name)) {
        std::string problem = ProblemWithComponent(component);
        if (!problem.empty())
            return problem;
    }
    if (!StaysInsideFolder(name)) // the rules above cover this; never write outside
        return "would leave the folder it is extracted to";
    return std::string();
}

std::string NameForMessage(const std::string& name) {
    constexpr std::size_t kLongest = 260;
    std::string shown = name.substr(0, kLongest);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
            c = '?';
    // The size given is that of the full name, not of the part shown.
    if (name.size() > kLongest)
        shown += "... (" + std::to_string(name.size()) + " bytes)";
    return shown;
}
