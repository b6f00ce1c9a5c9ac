#include "archive/Extract.h"
#include "archive/BookImage.h"
#include "archive/Inflate.h"
#include "format/Marker.h"
#include "sys/Exception.h"
#include "sys/Files.h"
#include "sys/FolderClaim.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/pack/EntryWriter.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Program bytes that hold the reader's own marker, followed by what looks like
// an entry name.
std::string Program() {
    return "MZ program " + format::StartMarker() + "OWN.HTM" + format::kNameTerminator + "code";
}

std::string Damaged(const std::string& name) {
    return format::StartMarker() + name + format::kNameTerminator + "not zlib" +
           format::kEndMarker + name;
}

// Every file below `root` as "relative/path=content", "/" between levels, sorted.
std::vector<std::string> FilesBelow(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(root))
        if (item.is_regular_file())
            files.push_back(item.path().lexically_relative(root).generic_string() + "=" +
                            ReadFileBytes(item.path().string()));
    std::sort(files.begin(), files.end());
    return files;
}

std::string Folder(const TempDir& dir) {
    return dir.Path().string() + sys::kPathSeparator;
}

class ExtractTest : public ::testing::Test {
  protected:
    void TearDown() override { ClearArchiveImage(); }
};

TEST_F(ExtractTest, WritesEveryPageEntryIntoItsFolders) {
    // Folders within folders, in either order of the entries.
    const std::string deepFirst = EncodeEntry("A/B/C.HTM", "c") + EncodeEntry("A/D.HTM", "d");
    const std::string shallowFirst = EncodeEntry("A/D.HTM", "d") + EncodeEntry("A/B/C.HTM", "c");
    for (const std::string& pages : {deepFirst, shallowFirst}) {
        TempDir dir;
        SetArchiveImage(Program() + EncodeEntry("XSE1.KELC", "settings") + pages +
                        EncodeEntry("INDEX.HTM", "home") + EncodeEntry("PICS/X.PNG", "png"));
        ExtractEntriesTo(Folder(dir));
        EXPECT_EQ(FilesBelow(dir.Path()),
                  (std::vector<std::string>{"A/B/C.HTM=c", "A/D.HTM=d", "INDEX.HTM=home",
                                            "PICS/X.PNG=png"}));
    }
}

TEST_F(ExtractTest, KeepsTheLookupsResults) {
    TempDir dir;
    SetArchiveImage(Program() +
                    // The first of two equal names gives both files their content.
                    EncodeEntry("SAME.HTM", "first") + EncodeEntry("SAME.HTM", "second") +
                    // ".KELC" compares with case: the small-letter name is a page, read
                    // through the lookup, which finds the capital entry.
                    EncodeEntry("DATA.KELC", "resource") + EncodeEntry("DATA.kelc", "page") +
                    // A stored small letter finds nothing: no file, but its folder.
                    EncodeEntry("LOW/page.htm", "never") +
                    // Content that inflates to nothing: no file, folders still made.
                    EncodeEntry("EMPTY/NOTHING.HTM", ""));
    ExtractEntriesTo(Folder(dir));
    EXPECT_EQ(FilesBelow(dir.Path()),
              (std::vector<std::string>{"DATA.kelc=resource", "SAME.HTM=first"}));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "LOW"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "EMPTY"));
}

TEST_F(ExtractTest, AnImageWithoutPagesLeavesTheFolderEmpty) {
    TempDir dir;
    SetArchiveImage(Program() + EncodeEntry("XSE1.KELC", "s") + EncodeEntry("B1.KELC", "BM"));
    ExtractEntriesTo(Folder(dir));
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST_F(ExtractTest, AMarkerInTheLastTenBytesIsNoEntry) {
    // Taken for an entry, the candidate would fail to inflate and stop everything.
    TempDir dir;
    SetArchiveImage(Program() + EncodeEntry("A.HTM", "a") + format::StartMarker() + "Z" +
                    format::kNameTerminator + "1234");
    EXPECT_NO_THROW(ExtractEntriesTo(Folder(dir)));
    EXPECT_EQ(FilesBelow(dir.Path()), (std::vector<std::string>{"A.HTM=a"}));

    SetArchiveImage(Program() + EncodeEntry("A.HTM", "a") + format::StartMarker() + "Z" +
                    format::kNameTerminator + "12345");
    EXPECT_THROW(ExtractEntriesTo(Folder(dir)), EZDecompressionError);
}

TEST_F(ExtractTest, ADamagedEntryStopsTheExtractionAndKeepsWhatWasWritten) {
    TempDir dir;
    SetArchiveImage(Program() + EncodeEntry("A.HTM", "a") + Damaged("B/BAD.HTM") +
                    EncodeEntry("C.HTM", "c"));
    try {
        ExtractEntriesTo(Folder(dir));
        FAIL() << "no error";
    } catch (const EZDecompressionError& error) {
        EXPECT_STREQ(error.what(), "data error");
    }
    EXPECT_EQ(FilesBelow(dir.Path()), (std::vector<std::string>{"A.HTM=a"}));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "B"));
}

TEST_F(ExtractTest, AnEntryWithAnEmptyNameStopsAtWritingTheFolderItself) {
    TempDir dir;
    SetArchiveImage(Program() + EncodeEntry("A.HTM", "a") + EncodeEntry("", "blank") +
                    EncodeEntry("C.HTM", "c"));
    try {
        ExtractEntriesTo(Folder(dir));
        FAIL() << "no error";
    } catch (const EStreamError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + Folder(dir));
    }
    EXPECT_EQ(FilesBelow(dir.Path()), (std::vector<std::string>{"A.HTM=a"}));
}

TEST_F(ExtractTest, NamesThatWouldLeaveTheFolderAreNotWritten) {
    TempDir parent;
    const fs::path inside = parent.Path() / "out";
    fs::create_directory(inside);
    SetArchiveImage(Program() + EncodeEntry("../ESCAPE.HTM", "x") +
                    EncodeEntry("SUB/../../UP.HTM", "x") + EncodeEntry("..\\BACK.HTM", "x") +
                    EncodeEntry("C:DRIVE.HTM", "x") + EncodeEntry("NUL.HTM", "x") +
                    EncodeEntry("A/AUX/B.HTM", "x") + Damaged("../BROKEN.HTM") +
                    EncodeEntry("KEPT.HTM", "kept"));
    ExtractEntriesTo(inside.string() + sys::kPathSeparator);
    EXPECT_EQ(FilesBelow(parent.Path()), (std::vector<std::string>{"out/KEPT.HTM=kept"}));
    EXPECT_FALSE(fs::exists(inside / "A"));
}

TEST_F(ExtractTest, CreateFolderPathMakesEveryMissingLevel) {
    TempDir dir;
    CreateFolderPath("TOP.HTM", Folder(dir));
    EXPECT_TRUE(fs::is_empty(dir.Path()));
    CreateFolderPath("A/B/C/PIC.PNG", Folder(dir));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "A" / "B" / "C"));
    CreateFolderPath("A/E/F.HTM", Folder(dir)); // beside an existing level
    EXPECT_TRUE(fs::is_directory(dir.Path() / "A" / "E"));
}

TEST(CreateFreshFolder, NeverReusesAPathThatExists) {
    TempDir dir;
    const std::string parent = Folder(dir);
    fs::create_directory(dir.Path() / "TMP5-7");
    WriteFileBytes(dir.File("TMP5-7/OTHER.TXT"), "another run's file");
    WriteFileBytes(dir.File("TMP0-0"), "a file, not a folder");
    // The draws: a taken folder, the same again, a taken file name, a free one.
    const int draws[] = {5, 7, 5, 7, 0, 0, 29999, 19999};
    std::vector<int> limits;
    std::size_t next = 0;
    const std::string path = CreateFreshFolder(parent, [&](int limit) {
        limits.push_back(limit);
        return draws[next++];
    });
    EXPECT_EQ(path, parent + "TMP29999-19999");
    EXPECT_TRUE(fs::is_empty(path));
    EXPECT_EQ(limits, (std::vector<int>{30000, 20000, 30000, 20000, 30000, 20000, 30000, 20000}));
    EXPECT_EQ(FilesBelow(dir.Path()),
              (std::vector<std::string>{"TMP0-0=a file, not a folder",
                                        "TMP5-7/OTHER.TXT=another run's file"}));
}

TEST(CreateFreshFolder, AFolderThatCannotBeCreatedIsNotReported) {
    TempDir dir;
    const std::string parent = dir.File("missing") + sys::kPathSeparator;
    EXPECT_EQ(CreateFreshFolder(parent, [](int) { return 3; }), parent + "TMP3-3");
    EXPECT_FALSE(fs::exists(dir.Path() / "missing"));
}

TEST_F(ExtractTest, ExtractToTempFolderThenDeleteFolderTree) {
    SetArchiveImage(Program() + EncodeEntry("INDEX.HTM", "home") +
                    EncodeEntry("GUIDE/PICS/A.PNG", "png") + EncodeEntry("XSE1.KELC", "s"));
    const std::string address = ExtractToTempFolder();

    std::string temp = sys::TempFolder();
    std::replace(temp.begin(), temp.end(), '\\', '/');
    ASSERT_EQ(address.compare(0, temp.size(), temp), 0) << address;
    const std::string leaf = address.substr(temp.size());
    EXPECT_EQ(leaf.rfind("TMP", 0), 0u) << leaf;
    EXPECT_EQ(leaf.back(), '/');
    EXPECT_EQ(leaf.find_first_not_of("0123456789-", 3), leaf.size() - 1) << leaf;
    EXPECT_EQ(address.find('\\'), std::string::npos);

    // The folder as the window's destruction hands it over.
    std::string folder = address.substr(0, address.size() - 1);
    std::replace(folder.begin(), folder.end(), '/', sys::kPathSeparator);
    // Windows lets no one read the marker while this run holds it.
    sys::ReleaseFolderClaim();
    EXPECT_EQ(FilesBelow(folder),
              (std::vector<std::string>{"GUIDE/PICS/A.PNG=png", "INDEX.HTM=home",
                                        std::string(sys::kClaimFileName) +
                                            "=Kelvra eBook reader extraction folder\n"}));
    WriteFileBytes(folder + sys::kPathSeparator + "GUIDE" + sys::kPathSeparator + "LATER.TXT",
                   "written by the browser");
    fs::create_directory(folder + sys::kPathSeparator + "CACHE");

    EXPECT_TRUE(DeleteFolderTree(folder));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(DeleteFolderTree(folder)); // nothing left to delete
}

// Folders left by readers that were killed go at the next start; the folder
// of a reader still running, and everything that only looks like a leftover,
// stays.
TEST_F(ExtractTest, OnlyFoldersOfReadersThatNoLongerRunAreRemoved) {
    TempDir temp;
    const std::string parent = temp.Path().string() + sys::kPathSeparator;
    const auto folder = [&](const std::string& name) {
        fs::create_directory(parent + name);
        WriteFileBytes(parent + name + sys::kPathSeparator + "INDEX.HTM", "page");
        return parent + name + sys::kPathSeparator;
    };
    // A reader that ended without its clean-up: its claim is gone with it.
    ASSERT_TRUE(sys::ClaimFolder(folder("TMP11-22")));
    sys::ReleaseFolderClaim();
    const std::string claim =
        ReadFileBytes(parent + "TMP11-22" + sys::kPathSeparator + sys::kClaimFileName);
    // Look-alikes: no claim, another marker text, a name the reader never gives.
    folder("TMP33-44");
    WriteFileBytes(folder("TMP55-66") + sys::kClaimFileName, "something else");
    for (const char* name : {"TMP7", "TMPA-1", "XTMP1-2", "TMP1-2X", "tmp8-9"})
        WriteFileBytes(folder(name) + sys::kClaimFileName, claim);
    WriteFileBytes(parent + "TMP77-88", "a file");
#ifndef _WIN32
    // A link to a left-behind folder is no folder of ours.
    const TempDir elsewhere;
    const std::string target = elsewhere.Path().string() + "/TMP1-1";
    fs::create_directory(target);
    WriteFileBytes(target + "/" + sys::kClaimFileName, claim);
    fs::create_directory_symlink(target, parent + "TMP99-99");
#endif
    // A reader that runs, holding its claim.
    const std::string running = folder("TMP1-2");
    ASSERT_TRUE(sys::ClaimFolder(running));
    EXPECT_FALSE(sys::FolderIsAbandoned(running));

    RemoveAbandonedFolders(parent);
    sys::ReleaseFolderClaim();

    std::vector<std::string> left;
    for (const auto& item : fs::directory_iterator(parent))
        left.push_back(item.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> kept = {"TMP1-2",   "TMP1-2X", "TMP33-44", "TMP55-66", "TMP7",
                                     "TMP77-88", "TMPA-1",  "XTMP1-2",  "tmp8-9"};
#ifndef _WIN32
    kept.push_back("TMP99-99");
    std::sort(kept.begin(), kept.end());
    EXPECT_TRUE(fs::exists(target + "/" + sys::kClaimFileName));
#endif
    EXPECT_EQ(left, kept);
}

} // namespace
