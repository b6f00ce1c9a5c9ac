/*
 * Checks that SaveBytesToFile creates and replaces files, ignores empty content, resolves relative
 * names and reports a file it cannot create, then exercises the sys folder and file calls
 * directly. Scratch files go into a TempDir, except in the relative-path case, which writes beside
 * the executable and removes its file itself. Two tests change the process-wide current folder and
 * do not restore it.
 */
#include "sys/Files.h"
#include "archive/BookImage.h"
#include "sys/Exception.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveBytesToFile, WritesAndReplacesFiles) {
    TempDir dir;
    const std::string path = dir.File("page.htm");
    // The length 13 counts 5 letters, the zero byte and 7 letters; without it the string would end
    // at the zero.
    SaveBytesToFile(std::string("first\0content", 13), path);
    EXPECT_EQ(ReadFileBytes(path), std::string("first\0content", 13));
    // Three bytes over thirteen: a save that did not truncate would leave the old tail behind.
    SaveBytesToFile("2nd", path);
    EXPECT_EQ(ReadFileBytes(path), "2nd");
}

TEST(SaveBytesToFile, EmptyBytesLeaveEverythingUntouched) {
    TempDir dir;
    const std::string path = dir.File("kept.htm");
    WriteFileBytes(path, "old content");
    sys::SetCurrentFolder(dir.Path().string());
    const std::string before = sys::CurrentFolder();
    SaveBytesToFile("", path);
    SaveBytesToFile("", dir.File("never.htm"));
    EXPECT_EQ(ReadFileBytes(path), "old content");
    EXPECT_FALSE(sys::FileExists(dir.File("never.htm")));
    EXPECT_EQ(sys::CurrentFolder(), before);
}

TEST(SaveBytesToFile, RelativePathsResolveAgainstTheProgramsFolder) {
    // The current folder is set elsewhere, so a save resolved against it would miss the expected
    // path.
    sys::SetCurrentFolder(sys::TempFolder());
    const std::string name = "kelvra-relative-save.tmp";
    SaveBytesToFile("here", name);
    const std::string expected = sys::ExecutableFolder() + sys::kPathSeparator + name;
    EXPECT_EQ(ReadFileBytes(expected), "here");
    EXPECT_TRUE(sys::RemoveFile(expected));
}

TEST(SaveBytesToFile, AFileThatCannotBeCreatedRaises) {
    TempDir dir;
    const std::string path = dir.File("no-such-folder") + sys::kPathSeparator + "x.htm";
    try {
        SaveBytesToFile("bytes", path);
        FAIL() << "no error";
    } catch (const EStreamError& error) {
        EXPECT_EQ(error.Message(), "Cannot create file " + path);
    }
}

TEST(SysFiles, FoldersAndFiles) {
    TempDir dir;
    const std::string folder = dir.File("sub");
    EXPECT_FALSE(sys::FolderExists(folder));
    EXPECT_TRUE(sys::CreateFolder(folder));
    EXPECT_TRUE(sys::FolderExists(folder));
    EXPECT_FALSE(sys::FileExists(folder));
    // Creating a folder that already exists reports false.
    EXPECT_FALSE(sys::CreateFolder(folder));
    const std::string file = folder + sys::kPathSeparator + "f";
    sys::WriteWholeFile(file, "abc");
    EXPECT_TRUE(sys::FileExists(file));
    EXPECT_EQ(sys::ReadWholeFile(file), "abc");
    EXPECT_TRUE(sys::RemoveFile(file));
    EXPECT_FALSE(sys::FileExists(file));
    const std::string temp = sys::TempFolder();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), sys::kPathSeparator);
}

} // namespace
