/*
 * Checks how the pages of a book are written out to a folder, and what happens to entries that
 * must not or cannot be written. A test first sets the archive image, through LoadBookOf or
 * directly, and then calls UnpackPages, which reads that shared image, writes what it can, reports
 * each refused entry through a callback and returns how many there were. One bad entry does not
 * stop the others, but a folder that already holds something is refused by an exception unless
 * forced. The image outlives a call, so the fixture clears it after each test.
 */
#include "tools/pack/Unpack.h"
#include "archive/BookImage.h"
#include "format/Marker.h"
#include "sys/Files.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/pack/EntryWriter.h"
#include "tools/pack/NameRules.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A book image whose entries are written as given, unsafe names included.
void LoadBookOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    // The start marker stands once inside the stub as well, before any entry, so the reading code
    // has to tell that one from the marker that opens an entry.
    std::string image = "stub " + format::StartMarker() + " code";
    for (const auto& [name, content] : entries)
        image += EncodeEntry(name, content);
    SetArchiveImage(image);
}

// An entry whose compressed bytes are not a zlib stream.
std::string DamagedEntry(const std::string& name) {
    // Has the frame of an entry, with the name before and after the content, so that it is found
    // by name and fails only when its content is inflated.
    return format::StartMarker() + name + format::kNameTerminator + "not zlib at all" + format::kEndMarker + name;
}

class UnpackTest : public ::testing::Test {
  protected:
    // Runs even when an ASSERT has ended the test early, so no image is carried over into the next
    // one.
    void TearDown() override { ClearArchiveImage(); }
    std::vector<std::string> problems;
    // The callback keeps a pointer to the fixture and appends to problems. GoogleTest makes a new
    // fixture for each test, so the list starts empty.
    UnpackProblem Collect() {
        return [this](const std::string& message) { problems.push_back(message); };
    }
};

TEST_F(UnpackTest, WritesEveryPageAndNamesEveryEntryItPassesOver) {
    TempDir dir;
    LoadBookOf({{"INDEX.HTM", "home"},
                {"../OUT.HTM", "escape"},
                {"/ABS.HTM", "absolute"},
                {"A//B.HTM", "empty level"},
                {"GUIDE/EMPTY.TXT", ""},
                {"XSE1.KELC", "[cSettings]"}});
    const std::string target = dir.File("out");
    // Of six entries, two are written and three are refused for their names. XSE1.KELC, which
    // holds settings, is neither written nor counted, and no message names it. An empty page still
    // gives a file.
    EXPECT_EQ(UnpackPages(target, false, Collect()), 3u);
    EXPECT_EQ(ReadFileBytes(target + "/INDEX.HTM"), "home");
    EXPECT_TRUE(fs::exists(target + "/GUIDE/EMPTY.TXT"));
    // From the folder out, ../OUT.HTM would land in the temporary folder beside it, so that is
    // where to look.
    EXPECT_FALSE(fs::exists(dir.File("OUT.HTM")));
    EXPECT_FALSE(fs::exists(target + "/XSE1.KELC"));
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "entry ../OUT.HTM not written: its name would leave the folder");
    EXPECT_NE(problems[1].find("entry /ABS.HTM not written"), std::string::npos);
    EXPECT_NE(problems[2].find("entry A//B.HTM not written"), std::string::npos);
}

TEST_F(UnpackTest, RefusesAFolderThatHoldsAnythingUnlessForced) {
    TempDir dir;
    LoadBookOf({{"INDEX.HTM", "new"}});
    WriteFileBytes(dir.File("INDEX.HTM"), "old");
    try {
        UnpackPages(dir.Path().string(), false, Collect());
        FAIL() << "a full folder was written into";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("is not empty; --force"), std::string::npos);
    }
    // The refusal comes before anything is written: the old page is still whole. With force the
    // same call replaces it and reports no problem.
    EXPECT_EQ(ReadFileBytes(dir.File("INDEX.HTM")), "old");
    EXPECT_EQ(UnpackPages(dir.Path().string(), true, Collect()), 0u);
    EXPECT_EQ(ReadFileBytes(dir.File("INDEX.HTM")), "new");
}

TEST_F(UnpackTest, NeverFollowsASymbolicLinkInsideTheFolder) {
    TempDir dir;
    const fs::path target = dir.Path() / "target", outside = dir.Path() / "outside";
    fs::create_directories(target);
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, target / "LINK");
    // The file this link points to does not exist. Opening the link for writing would create it,
    // so the one check that outside is empty covers both links.
    fs::create_symlink(outside / "FILE.HTM", target / "FILE.HTM");
    LoadBookOf({{"LINK/X.HTM", "through a folder link"}, {"FILE.HTM", "through a file link"}});
    // Force is needed because the links already fill the folder; it permits replacing files but
    // not going through links.
    EXPECT_EQ(UnpackPages(target.string(), true, Collect()), 2u);
    EXPECT_TRUE(fs::is_empty(outside));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("entry LINK/X.HTM not written: folder level \"LINK\""),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("entry FILE.HTM not written"), std::string::npos) << problems[1];
}

TEST_F(UnpackTest, NamesADamagedEntryAndWritesTheOthers) {
    TempDir dir;
    // Built by hand because LoadBookOf encodes every content properly. The damaged entry stands
    // between two good ones, so C.HTM shows that unpacking goes on after a failure.
    SetArchiveImage("stub " + format::StartMarker() + " code" + EncodeEntry("A.HTM", "a") +
                    DamagedEntry("B.HTM") + EncodeEntry("C.HTM", "c"));
    EXPECT_EQ(UnpackPages(dir.File("out"), false, Collect()), 1u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("entry B.HTM not written: does not inflate"), std::string::npos)
        << problems[0];
    EXPECT_EQ(ReadFileBytes(dir.File("out/A.HTM")), "a");
    EXPECT_EQ(ReadFileBytes(dir.File("out/C.HTM")), "c");
}

TEST_F(UnpackTest, NeverWritesOverTheBookItReads) {
    TempDir dir;
    // The book holds an entry of its own file's name and is unpacked into its
    // own folder: that entry is passed over, the book keeps every byte.
    const std::string book = dir.File("BOOK.EXE");
    const std::string bytes = "stub " + format::StartMarker() + " code" + EncodeEntry("BOOK.EXE", "x") +
                              EncodeEntry("A.HTM", "a");
    WriteFileBytes(book, bytes);
    // The image is mapped from the very file that lies in the target folder, so writing the entry
    // BOOK.EXE would change the bytes being unpacked. The last argument of UnpackPages tells it
    // which file that is.
    SetArchiveImage(sys::MapFileImage(book));
    EXPECT_EQ(UnpackPages(dir.Path().string(), true, Collect(), book), 1u);
    ClearArchiveImage();
    EXPECT_EQ(ReadFileBytes(book), bytes);
    EXPECT_EQ(ReadFileBytes(dir.File("A.HTM")), "a");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "entry BOOK.EXE not written: the file there is the book being read, "
                           "which is never written over");
}

TEST_F(UnpackTest, AFailedWriteLeavesNothingOfItsFile) {
    TempDir dir;
    // Files may grow to 64 KiB only, as if the disk filled up: the large page
    // fails part way and is removed, the small ones are written.
    LoadBookOf({{"A.HTM", "a"}, {"BIG.HTM", std::string(200000, 'b')}, {"C.HTM", "c"}});
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise it again
    // without privileges. 65536 bytes hold the small pages but not the 200000 of BIG.HTM.
    small.rlim_cur = 64 * 1024;
    // A write beyond the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that UnpackPages can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked later because the limit holds for the whole process,
    // including a test log written to a file. It is restored before the signal's handler, so no
    // write can meet the low limit with the default action back in place.
    const std::size_t failed = UnpackPages(dir.File("out"), false, Collect());
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(failed, 1u);
    EXPECT_FALSE(fs::exists(dir.File("out/BIG.HTM")));
    EXPECT_EQ(ReadFileBytes(dir.File("out/A.HTM")), "a");
    EXPECT_EQ(ReadFileBytes(dir.File("out/C.HTM")), "c");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("entry BIG.HTM not written: cannot write the file"),
              std::string::npos)
        << problems[0];
}

TEST(NameForMessage, CutsLongNamesAndHidesControlBytes) {
    // The escape byte becomes a question mark, so a name cannot send a terminal the sequence that
    // clears its screen; the printable rest stays.
    EXPECT_EQ(NameForMessage("A\x1B[2J.HTM"), "A?[2J.HTM");
    const std::string shown = NameForMessage(std::string(100000, 'N'));
    // Of 100000 bytes the first 260 are shown, and the full length is added so that the cut is
    // plain to see.
    EXPECT_EQ(shown, std::string(260, 'N') + "... (100000 bytes)");
}

} // namespace
