/*
 * Checks how a file's path becomes an entry name and which entry names are refused.
 * ProblemWithEntryName answers with an empty string for a good name and with a text giving the
 * reason otherwise. The tests look for a part of that text, so its wording may change around it.
 */
#include "tools/pack/NameRules.h"
#include "format/Marker.h"

#include <gtest/gtest.h>

namespace {

// Bytes above 0x7F stay as they are: 0xE9 does not become 0xC9, though it is the small form of
// that letter in Latin-1.
TEST(EntryNameForPath, CapitalisesAsciiLettersOnly) {
    EXPECT_EQ(EntryNameForPath("guide/Making.htm"), "GUIDE/MAKING.HTM");
    EXPECT_EQ(EntryNameForPath("pics/\xE9t\xE9.png"), "PICS/\xE9T\xE9.PNG");
}

// Several of these are near misses of a refused name: COM0 and CONSOLE are no device names, and
// the dots in A..B.HTM are not a whole folder level.
TEST(ProblemWithEntryName, AcceptsOrdinaryNames) {
    for (const char* name : {"INDEX.HTM", "GUIDE/MAKING.HTM", "A/B/C/PIC 1.PNG", "\xC9T\xC9.HTM",
                             "NOTES.KELC.TXT", "CONSOLE.HTM", "COM0.HTM", "A..B.HTM", ".HIDDEN"})
        EXPECT_EQ(ProblemWithEntryName(name), "") << name;
    EXPECT_EQ(ProblemWithEntryName(std::string(255, 'A') + ".HTM"), ""); // 259 bytes, the longest
}

TEST(ProblemWithEntryName, RefusesNamesTheReaderCannotServeOrExtract) {
    const std::string marker = format::StartMarker();
    const std::pair<std::string, const char*> cases[] = {
        {"", "empty"},
        {std::string(256, 'A') + ".HTM", "longer than 259 bytes"}, // the reader finds no such entry
        {"A\xB6.HTM", "0xB6"},
        {"A" + marker + "B.HTM", "marker text"},
        {"A!2!#B.HTM", "marker text"},
        {"1!#A.HTM", "form the start marker"},
        {"A.HTM#1!", "form the start marker"},
        {"1!", "form the start marker"}, // "!2!#" + "1!" + "#1!#" holds "#1!#"
        {"1!#", "form the start marker"},
        {" A.HTM", "blank"},
        {"A.HTM\t", "blank"},
        {"/ETC/PASSWD", "absolute"},
        {"\\WINDOWS\\A.HTM", "absolute"},
        {"C:/A.HTM", "absolute"},
        {"A//B.HTM", "empty folder level"},
        {"../A.HTM", "\"..\" folder level"},
        {"A/../../B.HTM", "\"..\" folder level"},
        {"A/.../B.HTM", "\"...\" folder level"},
        {"A<B.HTM", "'<'"},
        {"A/B:C.HTM", "':'"},
        {"A\\B.HTM", "'\\'"},
        {"WHAT?.HTM", "'?'"},
        {"A\x01.HTM", "control character"},
        {"FOLDER./A.HTM", "ending in '.'"},
        {"A.HTM ", "blank"},
        {"A /B.HTM", "ending in '.' or a blank"},
        {"CON", "device name"},
        {"PAGES/NUL.HTM", "device name"},
        {"LPT9.TXT", "device name"},
        {"COM1/A.HTM", "device name"},
    };
    for (const auto& [name, reason] : cases) {
        const std::string problem = ProblemWithEntryName(name);
        // A name wrongly accepted gives an empty text, in which no reason is found, so it fails
        // here too.
        EXPECT_NE(problem.find(reason), std::string::npos)
            << "name \"" << name << "\" gave \"" << problem << "\"";
    }
}

} // namespace
