/*
 * Checks the way from a folder of pages to a finished book. CollectPages lists and names the
 * files, ResourceEntries makes the fixed entries, and AssembleBook joins given entries to a reader
 * stub; BuildBook and WriteBook do the whole job from a BuildOptions, in memory and on disk. Tests
 * write small files into a TempDir, run one of these steps and compare names, bytes or the message
 * ErrorOf returns. Reading entries back goes through the image loaded with SetArchiveImage, which
 * is shared between tests and must be loaded before ReadEntry is called.
 */
#include "tools/pack/BookBuilder.h"
#include "archive/BookImage.h"
#include "archive/EntryNames.h"
#include "book/RenamedPages.h"
#include "format/BookFormat.h"
#include "format/Marker.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tests/tools/pack/PackFixtures.h"
#include "tools/pack/BookCheck.h"
#include "tools/pack/PageTitle.h"

#include <filesystem>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

// The smallest bytes IsWindowsProgram takes for a Windows program.
std::string WindowsStub() {
    std::string bytes(0x80, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // A value other than zero at offset 2, so that the no-relocate test can see it cleared.
    bytes[2] = 'P';
    // In a Windows program the four bytes at 0x3C hold the offset of the PE header, lowest byte
    // first. 0x40 here matches the signature written at 0x40 below.
    bytes[0x3C] = 0x40;
    // The explicit length keeps the two zero bytes, at which a plain literal would end.
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    // AssembleBook takes a stub only if it holds the start marker exactly once.
    return bytes + format::StartMarker();
}

class BookBuilderTest : public ::testing::Test {
  protected:
    // Drops the shared image after every test of the fixture, also after one that a failed ASSERT
    // ended early, so that no test reads entries of an earlier book.
    void TearDown() override { ClearArchiveImage(); }
};

TEST_F(BookBuilderTest, CollectsEveryFileUnderItsCapitalisedPathInNameOrder) {
    TempDir dir;
    MakeFile(dir, "index.htm", "home");
    MakeFile(dir, "Guide/making.htm", "making");
    MakeFile(dir, "Guide/pics/deep/one.png", "png");
    MakeFile(dir, "STYLE.CSS", "css");
    // An empty folder must leave no entry behind.
    fs::create_directories(dir.Path() / "empty");
    std::vector<std::string> names, paths;
    for (const PageFile& page : CollectPages(dir.Path())) {
        names.push_back(page.name);
        paths.push_back(page.relativePath);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"GUIDE/MAKING.HTM", "GUIDE/PICS/DEEP/ONE.PNG",
                                               "INDEX.HTM", "STYLE.CSS"}));
    // The relative path keeps the letter case on disk, which messages and the rewriting of links
    // depend on.
    EXPECT_EQ(paths, (std::vector<std::string>{"Guide/making.htm", "Guide/pics/deep/one.png",
                                               "index.htm", "STYLE.CSS"}));
}

TEST_F(BookBuilderTest, RefusesAFolderWithAnUnsafeNameAndNamesTheFile) {
    // Three rules are covered: no marker text inside a name, no .KELC ending, which the book's own
    // fixed entries use, and no name that would form the start marker.
    const std::pair<std::string, std::string> cases[] = {
        {"pages/a" + format::StartMarker() + ".htm",
         "pages/a" + format::StartMarker() + ".htm: the name holds a marker text"},
        {"pages/own.kelc", "pages/own.kelc: the name ends in .KELC"},
        {"1!#.htm", "1!#.htm: the name would form the start marker"},
        {"1!", "1!: the name would form the start marker"},
    };
    // Each case gets a fresh folder, so that the error can only come from its own file and not
    // from one left by the case before.
    for (const auto& [file, message] : cases) {
        TempDir dir;
        MakeFile(dir, "index.htm", "home");
        MakeFile(dir, file, "x");
        EXPECT_NE(ErrorOf([&] { CollectPages(dir.Path()); }).find(message), std::string::npos)
            << file;
    }
}

#ifndef _WIN32 // Windows' file names ignore letter case: the two files are one.
TEST_F(BookBuilderTest, PacksFilesWhoseNamesAreEqualInCapitalsUnderFreshNames) {
    // As makeinfo writes a manual: the Top node and the index node.
    TempDir dir;
    MakeFile(dir, "index.html", "<a href=\"Index.html#Index_cp_letter-A\">[Index]</a>");
    MakeFile(dir, "Index.html", "<a href=\"index.html\">[Top]</a><a href=INDEX.HTML>same</a>");
    // Occupies the first fresh name, so the second INDEX.HTML has to move on to INDEX_3.HTML.
    MakeFile(dir, "INDEX_2.HTML", "taken");
    MakeFile(dir, "sub/a.htm", "<img srcset=\"../Index.html 2x\"><a href=\"../index.html\">");
    MakeFile(dir, "sub/s.css", "p { background: url('../Index.html') }");
    MakeFile(dir, "Sub/A.htm", "other a");
    std::vector<std::string> notes;
    WalkRules rules;
    rules.note = [&](const std::string& n) { notes.push_back(n); };
    // The empty second argument is the list of exclusion patterns.
    const std::vector<PageFile> pages = CollectPages(dir.Path(), {}, rules);
    std::vector<std::string> names;
    for (const PageFile& page : pages)
        names.push_back(page.name + " " + page.relativePath);
    // index.html and sub/a.htm keep the plain capitalised names; Index.html and Sub/A.htm get a
    // number before the extension. The result is sorted by the new names, which puts INDEX_3.HTML
    // after INDEX_2.HTML.
    EXPECT_EQ(names, (std::vector<std::string>{"INDEX.HTML index.html", "INDEX_2.HTML INDEX_2.HTML",
                                               "INDEX_3.HTML Index.html", "SUB/A.HTM sub/a.htm",
                                               "SUB/A_2.HTM Sub/A.htm", "SUB/S.CSS sub/s.css"}));
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "renamed Index.html to INDEX_3.HTML: in capitals its name is that of "
                         "index.html; links to it in its exact letter case are rewritten",
                         "renamed Sub/A.htm to SUB/A_2.HTM: in capitals its name is that of "
                         "sub/a.htm; links to it in its exact letter case are rewritten"}));
    const Renames renames = RenamesOf(pages);
    const std::pair<std::size_t, const char*> packed[] = {
        {0, "<a href=\"INDEX_3.HTML#Index_cp_letter-A\">[Index]</a>"},
        {2, "<a href=\"index.html\">[Top]</a><a href=INDEX.HTML>same</a>"},
        {3, "<img srcset=\"../INDEX_3.HTML 2x\"><a href=\"../index.html\">"},
        {5, "p { background: url('../INDEX_3.HTML') }"},
    };
    for (const auto& [index, content] : packed)
        EXPECT_EQ(PackedContent(pages[index], renames, ReadFileBytes(pages[index].path.string())),
                  content);
}

TEST_F(BookBuilderTest, FollowsLinksInsideTheFolderOnlyAndSkipsSpecialFiles) {
    TempDir dir;
    MakeFile(dir, "outside/secret.txt", "secret");
    MakeFile(dir, "book/index.htm", "home");
    MakeFile(dir, "book/real/page.htm", "page");
    // The target of a relative link is resolved from the folder that holds the link, so both links
    // stay inside the book.
    fs::create_symlink("index.htm", dir.Path() / "book/start.htm");
    fs::create_directory_symlink("real", dir.Path() / "book/alias");
    // Opening a FIFO for reading waits for a writer, so a walk that tried to read it could hang.
    // It has to be skipped with a note.
    ASSERT_EQ(::mkfifo((dir.Path() / "book/pipe").c_str(), 0600), 0);
    std::vector<std::string> notes;
    WalkRules rules;
    rules.note = [&](const std::string& n) { notes.push_back(n); };
    std::vector<std::string> names;
    for (const PageFile& page : CollectPages(dir.Path() / "book", {}, rules))
        names.push_back(page.name);
    // A link inside the folder is packed as an entry of its own: the one page appears under ALIAS
    // and again under REAL.
    EXPECT_EQ(names, (std::vector<std::string>{"ALIAS/PAGE.HTM", "INDEX.HTM", "REAL/PAGE.HTM",
                                               "START.HTM"}));
    EXPECT_EQ(notes, (std::vector<std::string>{"skipped pipe: a FIFO, not a file"}));

    struct Case {
        const char* what;
        std::function<void()> make;
        const char* error; // empty: packed with --follow-outside-links
    } cases[] = {
        {"a file link outside",
         [&] { fs::create_symlink(dir.Path() / "outside/secret.txt", dir.Path() / "book/s.txt"); },
         "cannot pack s.txt: it is a link to "},
        {"a folder link outside",
         [&] { fs::create_directory_symlink(dir.Path() / "outside", dir.Path() / "book/o"); },
         "cannot pack o: it is a link to "},
    };
    for (const Case& c : cases) {
        // Clears the link of the case before. fs::remove takes away the link and not its target,
        // and returns false without an error if there is nothing to remove.
        fs::remove(dir.Path() / "book/s.txt");
        fs::remove(dir.Path() / "book/o");
        c.make();
        const std::string error = ErrorOf([&] { CollectPages(dir.Path() / "book"); });
        // rfind with position 0 tests whether the message starts with the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find("outside the book's folder"), std::string::npos) << error;
        WalkRules outside;
        // The same folder is collected again with the rule relaxed. Both the file link and the
        // folder link must then bring in the file whose content is "secret".
        outside.followOutsideLinks = true;
        bool secret = false;
        for (const PageFile& page : CollectPages(dir.Path() / "book", {}, outside))
            secret = secret || ReadFileBytes(page.path.string()) == "secret";
        EXPECT_TRUE(secret) << c.what;
    }
    fs::remove(dir.Path() / "book/s.txt");
    fs::remove(dir.Path() / "book/o");
    // A folder link back into its own path would never end.
    fs::create_directory_symlink("..", dir.Path() / "book/real/up");
    // real/up leads to the book's folder itself. The walk reaches it first through the link alias,
    // which sorts before real, so the message names alias/up.
    EXPECT_NE(ErrorOf([&] {
                  CollectPages(dir.Path() / "book");
              }).find("cannot pack alias/up: it is a link back to "),
              std::string::npos);
    // Removed again, as this loop would otherwise be a second reason for the next call to fail.
    fs::remove(dir.Path() / "book/real/up");
    // A link that leads nowhere is named.
    fs::create_symlink("gone.htm", dir.Path() / "book/dead.htm");
    // The message quotes the target as the link spells it.
    EXPECT_NE(ErrorOf([&] {
                  CollectPages(dir.Path() / "book");
              }).find("cannot pack dead.htm: it is a link to gone.htm, which is not there"),
              std::string::npos);
}

TEST_F(BookBuilderTest, NeverPacksTheBookItWritesIntoTheFolder) {
    TempDir dir;
    MakeFile(dir, "reader", StubReader());
    MakeFile(dir, "book/index.htm", "home");
    BuildOptions options;
    options.readerStub = dir.File("reader");
    options.folder = dir.File("book");
    for (int build = 0; build < 2; ++build) // the second build finds the first book there
        WriteBook(options, dir.File("book/out.book"), {});
    SetArchiveImage(ReadFileBytes(dir.File("book/out.book")));
    // The output file must not appear as OUT.BOOK. XSE1.KELC is there although no settings were
    // given, because default ones are written.
    EXPECT_EQ(ScanEntryNames(ArchiveImage()), (std::vector<std::string>{"XSE1.KELC", "INDEX.HTM"}));
}
#endif

TEST_F(BookBuilderTest, ResourceEntriesComeFromTheGivenFilesUnderTheirFixedNames) {
    TempDir dir;
    MakeFile(dir, "s.ini", "[cSettings]");
    MakeFile(dir, "list.txt", "INDEX.HTM");
    MakeFile(dir, "b3.bmp", "BM3");
    BookResources resources;
    resources.settings = dir.File("s.ini");
    resources.pageList = dir.File("list.txt");
    // Given as the text itself and not as a path to a file.
    resources.splashSeconds = "12";
    resources.buttons[2] = dir.File("b3.bmp");
    std::vector<std::pair<std::string, std::string>> got;
    for (const BookEntry& entry : ResourceEntries(resources))
        got.emplace_back(entry.name, entry.content);
    // The comparison is exact, so resources left unset must produce no entry. The button at index
    // 2 becomes B3.KELC.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"XSE1.KELC", "[cSettings]"},
                                                                     {"XSE2.KELC", "INDEX.HTM"},
                                                                     {"XSEI.KELC", "12"},
                                                                     {"B3.KELC", "BM3"}}));

    resources.splashSeconds = "3s";
    EXPECT_NE(ErrorOf([&] { ResourceEntries(resources); }).find("decimal digits"),
              std::string::npos);
    // An empty value counts as not given. Without this the bad seconds would still be there and
    // could hide the error about the logo.
    resources.splashSeconds.clear();
    resources.logo = dir.File("missing.bmp");
    EXPECT_NE(ErrorOf([&] { ResourceEntries(resources); }).find("logo picture"), std::string::npos);
}

TEST_F(BookBuilderTest, RefusesSettingsWhoseColoursTheReaderWouldReject) {
    TempDir dir;
    // The accepted cases show that colour names and keys ignore letter case, that hex numbers may
    // start with $ or 0x, and that an empty value is allowed. In the last case "red" would be
    // refused, but the second [cTool] section replaces the first.
    struct Case {
        const char* settings;
        const char* error; // empty: accepted
    } cases[] = {
        {"[cTool]\r\nbgColor=clSkyBlue\r\ntxColor=$00FF00", ""},
        {"[cTool]\r\nbgcolor=clyellow\r\nTXCOLOR=0x10", ""},
        {"[cTool]\r\nbgColor=\r\n", ""},
        {"[cTool]\r\nbgColor=#FF0000", "[cTool] bgColor=#FF0000"},
        {"[cTool]\r\ntxColor=light blue", "[cTool] txColor=light blue"},
        {"[cTool]\r\ntxColor=red\r\n[cTool]\r\ntxColor=clRed", ""}, // the last section counts
    };
    for (const Case& c : cases) {
        MakeFile(dir, "s.ini", c.settings);
        BookResources resources;
        resources.settings = dir.File("s.ini");
        const std::string error = ErrorOf([&] { ResourceEntries(resources); });
        if (*c.error == '\0') {
            // ErrorOf returns this text when the call throws nothing.
            EXPECT_EQ(error, "(no error)") << c.settings;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            // The message must also name the author's settings file, not only the bad line.
            EXPECT_NE(error.find(resources.settings), std::string::npos) << error;
        }
    }
}

TEST_F(BookBuilderTest, AssembledBookReadsBackThroughTheReadersLookup) {
    const std::vector<BookEntry> entries = {
        {"XSE1.KELC", "[cSettings]\r\nDATA=1"}, {"INDEX.HTM", "<p>home"}, {"A/B.PNG", "png"}};
    std::vector<std::size_t> progress;
    const std::string book =
        AssembleBook(StubReader(), entries, false, [&](std::size_t done, std::size_t total) {
            // The total is the number of entries and stays the same from call to call, while
            // `done` counts up from 1 as each entry is finished.
            EXPECT_EQ(total, 3u);
            progress.push_back(done);
        });
    // The book must start with the stub's bytes unchanged.
    EXPECT_EQ(book.compare(0, StubReader().size(), StubReader()), 0);
    EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3}));
    // ScanEntryNames is handed the bytes, but ReadEntry takes none and reads the loaded image.
    SetArchiveImage(book);
    EXPECT_EQ(ScanEntryNames(book),
              (std::vector<std::string>{"XSE1.KELC", "INDEX.HTM", "A/B.PNG"}));
    for (const BookEntry& entry : entries)
        EXPECT_EQ(ReadEntry(entry.name), entry.content) << entry.name;
}

TEST_F(BookBuilderTest, RefusesStubsThatDoNotHoldTheMarkerOnce) {
    // One stub holds no marker and the other holds two.
    for (const std::string& stub : {std::string("no marker"), StubReader() + format::StartMarker()})
        EXPECT_NE(ErrorOf([&] { AssembleBook(stub, {}, false); }).find("exactly once"),
                  std::string::npos);
    // Program bytes that end in a piece of the marker would make a second one.
    EXPECT_NE(ErrorOf([&] {
                  AssembleBook(StubReader() + "#1!", {{"A.HTM", "a"}}, false);
              }).find("last bytes"),
              std::string::npos);
}

TEST_F(BookBuilderTest, RefusesAnUnsafeEntryName) {
    // AssembleBook checks names itself, so entries that did not come through CollectPages are held
    // to the rules too. The message repeats the refused name.
    EXPECT_NE(ErrorOf([&] {
                  AssembleBook(StubReader(), {{"../A.HTM", "a"}}, false);
              }).find("../A.HTM"),
              std::string::npos);
}

TEST_F(BookBuilderTest, NoRelocateClearsOffsetTwoOfWindowsStubsOnly) {
    // The last argument is the no-relocate switch. With it the 'P' at offset 2 becomes zero;
    // without it the stub's byte is kept.
    const std::string book = AssembleBook(WindowsStub(), {{"A.HTM", "a"}}, true);
    EXPECT_EQ(book[2], '\0');
    EXPECT_EQ(AssembleBook(WindowsStub(), {}, false)[2], 'P');
    // StubReader is no Windows program, so the switch is refused with an error instead of being
    // ignored.
    EXPECT_NE(ErrorOf([&] { AssembleBook(StubReader(), {}, true); }).find("Windows reader stub"),
              std::string::npos);
}

#ifndef _WIN32 // Windows' file names ignore letter case: the two files are one.
// gi-docgen writes a function and a constant whose names differ only in
// letter case; the search's script builds links to both from their names.
TEST_F(BookBuilderTest, ARequestForARenamedPagesNameAsOnDiskServesThatPage) {
    TempDir dir;
    MakeFile(dir, "reader", StubReader());
    MakeFile(dir, "book/func.CHECK_VERSION.html", "the macro");
    MakeFile(dir, "book/func.check_version.html", "the function");
    MakeFile(dir, "book/index.html", "home");
    BuildOptions options;
    options.readerStub = dir.File("reader");
    options.folder = dir.File("book");
    SetArchiveImage(BuildBook(options));
    // One line for each renamed page: its path on disk, a TAB, its name in the book. The
    // lower-case file kept the plain capitalised name and needs no line.
    EXPECT_EQ(ReadEntry(format::kRenamedPagesEntry),
              "func.CHECK_VERSION.html\tFUNC.CHECK_VERSION_2.HTML\n");
    // An exact match with a renamed page's path on disk wins. Other requests are matched to entry
    // names without regard to letter case, so Func.Check_Version.html reaches the page that kept
    // the plain name.
    const std::pair<const char*, const char*> served[] = {
        {"func.CHECK_VERSION.html", "the macro"},
        {"func.check_version.html", "the function"},
        {"FUNC.CHECK_VERSION_2.HTML", "the macro"},
        {"Func.Check_Version.html", "the function"}, // no exact name: letter case ignored
        {"index.html", "home"},
    };
    // value_or turns a request that finds no entry into an empty name, so the test fails on the
    // comparison instead of using an empty optional.
    for (const auto& [request, content] : served)
        EXPECT_EQ(ReadEntry(book::ServedBookEntry(request).value_or("")), content) << request;

    // A book without a rename holds no map and serves names as before.
    fs::remove(dir.Path() / "book/func.CHECK_VERSION.html");
    // With the macro's file gone there is no clash. The same request now falls back to the
    // comparison without letter case and gets the function's page.
    SetArchiveImage(BuildBook(options));
    EXPECT_FALSE(EntryExists(format::kRenamedPagesEntry));
    EXPECT_EQ(ReadEntry(book::ServedBookEntry("func.CHECK_VERSION.html").value_or("")),
              "the function");
}
#endif

TEST_F(BookBuilderTest, BuildsABookFromFiles) {
    TempDir dir;
    MakeFile(dir, "reader", StubReader());
    MakeFile(dir, "book/index.htm", "<p>home");
    MakeFile(dir, "book/pics/a.png", "png");
    MakeFile(dir, "settings.ini", "[cSettings]");
    BuildOptions options;
    options.readerStub = dir.File("reader");
    options.folder = dir.File("book");
    options.resources.settings = dir.File("settings.ini");
    const std::string book = BuildBook(options);
    // The settings entry comes first, followed by the pages in name order.
    EXPECT_EQ(ScanEntryNames(book),
              (std::vector<std::string>{"XSE1.KELC", "INDEX.HTM", "PICS/A.PNG"}));

    options.readerStub = dir.File("no-reader");
    EXPECT_NE(ErrorOf([&] { BuildBook(options); }).find("reader stub"), std::string::npos);
    // The good stub is put back so that the next error can only be about the folder.
    options.readerStub = dir.File("reader");
    options.folder = dir.File("no-book");
    EXPECT_NE(ErrorOf([&] { BuildBook(options); }).find("there is no such folder"),
              std::string::npos);
}

// Every entry of a built book is a plain zlib stream: zlib's own uncompress
// gives back the file, whatever encoder the builder used.
TEST_F(BookBuilderTest, EveryEntryInflatesWithPlainZlibToItsFile) {
    TempDir dir;
    MakeFile(dir, "reader", StubReader());
    std::string noise;
    // A fixed seed gives the same noise on every run. The unsigned arithmetic wraps around by
    // definition, and the top byte of each state is used. Such bytes hardly compress, which tests
    // the encoder on input it cannot shrink.
    std::uint32_t state = 7;
    for (int i = 0; i < 70000; ++i) {
        state = state * 1103515245u + 12345u;
        noise += static_cast<char>(state >> 24);
    }
    // Pages below and above 128 KiB, which get different encoder settings.
    std::string longPage = "<html><body>", bigPage = "<html><body>";
    // About 30 bytes a line, so some 90,000 bytes in all, below the 131,072 of 128 KiB.
    for (int i = 0; i < 3000; ++i)
        longPage += "<p>line " + std::to_string(i % 97) + " of a long page</p>\n";
    // About 38 bytes a line, so some 340,000 bytes in all, well above 128 KiB.
    for (int i = 0; i < 9000; ++i)
        bigPage += "<li><a href=\"p" + std::to_string(i % 1013) + ".htm\">entry</a></li>\n";
    // The empty file and the one whose content holds the start marker twice are the edge cases
    // here: a marker in a page's text must not upset where its entry begins or ends.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"INDEX.HTM", "<p>home"},
        {"LONG.HTM", longPage},
        {"BIG.HTM", bigPage},
        {"NOISE.BIN", noise},
        {"EMPTY.TXT", ""},
        {"MARKER.TXT", "a" + format::StartMarker() + "b" + format::StartMarker()},
    };
    for (const auto& [name, bytes] : files)
        MakeFile(dir, "book/" + name, bytes);
    BuildOptions options;
    options.readerStub = dir.File("reader");
    options.folder = dir.File("book");
    const std::string book = BuildBook(options);
    for (const auto& [name, bytes] : files) {
        // An entry's compressed bytes begin right after the start marker, the name and the
        // terminator.
        const std::string key = format::StartMarker() + name + format::kNameTerminator;
        const std::size_t start = book.find(key) + key.size();
        // The end marker is followed by the entry's name, and the search starts behind the key, so
        // the range found belongs to this entry.
        const std::size_t end = book.find(format::kEndMarker + name, start);
        ASSERT_NE(end, std::string::npos) << name;
        // One byte more than the file needs: the buffer is never empty, even for EMPTY.TXT, and
        // output that is a byte too long shows up as a wrong size.
        std::string inflated(bytes.size() + 1, '\0');
        // uncompress reads the buffer's capacity from `size` and stores the length it produced
        // there, which the resize below relies on.
        uLongf size = static_cast<uLongf>(inflated.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                             reinterpret_cast<const Bytef*>(book.data() + start),
                             static_cast<uLong>(end - start)),
                  Z_OK)
            << name;
        inflated.resize(size);
        EXPECT_EQ(inflated, bytes) << name;
    }
}

} // namespace

namespace {

TEST(MatchesPattern, TakesStarAndQuestionMark) {
    // A pattern has to cover the whole text. The star takes any run, including an empty one and
    // one that crosses "/"; the question mark takes exactly one character. In "aXbYbZc" the second
    // star has to stretch over "YbZ" to reach the final c.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"_sources", "_sources", true},
        {"_sources", "_sources/a.txt", false},
        {"*.map", "js/app.js.map", true},
        {"*.map", "app.js", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*", "", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"docs/old", "docs/old", true},
    };
    for (const auto& [pattern, text, matches] : cases)
        EXPECT_EQ(MatchesPattern(pattern, text), matches) << pattern << " " << text;
}

TEST_F(BookBuilderTest, ExcludedFilesAndFoldersAreLeftOut) {
    TempDir dir;
    MakeFile(dir, "index.html", "home");
    MakeFile(dir, "_sources/index.rst.txt", "source");
    MakeFile(dir, "deep/_sources/x.txt", "source");
    MakeFile(dir, "js/app.js.map", "map");
    MakeFile(dir, "js/app.js", "js");
    MakeFile(dir, "bad/1!", "a name the rules refuse, never looked at");
    std::vector<std::string> names;
    // A pattern without a slash applies at every depth: "_sources" removes the folder at the top
    // and the one under deep. An excluded folder is not entered, so the file named "1!" inside bad
    // raises no error although that name is otherwise refused.
    for (const PageFile& page : CollectPages(dir.Path(), {"_sources", "*.map", "bad"}))
        names.push_back(page.name);
    EXPECT_EQ(names, (std::vector<std::string>{"INDEX.HTML", "JS/APP.JS"}));
}

TEST_F(BookBuilderTest, WriteBookStreamsTheSameBytesAsAssembleBook) {
    TempDir dir;
    MakeFile(dir, "reader", StubReader());
    // The link to gone.htm has no page behind it. That is returned as a problem and does not stop
    // the book from being written.
    MakeFile(dir, "book/index.htm", "<a href=\"pics/a.png\">a</a><a href=\"gone.htm\">x</a>");
    MakeFile(dir, "book/pics/a.png", std::string(100000, 'p'));
    MakeFile(dir, "settings.ini", "[cSettings]\r\nDATA=1\r\nhome=INDEX.HTM");
    BuildOptions options;
    options.readerStub = dir.File("reader");
    options.folder = dir.File("book");
    options.resources.settings = dir.File("settings.ini");
    std::vector<std::string> notes;
    const std::vector<CheckProblem> problems =
        WriteBook(options, dir.File("out"), [&](const std::string& n) { notes.push_back(n); });
    // The file written to disk must equal byte for byte what BuildBook makes in memory from the
    // same options.
    EXPECT_EQ(ReadFileBytes(dir.File("out")), BuildBook(options));
    // Settings were given, so there is no note about default ones.
    EXPECT_TRUE(notes.empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].where + ": " + problems[0].what,
              "INDEX.HTM: link gone.htm: no entry GONE.HTM");
    // No partial file may be left beside the finished book.
    EXPECT_FALSE(fs::exists(dir.File("out.partial")));
}

TEST_F(BookBuilderTest, WithoutSettingsABookGetsSoundOnesAndSaysSo) {
    TempDir dir;
    MakeFile(dir, "reader", StubReader());
    // The title spans lines and holds an entity, so the default settings must carry it decoded and
    // on one line, as "Home & Away".
    MakeFile(dir, "My Site/Index.Html", "<head><TITLE>\n  Home &amp;\n Away </TITLE>");
    MakeFile(dir, "My Site/b.htm", "b");
    struct Case {
        std::string title, home;
        bool folderMode;
        const char* wantTitle;
        const char* wantHome;
        char mode;
    } cases[] = {
        {"", "", false, "title=Home & Away", "home=INDEX.HTML", '0'},
        {"Own", "b.htm", true, "title=Own", "home=B.HTM", '1'},
        {"", "b.htm", false, "title=My Site", "home=B.HTM", '0'}, // a home page without a title
    };
    for (const Case& c : cases) {
        BuildOptions options;
        options.readerStub = dir.File("reader");
        // The trailing slash must not lose the folder's name, which the third case needs as its
        // title because b.htm has none.
        options.folder = dir.File("My Site") + "/";
        options.title = c.title;
        options.home = c.home;
        options.folderMode = c.folderMode;
        std::vector<std::string> notes;
        // No problems may be reported, so the default settings must pass the book's own checks,
        // with a home page that exists.
        EXPECT_TRUE(WriteBook(options, dir.File("out"), [&](const std::string& n) {
                        notes.push_back(n);
                    }).empty());
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find("no --settings: writing default settings"), std::string::npos);
        SetArchiveImage(ReadFileBytes(dir.File("out")));
        const std::string settings = ReadEntry("XSE1.KELC");
        // The line breaks on both sides require a whole line, so a longer title or home name that
        // merely contains the expected one does not pass.
        EXPECT_NE(settings.find("\r\n" + std::string(c.wantTitle) + "\r\n"), std::string::npos);
        EXPECT_NE(settings.find("\r\n" + std::string(c.wantHome) + "\r\n"), std::string::npos);
        // Folder mode is the third digit from the end of DATA: '1' when it was asked for and '0'
        // otherwise.
        EXPECT_NE(settings.find(std::string("\r\nDATA=11111111100000000") + c.mode + "00\r\n"),
                  std::string::npos)
            << settings;
        // The title is UTF-8, and marked so for the Windows readers.
        EXPECT_NE(settings.find("\r\ncharset=utf-8\r\n"), std::string::npos);
    }
}

// Runs of blanks and line breaks shrink to one space, and those at the ends are dropped. Named and
// numeric entities are decoded, so "&amp;&#32;c" gives "& c". <titles> is a different element, and
// a title that is never closed counts as none.
TEST(PageTitle, IsTheFirstTitleElementAsOneDecodedLine) {
    struct Case {
        const char* html;
        const char* title;
    } cases[] = {
        {"<title>Diffutils</title>", "Diffutils"},
        {"<TITLE lang=en>\r\n  JsonCpp:\tMain Page </title><title>2</title>", "JsonCpp: Main Page"},
        {"<title>A &lt;b&gt; &amp;&#32;c</title>", "A <b> & c"},
        {"<titles>no</titles><title>yes</title>", "yes"},
        {"<title>unterminated", ""},
        {"<h1>no title</h1>", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageTitle(c.html), c.title) << c.html;
}

TEST_F(BookBuilderTest, AFailedWriteLeavesNoBookAndSettingsOptionsNeedNoFile) {
    TempDir dir;
    // A stub whose end joins the first entry's marker is found while writing.
    MakeFile(dir, "reader", StubReader() + format::StartMarker().substr(0, 3));
    MakeFile(dir, "book/index.htm", "x");
    MakeFile(dir, "s.ini", "[cSettings]");
    BuildOptions options;
    options.readerStub = dir.File("reader");
    options.folder = dir.File("book");
    // This stub passes the opening checks, so the failure comes once writing has begun. Neither
    // the book nor the partial file may remain after it.
    EXPECT_NE(ErrorOf([&] { WriteBook(options, dir.File("out"), {}); }).find("last bytes"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir.File("out")));
    EXPECT_FALSE(fs::exists(dir.File("out.partial")));
    options.folder = dir.File("nothing");
    options.resources.settings = dir.File("s.ini");
    options.title = "T";
    // A title together with a settings file is a clash between options. It is reported ahead of
    // the folder that does not exist, so the options are checked before the folder is looked at.
    EXPECT_NE(ErrorOf([&] { WriteBook(options, dir.File("out"), {}); }).find("--settings"),
              std::string::npos);
}

} // namespace
