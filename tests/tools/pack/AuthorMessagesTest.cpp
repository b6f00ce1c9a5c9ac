// Messages about the author's files say which file and what is wrong with it.
#include "tools/pack/AuthorMessages.h"
#include "format/BookFormat.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tests/tools/pack/PackFixtures.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/BookCheck.h"
#include "tools/pack/ContentsFiles.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(AuthorMessages, AFileThatIsNotThereOrIsAFolderIsNamedAsSuch) {
    TempDir dir;
    fs::create_directories(dir.Path() / "folder");
    WriteFileBytes(dir.File("file"), "x");
    // For a path with several missing folders the message names the outermost one: for
    // no/dir/s.ini that is "no", not "no/dir".
    const std::pair<std::string, std::string> cases[] = {
        {dir.File("nothing"), "settings text " + dir.File("nothing") + ": there is no such file"},
        {dir.File("no/dir/s.ini"),
         "settings text " + dir.File("no/dir/s.ini") + ": there is no folder " + dir.File("no")},
        {dir.File("folder"),
         "settings text " + dir.File("folder") + ": it is a folder, not a file"},
    };
    // The whole message is compared, so any change of wording has to be made here too.
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { ReadAuthorFile(c.first, "settings text"); }), c.second);
    // The opposite mix-up: a file given where the folder of pages belongs.
    EXPECT_EQ(ErrorOf([&] { RequireBookFolder(dir.File("file")); }),
              "the book folder " + dir.File("file") +
                  ": it is a file, not a folder; give the folder that holds the pages");
    EXPECT_EQ(ErrorOf([&] { RequireBookFolder(dir.File("none")); }),
              "the book folder " + dir.File("none") + ": there is no such folder");
}

TEST(AuthorMessages, PictureProblemsNameTheAuthorsFile) {
    BookResources resources;
    resources.splash = "art/splash.png";
    // The array counts from 0, so index 2 is button 3 and its entry is B3.KELC.
    resources.buttons[2] = "art/b3.png";
    std::vector<CheckProblem> problems = {{format::kSplashEntry, "the picture cannot be shown"},
                                          {"B3.KELC", "the picture cannot be shown"},
                                          {"INDEX.HTM", "link x: no entry X"}};
    // Rewrites `where` in place. An entry that comes from a resource gets the author's path with
    // the entry name in brackets; the page INDEX.HTM keeps its name.
    NameResourceFiles(problems, resources);
    EXPECT_EQ(problems[0].where, "the splash picture art/splash.png (XSE0.KELC)");
    EXPECT_EQ(problems[1].where, "the picture of button 3 art/b3.png (B3.KELC)");
    EXPECT_EQ(problems[2].where, "INDEX.HTM");
}

TEST(AuthorMessages, PageListsAndOutlinesAreNamedByFileAndLine) {
    BookChecker checker({"XSE1.KELC", "INDEX.HTM"});
    checker.PageList("INDEX.HTM\r\n\r\nGONE.HTM\r\n", true, "pages.txt");
    ASSERT_EQ(checker.Problems().size(), 1u);
    EXPECT_EQ(checker.Problems()[0].where, "pages.txt:3");
    EXPECT_EQ(checker.Problems()[0].what, "GONE.HTM is no entry of the book");

    const ContentsSource outline = ReadContentsOutline("Home\tindex.htm\n\tPart\tpart.htm\n");
    ASSERT_EQ(outline.problems.size(), 1u);
    EXPECT_EQ(outline.problems[0].line, 2u);
    EXPECT_NE(outline.problems[0].what.find("a TAB in the indentation"), std::string::npos);
}

TEST(AuthorMessages, LongTextsAreCutToAReadableLength) {
    EXPECT_EQ(CutForReading("short"), "short");
    // The first 1000 bytes are kept, and the note gives the full length of 5000, not the number of
    // bytes cut.
    EXPECT_EQ(CutForReading(std::string(5000, 'v')), std::string(1000, 'v') + "... (5000 bytes)");
}

} // namespace
