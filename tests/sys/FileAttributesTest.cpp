// The attribute, identity and command-line services the start-up step uses.
#include "sys/Files.h"
#include "sys/Process.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(FileAttributesTest, TheReadOnlyBitCanBeSetAndCleared) {
    TempDir dir;
    const std::string file = dir.File("BOOK.EXE");
    WriteFileBytes(file, "program");

    const std::uint32_t writable = sys::ReadFileAttributes(file);
    ASSERT_NE(writable, sys::kInvalidFileAttributes);
    EXPECT_EQ(writable & (sys::kReadOnlyAttribute | sys::kFolderAttribute), 0u);

    ASSERT_TRUE(sys::ChangeFileAttributes(file, writable | sys::kReadOnlyAttribute));
    const std::uint32_t readOnly = sys::ReadFileAttributes(file);
    EXPECT_EQ(readOnly & sys::kReadOnlyAttribute, sys::kReadOnlyAttribute);

    ASSERT_TRUE(sys::ChangeFileAttributes(file, readOnly ^ sys::kReadOnlyAttribute));
    EXPECT_EQ(sys::ReadFileAttributes(file) & sys::kReadOnlyAttribute, 0u);
    EXPECT_TRUE(sys::RemoveFile(file));
}

TEST(FileAttributesTest, NothingThereHasNoAttributesAndCannotChange) {
    TempDir dir;
    EXPECT_EQ(sys::ReadFileAttributes(dir.File("missing")), sys::kInvalidFileAttributes);
    EXPECT_FALSE(sys::ChangeFileAttributes(dir.File("missing"), 0));
    EXPECT_NE(sys::ReadFileAttributes(dir.Path().string()) & sys::kFolderAttribute, 0u);
}

TEST(FileAttributesTest, SameFileComparesFilesNotSpellings) {
    TempDir dir;
    WriteFileBytes(dir.File("a.exe"), "a");
    WriteFileBytes(dir.File("b.exe"), "a");
    const std::string spelledOtherwise = (dir.Path() / "sub" / ".." / "a.exe").string();
    std::filesystem::create_directory(dir.Path() / "sub");
    EXPECT_TRUE(sys::SameFile(dir.File("a.exe"), spelledOtherwise));
    EXPECT_FALSE(sys::SameFile(dir.File("a.exe"), dir.File("b.exe")));
    EXPECT_FALSE(sys::SameFile(dir.File("a.exe"), dir.File("missing.exe")));
    EXPECT_FALSE(sys::SameFile(dir.File("missing.exe"), dir.File("missing.exe")));
}

TEST(FileAttributesTest, TheRelocationRootEndsWithASeparator) {
    const std::string root = sys::RelocationRoot();
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(root.back(), sys::kPathSeparator);
#ifdef _WIN32
    EXPECT_EQ(root.substr(1), ":\\");
#endif
}

TEST(FileAttributesTest, TheProgramImageStartsWithItsFileHeader) {
#ifdef _WIN32
    EXPECT_EQ(sys::ImageHeaderByte(0), 'M');
    EXPECT_EQ(sys::ImageHeaderByte(1), 'Z');
#else
    EXPECT_EQ(sys::ImageHeaderByte(1), 'E');
    EXPECT_EQ(sys::ImageHeaderByte(2), 'L');
#endif
}

#ifdef _WIN32
TEST(CommandLineTest, ParametersAreSplitAtBlanksOutsideQuotes) {
    struct Case {
        const char* line;
        int index;
        const char* parameter;
    };
    const Case cases[] = {
        {"book.exe deltemp", 1, "deltemp"},
        {"\"C:\\my books\\temp0a0.exe\" \"C:\\my books\\BOOK.EXE\"", 1, "C:\\my books\\BOOK.EXE"},
        {"\"C:\\my books\\temp0a0.exe\" x", 0, "C:\\my books\\temp0a0.exe"},
        {"book.exe   \t deltemp   more", 1, "deltemp"},
        {"book.exe a\"b c\"d e", 1, "ab cd"},
        {"book.exe", 1, ""},
        {"book.exe   ", 1, ""},
        {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys::CommandLineParameter(c.line, c.index), c.parameter) << c.line;
}
#endif

} // namespace
