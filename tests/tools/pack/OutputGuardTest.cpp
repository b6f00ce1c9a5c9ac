// A build never writes over what it reads nor over a file it did not make:
// each way an author can name an input as the output is refused with the
// file named, and the author's file keeps its bytes.
#include "tools/pack/OutputGuard.h"
#include "format/Marker.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tests/tools/pack/PackFixtures.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/BookCheck.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A project with every kind of input a build reads.
BuildOptions Project(const TempDir& dir) {
    MakeFile(dir, "reader", StubReader());
    MakeFile(dir, "site/index.htm", "<title>Home</title>");
    MakeFile(dir, "settings.ini", "[cSettings]\r\nDATA=1\r\nhome=INDEX.HTM\r\n");
    MakeFile(dir, "pages.txt", "INDEX.HTM\r\n");
    MakeFile(dir, "contents.txt", "Home = index.htm\n");
    MakeFile(dir, "splash.bmp", "BM splash");
    MakeFile(dir, "logo.bmp", "BM logo");
    MakeFile(dir, "b4.bmp", "BM button");
    BuildOptions options;
    options.readerStub = dir.File("reader");
    options.folder = dir.File("site");
    options.resources.settings = dir.File("settings.ini");
    options.resources.pageList = dir.File("pages.txt");
    options.resources.splash = dir.File("splash.bmp");
    options.resources.logo = dir.File("logo.bmp");
    // The array counts from 0 and the messages from 1, so this is the "button 4" of the refusal
    // below.
    options.resources.buttons[3] = dir.File("b4.bmp");
    options.contents = dir.File("contents.txt");
    return options;
}

// The first eight cases each name an input of the project as the output. The other three are a
// file the build does not read, a folder, and a path whose folder does not exist.
TEST(OutputGuard, ABuildNeverWritesOverAFileItReadsOrDidNotMake) {
    struct Case {
        const char* out; // relative to the project
        const char* message;
    };
    const Case cases[] = {
        {"site/index.htm", "would be written over the page index.htm of the book's folder"},
        {"settings.ini", "would be written over the settings"},
        {"contents.txt", "would be written over the contents"},
        {"pages.txt", "would be written over the page list"},
        {"reader", "would be written over the reader"},
        {"splash.bmp", "would be written over the splash picture"},
        {"logo.bmp", "would be written over the logo"},
        {"b4.bmp", "would be written over the picture of button 4"},
        {"notes.txt", "would be written over a file that is not an eBook"},
        {"site", "is a folder; name the book's file in it"},
        {"nodir/sub/book.exe", "the folder"},
    };
    for (const Case& c : cases) {
        // A new project for each case, so an output written by mistake cannot damage the inputs of
        // the next.
        TempDir dir;
        const BuildOptions options = Project(dir);
        // No option names this file, so the refusal must come from what it holds: it has no
        // entries and is not an earlier book.
        MakeFile(dir, "notes.txt", "the author's notes");
        const std::string out = dir.File(c.out);
        // Looked up before the build. The folder and the path in a missing folder have no bytes to
        // compare.
        const bool wasFile = fs::is_regular_file(out);
        const std::string before = wasFile ? ReadFileBytes(out) : std::string();
        const std::string error = BuildError(options, out);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.out << ": " << error;
        // The message must also give the full path of the output, so the author sees which file
        // was meant.
        EXPECT_NE(error.find(out), std::string::npos) << c.out << ": " << error;
        if (wasFile) {
            EXPECT_EQ(ReadFileBytes(out), before) << c.out;
        }
        // The whole project is searched, since an output such as site/index.htm would have its
        // partial file in a subfolder.
        for (const auto& file : fs::recursive_directory_iterator(dir.Path()))
            EXPECT_NE(file.path().extension(), ".partial") << "left behind: " << file.path();
    }
}

// Both of the first names for a partial file are taken, so each build has to work under a third
// and remove it when done. The book itself may be replaced, because the second build finds a file
// with entries there.
TEST(OutputGuard, AnAuthorsPartialFileIsKeptAndAnOlderBookOrEmptyFileReplaced) {
    TempDir dir;
    const BuildOptions options = Project(dir);
    MakeFile(dir, "book.exe.partial", "the author's own file");
    MakeFile(dir, "book.exe.2.partial", "another of the author's");
    for (int build = 0; build < 2; ++build) // the second replaces the first book
        EXPECT_EQ(BuildError(options, dir.File("book.exe")), "(built)");
    EXPECT_TRUE(HoldsEntries(dir.File("book.exe")));
    EXPECT_EQ(ReadFileBytes(dir.File("book.exe.partial")), "the author's own file");
    EXPECT_EQ(ReadFileBytes(dir.File("book.exe.2.partial")), "another of the author's");
    EXPECT_FALSE(fs::exists(dir.File("book.exe.3.partial")));
    // An empty file, as mktemp makes, holds nothing to lose.
    MakeFile(dir, "empty", "");
    // An empty file holds no entries and would be refused like notes.txt above if it were not let
    // through for being empty.
    EXPECT_EQ(BuildError(options, dir.File("empty")), "(built)");
    EXPECT_TRUE(HoldsEntries(dir.File("empty")));
}

// The first name, out.partial, is taken, and numbering goes on with 2 rather than 1.
TEST(OutputGuard, AFreshFileIsNeverOneThatWasThere) {
    TempDir dir;
    MakeFile(dir, "out.partial", "kept");
    const FreshFile fresh = CreateFileBeside(dir.File("out"), "the book");
    // Asserted, because fclose must not be given a null pointer.
    ASSERT_NE(fresh.file, nullptr);
    // The file comes back open and the caller has to close it. Windows would not normally let an
    // open file be deleted with its folder.
    std::fclose(fresh.file);
    EXPECT_EQ(fresh.path, dir.File("out") + ".2.partial");
    EXPECT_EQ(ReadFileBytes(dir.File("out.partial")), "kept");
}

// One marker belongs to the reader itself, so a program counts as a book from the second marker
// on. The long row puts 100000 bytes between the two, so looking at the start of the file is not
// enough.
TEST(OutputGuard, ABookHoldsTheStartMarkerMoreThanOnce) {
    TempDir dir;
    const std::string marker = format::StartMarker();
    const std::pair<std::string, bool> cases[] = {
        {"no marker", false},
        {"reader " + marker + " alone", false},
        {"reader " + marker + std::string(100000, 'x') + marker + "PAGE", true},
        // The second marker across the reads' boundary.
        {std::string(65534, 'r') + marker + marker, true},
    };
    for (const auto& [bytes, book] : cases) {
        WriteFileBytes(dir.File("file"), bytes);
        // The text shown on failure is cut to 40 bytes, as some cases are very long.
        EXPECT_EQ(HoldsEntries(dir.File("file")), book) << bytes.substr(0, 40);
    }
}

} // namespace
