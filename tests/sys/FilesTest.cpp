#include "sys/Files.h"
#include "archive/BookImage.h"
#include "sys/Exception.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <winioctl.h>
#endif

namespace {

TEST(SaveBytesToFile, WritesAndReplacesFiles) {
    TempDir dir;
    const std::string path = dir.File("page.htm");
    SaveBytesToFile(std::string("first\0content", 13), path);
    EXPECT_EQ(ReadFileBytes(path), std::string("first\0content", 13));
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

// A failure's message keeps its first line and names the file and the cause
// on a second, in words a user can act on.
#ifndef _WIN32
TEST(SysFiles, AFullDiskIsNamedWithTheFile) {
    try {
        sys::WriteWholeFile("/dev/full", "page");
        FAIL() << "written";
    } catch (const EStreamError& error) {
        EXPECT_STREQ(error.what(), "Stream write error\n/dev/full: the disk is full");
    }
}
#else
TEST(SysFiles, AFileTooLargeToHoldIsNamedWithItsSize) {
    TempDir dir;
    const std::string path = dir.File("big.exe");
    {
        // A sparse file of 2.5 GB: nothing is written.
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD returned = 0;
        DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
        LARGE_INTEGER end;
        end.QuadPart = 5LL << 29;
        ASSERT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(file));
        CloseHandle(file);
    }
    try {
        sys::ReadWholeFile(path);
        FAIL() << "read";
    } catch (const EStreamError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Stream read error\n" + path +
                      ": the file is 2.5 GB; this reader can hold at most about 2 GB");
    }
    DeleteFileA(path.c_str());
}
#endif

} // namespace

TEST(SysFiles, ABigFileIsReadWholeAndInOrder) {
    // Big enough to be read in parts; every 4 bytes hold their own offset,
    // so a part read into the wrong place shows.
    TempDir dir;
    const std::string path = dir.File("big.bin");
    std::string bytes(40u << 20 | 12345, '\0');
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        const auto word = static_cast<std::uint32_t>(at);
        std::memcpy(bytes.data() + at, &word, 4);
    }
    sys::WriteWholeFile(path, bytes);
    const sys::FileImage image = sys::ReadFileImage(path);
    EXPECT_TRUE(image.View() == bytes);
}
