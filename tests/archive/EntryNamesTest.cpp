/*
 * Checks the rules for entry names: which names a scan finds in an image, which of them count as
 * resources, and which may be written below a folder. The functions get plain strings, so no file
 * or archive image has to be set up. Images that should yield names start with kProgram, because
 * the scan passes over the first marker it meets.
 */
#include "archive/EntryNames.h"
#include "format/Marker.h"
#include "tools/pack/EntryWriter.h"

#include <gtest/gtest.h>

namespace {

// Holds a marker, a name and a terminator like a real entry, yet OWN.HTM must not turn up in any
// result.
const std::string kProgram =
    "MZ program " + format::StartMarker() + "OWN.HTM" + format::kNameTerminator + " code";

// The scan does not filter: resource names are listed, and so is a repeated name, once for each
// entry.
TEST(ScanEntryNames, ListsEntriesInImageOrderAfterTheProgramsOwnMarker) {
    const std::string image = kProgram + EncodeEntry("XSE1.KELC", "s") + EncodeEntry("B.HTM", "b") +
                              EncodeEntry("A/C.HTM", "c") + EncodeEntry("B.HTM", "again");
    EXPECT_EQ(ScanEntryNames(image),
              (std::vector<std::string>{"XSE1.KELC", "B.HTM", "A/C.HTM", "B.HTM"}));
}

TEST(ScanEntryNames, EdgesOfTheImage) {
    const std::string marker = format::StartMarker();
    const std::string nameEnd(1, format::kNameTerminator);
    // The start marker is three bytes, so marker, "A", terminator and "1234" make 9 bytes and are
    // ignored, while "12345" makes 10 and is accepted.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}},
        {marker + "A" + nameEnd + "12345", {}}, // 10 bytes: too small to scan
        // A marker starting within the last ten bytes is not considered.
        {kProgram + marker + "A" + nameEnd + "1234", {}},
        {kProgram + marker + "A" + nameEnd + "12345", {"A"}},
        // No 0xB6 up to the end: no entry.
        {kProgram + marker + "NO TERMINATOR AT ALL", {}},
        // Names are trimmed; a name may be empty.
        {kProgram + marker + " \tPAD.HTM\r\n" + nameEnd + "0123456789", {"PAD.HTM"}},
        {kProgram + marker + nameEnd + "0123456789", {""}},
        // Overlapping markers count one by one.
        {kProgram + marker + "1!#X" + nameEnd + "0123456789", {"1!#X", "X"}},
    };
    for (const auto& [image, names] : cases)
        EXPECT_EQ(ScanEntryNames(image), names) << image;
}

// The extension starts at the last dot after the last slash, backslash or colon, so X.KELC/Y has
// none.
TEST(IsResourceName, ExtensionKelcInCapitalsOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"XSE1.KELC", true}, {"B9.KELC", true},     {"DIR/X.KELC", true}, {"X.kelc", false},
        {"X.Kelc", false},   {"X.KELC.HTM", false}, {"X.KELC\\Y", false}, {"X.KELC:Y", false},
        {"KELC", false},     {"X.KELC/Y", false},   {".KELC", true},      {"X.KELCX", false},
    };
    for (auto [name, resource] : cases)
        EXPECT_EQ(IsResourceName(name), resource) << name;
}

TEST(StaysInsideFolder, RefusesNamesThatLeaveTheFolder) {
    // Each part between slashes or backslashes is judged alone. Windows drops trailing dots and
    // spaces and reserves device names in any case and with any extension, so ".. " and nul.htm
    // are refused, while A..B and COM0 are ordinary names.
    const std::pair<const char*, bool> cases[] = {
        {"INDEX.HTM", true},
        {"A/B/C.HTM", true},
        {"A\\B.HTM", true},
        {"A..B/C.HTM", true},
        {"CONSOLE.HTM", true},
        {"COM0.HTM", true},
        {"", false},
        {"/ETC/X", false},
        {"\\X.HTM", false},
        {"C:X.HTM", false},
        {"C:/X.HTM", false},
        {"A.HTM:STREAM", false},
        {"..", false},
        {"../X.HTM", false},
        {"A/../../X.HTM", false},
        {"A\\..\\..\\X.HTM", false},
        {"A/.../X.HTM", false},
        {"A/.. /X.HTM", false},
        {"CON", false},
        {"nul.htm", false},
        {"A/AUX/B.HTM", false},
        {"LPT1", false},
        {"COM9.TXT", false},
        {"PRN.X.Y", false},
    };
    for (auto [name, inside] : cases)
        EXPECT_EQ(StaysInsideFolder(name), inside) << name;
}

} // namespace
