// Real programs: a copy started as "temp0a0.exe" replaces an eBook file and
// restarts it, which then deletes the temporary copy; a read-only program
// file that may be made writable runs where it is.
#include "sys/Files.h"
#include "sys/Process.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

const std::string kProbe = RELOCATION_PROBE;

void InstallProbe(const std::string& path) {
    WriteFileBytes(path, ReadFileBytes(kProbe));
    sys::MarkExecutable(path);
}

// Waits up to 30 seconds for a condition that other processes bring about.
bool WaitFor(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(HandOverTest, TheTemporaryProgramReplacesTheEbookWhichThenDeletesIt) {
    ASSERT_FALSE(ReadFileBytes(kProbe).empty()) << kProbe;
    TempDir dir;
    const std::string book = dir.File("BOOK.EXE");
    const std::string temporary = dir.File("temp0a0.exe");
    WriteFileBytes(book, "the old eBook");
    InstallProbe(temporary);

    // A relative target resolves in the temporary program's folder.
    sys::StartProgram(temporary, "BOOK.EXE");

    const std::string log = dir.File("probe.log");
    ASSERT_TRUE(WaitFor([&] {
        const std::string text = ReadFileBytes(log);
        return Contains(text, "temp0a0.exe BOOK.EXE end\n") &&
               Contains(text, "BOOK.EXE deltemp run\n") && !sys::FileExists(temporary);
    })) << ReadFileBytes(log);
    EXPECT_EQ(ReadFileBytes(book), ReadFileBytes(kProbe));
}

#ifdef SIGNED_RELOCATION_PROBE
// A signed book hands over with its certificate table, which lies behind the
// last entry: the replaced file is the temporary one byte for byte, and it
// starts again.
TEST(HandOverTest, ASignedProgramHandsOverWithItsSignatureByteForByte) {
    const std::string signedProbe = ReadFileBytes(SIGNED_RELOCATION_PROBE);
    ASSERT_GT(signedProbe.size(), ReadFileBytes(kProbe).size()) << SIGNED_RELOCATION_PROBE;
    TempDir dir;
    const std::string book = dir.File("BOOK.EXE");
    const std::string temporary = dir.File("temp0a0.exe");
    WriteFileBytes(book, "the old eBook");
    WriteFileBytes(temporary, signedProbe);
    sys::MarkExecutable(temporary);

    sys::StartProgram(temporary, "BOOK.EXE");

    const std::string log = dir.File("probe.log");
    ASSERT_TRUE(WaitFor([&] {
        return Contains(ReadFileBytes(log), "BOOK.EXE deltemp run\n") &&
               !sys::FileExists(temporary);
    })) << ReadFileBytes(log);
    EXPECT_EQ(ReadFileBytes(book), signedProbe);
}
#endif

// After a hand-over the restarted eBook deletes the temporary program while
// that still runs; where the system allows this, the program must still read
// its own image (its windows are made before it ends).
TEST(HandOverTest, AProgramWhoseFileWasDeletedStillReadsItsImage) {
    TempDir dir;
    const std::string program = dir.File("gone.exe");
    InstallProbe(program);

    sys::StartProgram(program, "reload-after-delete");

    const std::string expected =
        "gone.exe reloaded " + std::to_string(ReadFileBytes(kProbe).size());
    const std::string log = dir.File("probe.log");
    ASSERT_TRUE(WaitFor([&] { return Contains(ReadFileBytes(log), expected + "\n"); }))
        << ReadFileBytes(log);
}

// The temporary program must not replace an eBook that still runs: it waits
// for its end, whatever the system allows to be done to a running file.
TEST(HandOverTest, TheHandOverWaitsUntilTheRunningEbookHasEnded) {
    TempDir dir;
    const std::string book = dir.File("BOOK.EXE");
    const std::string temporary = dir.File("temp0a0.exe");
    const std::string log = dir.File("probe.log");
    InstallProbe(book);
    WriteFileBytes(temporary, ReadFileBytes(kProbe) + "new edition");
    sys::MarkExecutable(temporary);

    sys::StartProgram(book, "hold");
    ASSERT_TRUE(WaitFor([&] { return Contains(ReadFileBytes(log), "BOOK.EXE hold run\n"); }))
        << ReadFileBytes(log);
    sys::StartProgram(temporary, "BOOK.EXE");
    ASSERT_TRUE(WaitFor([&] { return Contains(ReadFileBytes(log), "temp0a0.exe waits\n"); }))
        << ReadFileBytes(log);
    EXPECT_EQ(ReadFileBytes(book), ReadFileBytes(kProbe)) << "replaced while it ran";

    WriteFileBytes(dir.File("release"), "");
    ASSERT_TRUE(WaitFor([&] {
        return Contains(ReadFileBytes(log), "BOOK.EXE deltemp run\n") &&
               !sys::FileExists(temporary);
    })) << ReadFileBytes(log);
    const std::string text = ReadFileBytes(log);
    EXPECT_LT(text.find("BOOK.EXE released\n"), text.find("temp0a0.exe BOOK.EXE end\n")) << text;
    EXPECT_EQ(ReadFileBytes(book), ReadFileBytes(kProbe) + "new edition");
}

#ifndef _WIN32
// Names keep their letter case here; the temporary program may have been
// written as "Temp0A0.EXE" and must not be left behind.
TEST(HandOverTest, TheCleanUpDeletesTheTemporaryProgramInAnyLetterCase) {
    TempDir dir;
    const std::string book = dir.File("BOOK.EXE");
    const std::string temporary = dir.File("Temp0A0.EXE");
    WriteFileBytes(book, "the old eBook");
    InstallProbe(temporary);

    sys::StartProgram(temporary, "BOOK.EXE");

    const std::string log = dir.File("probe.log");
    ASSERT_TRUE(WaitFor([&] {
        return Contains(ReadFileBytes(log), "BOOK.EXE deltemp run\n") &&
               !sys::FileExists(temporary);
    })) << ReadFileBytes(log);
}

// A book on a read-only mount whose file mode says "writable" (0755) still
// relocates; a copy that breaks off (here at a file-size limit) leaves
// nothing at the target, so the next start writes a whole one. The medium is
// a read-only bind mount in a user namespace of its own.
TEST(HandOverTest, OnAReadOnlyMountTheCopyIsWholeOrNotThereAtAll) {
    if (std::system("unshare -rm true 2>/dev/null") != 0)
        GTEST_SKIP() << "no user namespaces here to mount a read-only medium";
    TempDir dir;
    const std::string medium = dir.File("medium");
    const std::string data = dir.File("data");
    ASSERT_TRUE(sys::CreateFolder(medium));
    ASSERT_TRUE(sys::CreateFolder(data));
    const std::string name = "RO-BOOK.EXE";
    InstallProbe(medium + "/" + name);
    const std::string copy = data + "/" + name + "/" + name;
    const auto start = [&](const std::string& limit) {
        const std::string command = "XDG_DATA_HOME='" + data +
                                    "' unshare -rm sh -c \"mount --bind -o ro '" + medium + "' '" +
                                    medium + "' && trap '' XFSZ && " + limit + " exec '" + medium +
                                    "/" + name + "'\" 2>/dev/null";
        return std::system(command.c_str());
    };

    EXPECT_NE(start("ulimit -f 16 &&"), 0) << "the write did not fail";
    EXPECT_FALSE(sys::FileExists(copy)) << "a part of the copy stands at the target";
    EXPECT_TRUE(std::filesystem::is_empty(data + "/" + name)) << "debris left beside it";

    EXPECT_EQ(start(""), 0);
    ASSERT_TRUE(WaitFor([&] {
        return Contains(ReadFileBytes(data + "/" + name + "/probe.log"), name + "  run\n");
    }));
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(kProbe));
}
#endif

TEST(HandOverTest, AReadOnlyProgramThatCanBeMadeWritableRunsInPlace) {
    TempDir dir;
#ifndef _WIN32
    // Where a relocated copy would go; it must stay empty.
    setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
#endif
    const std::string name = "RELOCATION-PROBE.EXE";
    const std::string book = dir.File(name);
    InstallProbe(book);
    ASSERT_TRUE(
        sys::ChangeFileAttributes(book, sys::ReadFileAttributes(book) | sys::kReadOnlyAttribute));

    sys::StartProgram(book, "");

    const std::string log = dir.File("probe.log");
    ASSERT_TRUE(WaitFor([&] { return Contains(ReadFileBytes(log), name + "  run\n"); }))
        << ReadFileBytes(log);
    EXPECT_EQ(sys::ReadFileAttributes(book) & sys::kReadOnlyAttribute, 0u);
    EXPECT_FALSE(sys::FolderExists(sys::RelocationRoot() + name));
#ifndef _WIN32
    unsetenv("XDG_DATA_HOME");
#endif
}

} // namespace
