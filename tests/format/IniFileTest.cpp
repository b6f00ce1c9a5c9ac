/*
 * Feeds small INI texts to the in-memory reader and compares what comes back with tables of
 * expected values. The helpers split a text into lines and load them with SetStrings, so no file
 * is read and "book.ini" serves only as a name. The tests cover the parsing rules, the replacing
 * of earlier content, and the numeric and boolean reads with their fallback to the default.
 */
#include "format/IniFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Splits at line feeds only. A final line feed adds no empty last line: "a\nb\n" gives two lines,
// and an empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

format::TMemIniFile IniOf(const std::string& text) {
    format::TMemIniFile ini("book.ini");
    ini.SetStrings(Lines(text));
    return ini;
}

struct StringCase {
    const char* section;
    const char* ident;
    const char* expected; // read with the default "(default)"
};

TEST(TMemIniFile, ReadsTextValuesByTheIniRules) {
    // Two kinds of repetition are in here. The second [cEve] replaces the first as a whole, so
    // "close" is gone and not merged in, and within [search] the later of two equal keys wins.
    const format::TMemIniFile ini = IniOf("\n"
                                          "   \n"
                                          "orphan=before any section\n"
                                          "  ; a comment line\n"
                                          "  [cInfo]  \n"
                                          "  title  =  \"My Book\"  \n"
                                          "author = A = B\n"
                                          "enumber=\n"
                                          "; about=commented out\n"
                                          "no equals sign\n"
                                          "[ CEVE ]\n"
                                          "start=first\n"
                                          "close=only in the first\n"
                                          "[cEve]\n"
                                          "START=second\n"
                                          "[search]\n"
                                          "1=one\n"
                                          "1=two\n"
                                          "\t2\t=\ttabs\t\n"
                                          "[empty]\n"
                                          "[broken\n"
                                          "x=y\n");
    // The quotes around My Book stay in the value, and only the first equals sign separates, so
    // author reads "A = B". An empty value as in "enumber=" is found and returned empty, not
    // replaced by the default.
    const StringCase cases[] = {
        {"cInfo", "title", "\"My Book\""},
        {"CINFO", "TITLE", "\"My Book\""},
        {"cinfo", "Title", "\"My Book\""},
        {"cInfo", "author", "A = B"},
        {"cInfo", "enumber", ""},
        {"cInfo", "missing", "(default)"},
        {"cInfo", "about", "(default)"},
        {"cInfo", "; about", "(default)"},
        {"cInfo", "no equals sign", "(default)"},
        {"cInfo", "orphan", "(default)"},
        {"", "orphan", "(default)"},
        {"cEve", "start", "second"},
        {"cEve", "close", "(default)"},
        {"search", "1", "two"},
        {"search", "2", "tabs"},
        {"missing", "x", "(default)"},
        // "[broken" opens nothing, so the key line after it belongs to [empty].
        {"empty", "x", "y"},
        {"broken", "x", "(default)"},
    };
    for (const StringCase& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.ident, "(default)"), c.expected)
            << c.section << "/" << c.ident;
    EXPECT_EQ(ini.FileName(), "book.ini");
}

TEST(TMemIniFile, SetStringsReplacesEverything) {
    format::TMemIniFile ini("book.ini");
    ini.SetStrings(Lines("[cInfo]\ntitle=Old\nauthor=Me"));
    // The second text leaves author out, so a reader that merged the two would still return "Me"
    // below.
    ini.SetStrings(Lines("[cInfo]\ntitle=New"));
    EXPECT_EQ(ini.ReadString("cInfo", "title", "d"), "New");
    EXPECT_EQ(ini.ReadString("cInfo", "author", "d"), "d");
}

// One key line read in two ways. With defaultValue 640 the boolean default is true, with 0 it is
// false.
struct NumberCase {
    const char* line; // the key line in [cEve], or nothing
    int defaultValue;
    int integer;
    bool boolean; // read with a default of (defaultValue != 0)
};

TEST(TMemIniFile, ReadsIntegersAndBooleans) {
    // The boolean follows the integer: anything but 0 is true, so -1 is true and "-0" is false. A
    // text that is no integer, such as "300px", "true" or one too large for an int, gives the
    // default in both reads.
    const NumberCase cases[] = {
        {"width=300", 640, 300, true},
        {"width=0x300", 640, 768, true},
        {"width=$300", 640, 768, true},
        {"width=X300", 640, 768, true},
        {"width=300px", 640, 640, true},
        {"width=  -0  ", 640, 0, false},
        {"width=+5", 640, 5, true},
        {"width=-1", 640, -1, true},
        {"width=99999999999", 640, 640, true},
        {"width=", 640, 640, true},
        {"", 640, 640, true},
        {"width=true", 0, 0, false},
        {"width=1", 0, 1, true},
        {"width=0", 1, 0, false},
        {"width=", 1, 1, true},
        {"width=yes", 1, 1, true},
        {"WIDTH=7", 0, 7, true},
    };
    for (const NumberCase& c : cases) {
        // With an empty line the section exists but has no key, which must give the default just
        // as an empty value does.
        const format::TMemIniFile ini = IniOf(std::string("[cEve]\n") + c.line);
        EXPECT_EQ(ini.ReadInteger("cEve", "width", c.defaultValue), c.integer) << c.line;
        EXPECT_EQ(ini.ReadBool("cEve", "width", c.defaultValue != 0), c.boolean) << c.line;
    }
}

} // namespace
