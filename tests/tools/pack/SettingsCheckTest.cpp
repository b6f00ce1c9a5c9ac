// The settings check: what the reader would not read or would ignore, by
// line, with the nearest known name; nothing on the settings ebook-pack
// writes; warnings in a build, an error with --strict.
#include "tools/pack/SettingsCheck.h"
#include "format/Marker.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/BookCheck.h"
#include "tools/pack/SettingsReference.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Puts each problem into one string, line number first, so that a single comparison of vectors
// checks the count, the order, the lines and the wording together.
std::vector<std::string> Shown(const std::string& text) {
    std::vector<std::string> shown;
    for (const SettingsProblem& problem : CheckSettingsText(text))
        shown.push_back(std::to_string(problem.line) + ": " + problem.what);
    return shown;
}

TEST(SettingsCheck, NamesWhatTheReaderWouldNotReadOrWouldIgnoreByLine) {
    struct Case {
        const char* text;
        std::vector<std::string> problems;
    };
    // An unknown section gives one problem for its heading and none for the keys under it. $1E0
    // passes as hexadecimal 480 while 800px is refused whole, not read as 800. resize=2 is
    // reported although the reader takes it as 1. An empty list means the text must pass with no
    // problem.
    const Case cases[] = {
        {"[cInof]\r\ntitle=My book\r\nauthor=Me\r\n",
         {"1: [cInof]: did you mean [cInfo]? the reader reads no such section, nor any key in "
          "it"}},
        {"[cInfo]\r\ntitel=My book\r\n",
         {"2: titel: did you mean title? the reader reads no key titel in [cInfo]"}},
        {"[cEve]\r\nwidht=900\r\n",
         {"2: widht: did you mean width? the reader reads no key widht in [cEve]"}},
        {"[cEve]\r\nwidth=800px\r\nheight=$1E0\r\n",
         {"2: width=800px: the reader takes a number here (decimal, or hexadecimal after $), "
          "ignores \"800px\" and takes its default 640"}},
        {"[cEve]\r\nmax=true\r\nbookmark=yes\r\nresize=2\r\n",
         {"2: max=true: a switch is 1 or 0, the reader ignores \"true\" and takes its default 0",
          "3: bookmark=yes: a switch is 1 or 0, the reader ignores \"yes\" and takes its "
          "default 0",
          "4: resize=2: a switch is 1 or 0 (the reader takes any number but 0 as 1)"}},
        {"[cInfo]\r\nhome=INDEX.HTM\r\nfrobnicate=1\r\n",
         {"2: home: the reader reads it in [cSettings], not in [cInfo]",
          "3: frobnicate: the reader reads no such key in [cInfo] (every key: ebook-pack "
          "settings)"}},
        {"title=before any section\r\n[cinfo]\r\nTITLE=letter case is free\r\nnonsense\r\n",
         {"1: title comes before any [section]: the reader passes it over",
          "4: \"nonsense\" is no key=value line: the reader passes it over"}},
        {"; a comment\r\n[search]\r\n1=Find:\r\nmode=text\r\nhighlight=0\r\ncodepage=1251\r\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.text), c.problems) << c.text;
}

// Guards against the check and the writer drifting apart: a key that SettingsTemplate writes but
// the check does not know would fail here, in folder mode or out of it. The sample book's file is
// held to the same rule.
TEST(SettingsCheck, FindsNothingInTheSettingsEbookPackWrites) {
    for (bool folderMode : {false, true}) {
        SettingsChoices choices;
        choices.title = "A book";
        choices.home = "INDEX.HTM";
        choices.folderMode = folderMode;
        EXPECT_EQ(Shown(SettingsTemplate(choices)), std::vector<std::string>{});
    }
    EXPECT_EQ(Shown(ReadFileBytes(KELVRA_SOURCE_DIR "/examples/sample-book/settings.ini")),
              std::vector<std::string>{});
}

TEST(SettingsCheck, NearNamesOnlyAreSuggested) {
    // titel has two letters swapped and AUTHR lacks one and differs in case, yet both find their
    // name. colour is too far from all four, so nothing is suggested.
    const std::vector<std::string> known = {"title", "author", "about", "web"};
    EXPECT_EQ(NearestName("titel", known), "title");
    EXPECT_EQ(NearestName("AUTHR", known), "author");
    EXPECT_EQ(NearestName("colour", known), "");
}

TEST(SettingsCheck, ABuildWarnsByLineAndStrictRefuses) {
    TempDir dir;
    WriteFileBytes(dir.File("reader"), "\x7F"
                                       "ELF " +
                                           format::StartMarker());
    fs::create_directories(dir.Path() / "site");
    WriteFileBytes(dir.File("site/index.htm"), "home");
    WriteFileBytes(dir.File("s.ini"),
                   "[cSettings]\r\nDATA=11111111100000000000\r\nhome=INDEX.HTM\r\n[cInfo]\r\n"
                   "titel=x\r\n");
    BuildOptions options;
    options.readerStub = dir.File("reader");
    options.folder = dir.File("site");
    options.resources.settings = dir.File("s.ini");
    const std::vector<CheckProblem> problems = WriteBook(options, dir.File("book"), {});
    // ASSERT ends the test here if the count is wrong, since problems[0] below would otherwise
    // read past an empty vector.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].where, dir.File("s.ini") + ":5");
    // rfind with position 0 can match at the start only, so this tests how the message begins and
    // leaves its end free.
    EXPECT_EQ(problems[0].what.rfind("titel: did you mean title?", 0), 0u) << problems[0].what;

    options.strictSettings = true;
    // The first build succeeded despite its warning and left a book. It has to go, or the last
    // check could not tell whether the strict build wrote one.
    fs::remove(dir.File("book"));
    try {
        WriteBook(options, dir.File("book"), {});
        // ADD_FAILURE records the failure and carries on, so the check for a leftover book still
        // runs.
        ADD_FAILURE() << "built with --strict";
    } catch (const PackError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("hold 1 problem (--strict makes them errors):\n  " + dir.File("s.ini") +
                            ":5: titel: did you mean"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(fs::exists(dir.File("book")));
}

} // namespace
