/*
 * Checks how the reader of a target is looked for from the tool's folder, and which errors come
 * when there is none. The search tests lay out a TempDir with Touch, then compare the path
 * FindReader gives with the file made there, so nothing installed on the machine can change a
 * result. ReaderTargetNamed turns the name given to --target into the target that FindReader and
 * RequireReader take. FindReader answers a failed search with an empty path, while RequireReader
 * throws.
 */
#include "tools/pack/ReaderTargets.h"

#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Makes the file and its folders.
void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // Paths alone are compared in these tests, so any content will do.
    WriteFileBytes(file.string(), "reader");
}

} // namespace

// Where each target's reader is found, for the tool in an installed prefix
// and in a build tree, with the readers that are there.
TEST(ReaderTargets, FoundBesideTheToolInstalledOrInABuildTree) {
    struct Case {
        const char* tool;   // folder of ebook-pack
        const char* reader; // the one reader present
        const char* target;
        bool found;
    };
    // From usr/bin an installed reader is one level up, then lib/kelvra/readers/win32. From
    // build/linux/tools a built one is two levels up, then win32/app. The target windows goes with
    // win32, windows64 with win64.
    const Case cases[] = {
        {"usr/bin", "usr/lib/kelvra/readers/win32/kelvra-reader.exe", "windows", true},
        {"usr/bin", "usr/lib/kelvra/readers/win64/kelvra-reader.exe", "windows64", true},
        {"usr/bin", "usr/lib/kelvra/readers/linux/kelvra-reader", "linux", true},
        {"build/linux/tools", "build/win32/app/kelvra-reader.exe", "windows", true},
        {"build/linux/tools", "build/win64/app/kelvra-reader.exe", "windows64", true},
        {"build/linux/tools", "build/linux/app/kelvra-reader", "linux", true},
        // One target's reader is not another's.
        {"usr/bin", "usr/lib/kelvra/readers/win64/kelvra-reader.exe", "windows", false},
        {"usr/bin", "usr/lib/kelvra/readers/win32/kelvra-reader.exe", "linux", false},
        // Only beside the tool, not in the current folder or elsewhere.
        {"usr/bin", "usr/bin/kelvra-reader.exe", "windows", false},
        {"opt/x/bin", "usr/lib/kelvra/readers/win32/kelvra-reader.exe", "windows", false},
    };
    for (const Case& c : cases) {
        // A new folder for each row: the win32 reader made for the first row would otherwise be
        // found by the later row that expects none for windows.
        TempDir dir;
        Touch(dir.Path() / c.reader);
        const fs::path found = FindReader(dir.Path() / c.tool, ReaderTargetNamed(c.target));
        if (c.found)
            EXPECT_EQ(found, dir.Path() / c.reader) << c.tool << " " << c.target;
        else
            EXPECT_TRUE(found.empty()) << c.tool << " " << c.target << ": " << found;
    }
}

// Both files fit a tool in x/linux/tools: one level up leads to lib/kelvra/readers/win32, two
// levels up to win32/app. The order of the search decides.
TEST(ReaderTargets, InstalledReaderWinsOverABuildTreeBesideIt) {
    TempDir dir;
    Touch(dir.Path() / "x/win32/app/kelvra-reader.exe");
    Touch(dir.Path() / "x/linux/lib/kelvra/readers/win32/kelvra-reader.exe");
    EXPECT_EQ(FindReader(dir.Path() / "x/linux/tools", ReaderTargetNamed("windows")),
              dir.Path() / "x/linux/lib/kelvra/readers/win32/kelvra-reader.exe");
}

TEST(ReaderTargets, MissingReaderMessageNamesEveryPlaceLookedAt) {
    TempDir dir;
    const fs::path tool = dir.Path() / "usr/bin";
    try {
        RequireReader(tool, ReaderTargetNamed("windows64"));
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("--target windows64"), std::string::npos) << message;
        EXPECT_NE(
            message.find((dir.Path() / "usr/lib/kelvra/readers/win64/kelvra-reader.exe").string()),
            std::string::npos)
            << message;
        // Two levels up from usr/bin is the temporary folder itself, so the build tree's place has
        // no build folder in front of win64/app.
        EXPECT_NE(message.find((dir.Path() / "win64/app/kelvra-reader.exe").string()),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("--reader"), std::string::npos) << message;
    }
}

TEST(ReaderTargets, UnknownTargetNamesTheKnownOnes) {
    try {
        // win32 names a folder of readers, not a target. The whole message is compared, so a new
        // target or another order of the list has to be entered here too.
        ReaderTargetNamed("win32");
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "unknown target \"win32\" (targets: windows, windows64, linux)");
    }
    EXPECT_STREQ(ReaderTargets().front().name, "windows");
}
