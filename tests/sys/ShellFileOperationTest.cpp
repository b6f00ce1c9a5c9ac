/*
 * Exercises folder deletion on real files in temporary directories, through ShellFileOperation
 * with its operation word and directly through DeleteFolderTree. Each test builds its own files,
 * makes the call, then checks both the returned bool and what is left on disk, so that a refusal
 * counts only if nothing was removed.
 */
#include "archive/Extract.h"
#include "sys/Files.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string Sep() {
    return std::string(1, sys::kPathSeparator);
}

TEST(ShellFileOperation, AppliesOnlyToFolders) {
    TempDir dir;
    WriteFileBytes(dir.File("FILE.TXT"), "stays");
    // A plain file, a path that does not exist and an empty path must all be refused with false.
    for (const std::string& source : {dir.File("FILE.TXT"), dir.File("MISSING"), std::string()})
        EXPECT_FALSE(ShellFileOperation("DELETE", false, true, true, false, source, "")) << source;
    EXPECT_EQ(ReadFileBytes(dir.File("FILE.TXT")), "stays");
}

TEST(ShellFileOperation, DeletesAFolderWithEverythingInIt) {
    TempDir dir;
    const std::string tree = dir.File("TREE");
    fs::create_directories(tree + Sep() + "A" + Sep() + "B");
    WriteFileBytes(tree + Sep() + "A" + Sep() + "B" + Sep() + "DEEP.TXT", "x");
    WriteFileBytes(tree + Sep() + "TOP.TXT", "x");
    // The word is taken in any letter case.
    EXPECT_TRUE(ShellFileOperation("delete", false, true, true, false, tree, ""));
    EXPECT_FALSE(fs::exists(tree));
}

TEST(ShellFileOperation, AnUnknownWordDoesNothing) {
    TempDir dir;
    const std::string tree = dir.File("TREE");
    fs::create_directory(tree);
    EXPECT_FALSE(ShellFileOperation("ERASE", false, true, true, false, tree, ""));
    EXPECT_TRUE(fs::is_directory(tree));
}

TEST(ShellFileOperation, APathTooLongForTheRequestIsNeverCutShort) {
    // A path of 257 characters that names a folder inside `victim`. Cut to what
    // the 256-character buffers hold, it would name `victim` itself.
    TempDir dir;
    const std::string victim = dir.File("victim");
    fs::create_directory(victim);
    WriteFileBytes(victim + Sep() + "KEEP.TXT", "keep");
    std::string path = victim + Sep();
    const std::size_t length = 257;
    ASSERT_LT(path.size() + 8, length);
    const std::string here = {'.', sys::kPathSeparator};
    // Each "." step adds two characters without changing the folder named. The loop ends at 250 or
    // 251 characters, which leaves 7 or 6 for the last name.
    while (path.size() + 2 + 6 <= length)
        path += here;
    path += std::string(length - path.size(), 'i');
    ASSERT_EQ(path.size(), length);
    // Rebuilds the last component from its length, so that the folder can be created through the
    // short path under `victim`.
    const auto innerName = [](const std::string& p) {
        return std::string(p.size() - p.rfind(sys::kPathSeparator) - 1, 'i');
    };
    fs::create_directory(victim + Sep() + innerName(path));
    ASSERT_TRUE(sys::FolderExists(path));

    EXPECT_FALSE(DeleteFolderTree(path));
    EXPECT_EQ(ReadFileBytes(victim + Sep() + "KEEP.TXT"), "keep");
    EXPECT_TRUE(sys::FolderExists(path));

    // 254 characters and two zero bytes fit.
    const std::string fits = path.substr(0, path.size() - 3);
    // A second folder, its name three letters shorter than the first, shows that the longest path
    // that fits deletes its own target and not the parent.
    fs::create_directory(victim + Sep() + innerName(fits));
    ASSERT_EQ(fits.size(), 254u);
    EXPECT_TRUE(DeleteFolderTree(fits));
    EXPECT_FALSE(sys::FolderExists(fits));
    EXPECT_EQ(ReadFileBytes(victim + Sep() + "KEEP.TXT"), "keep");
}

} // namespace
