// The start-up step for read-only media and the hand-over, in a world of
// files held in memory: which files it reads, changes, writes and starts.
#include "app/Relocation.h"
#include "archive/BookImage.h"
#include "sys/Exception.h"
#include "sys/Files.h"
#include "sys/Text.h"
#include "tests/support/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::string Path(const std::string& folder, const std::string& name) {
    return folder + sys::kPathSeparator + name;
}

const std::string kMedium = Path("", "media");
const std::string kDisk = Path("", "disk");
const std::string kImage = "MZP\x01 program bytes and entries";

struct FakeFile {
    std::string bytes;
    std::uint32_t attributes = 0;
    // The read-only attribute stays whatever is asked (a read-only medium).
    bool attributesFixed = false;
    // Deletion fails this many more times (another program still runs it).
    int busyFor = 0;
};

struct Started {
    std::string path;
    std::string parameters;
    bool operator==(const Started&) const = default;
};

class FakeHost : public RelocationHost {
  public:
    std::map<std::string, FakeFile> files;
    std::vector<std::string> folders;
    std::vector<std::string> unwritableFolders;
    std::string executable = Path(kMedium, "BOOK.EXE");
    std::string parameter;
    unsigned char relocationSwitch = 'P';

    std::string currentFolder;
    std::vector<Started> started;
    std::vector<std::string> written;
    int pumps = 0;
    int loads = 0;
    bool endRequested = false;
    bool diskFull = false;
    bool ownFileHeld = false;

    std::string ExecutablePath() override { return executable; }
    void SetCurrentFolder(const std::string& folder) override { currentFolder = folder; }
    unsigned char RelocationSwitch() override { return relocationSwitch; }
    std::string RelocationRoot() override { return kDisk + sys::kPathSeparator; }
    std::string FirstParameter() override { return parameter; }

    std::uint32_t ReadAttributes(const std::string& path) override {
        auto file = files.find(Resolve(path));
        return file == files.end() ? sys::kInvalidFileAttributes : file->second.attributes;
    }
    void ChangeAttributes(const std::string& path, std::uint32_t attributes) override {
        auto file = files.find(Resolve(path));
        if (file != files.end() && !file->second.attributesFixed)
            file->second.attributes = attributes;
    }
    bool FileExists(const std::string& path) override { return files.count(Resolve(path)) > 0; }
    bool RemoveFile(const std::string& path) override {
        auto file = files.find(Resolve(path));
        if (file == files.end() || (file->second.attributes & sys::kReadOnlyAttribute))
            return false;
        if (file->second.busyFor > 0) {
            --file->second.busyFor;
            return false;
        }
        files.erase(file);
        return true;
    }
    bool SameFile(const std::string& first, const std::string& second) override {
        return FileExists(first) && Resolve(first) == Resolve(second);
    }
    void CreateFolder(const std::string& path) override { folders.push_back(path); }
    void LoadArchiveImage() override {
        ++loads;
        SetArchiveImage(files.at(executable).bytes);
    }
    std::string FileNamedIgnoringCase(const std::string& name) override {
        for (const auto& [path, file] : files)
            if (path.size() == currentFolder.size() + name.size() &&
                path.rfind(currentFolder, 0) == 0 &&
                UpperCaseAscii(path.substr(currentFolder.size())) == UpperCaseAscii(name))
                return path.substr(currentFolder.size());
        return name;
    }
    // A write that fails part-way (a full disk) leaves nothing behind, as the
    // system's own does; the tests then see where a part could have stood.
    std::string WriteBeside(std::string_view bytes, const std::string& path) override {
        for (const std::string& folder : unwritableFolders)
            if (path.rfind(folder, 0) == 0)
                throw EStreamError("Cannot create file " + path);
        if (diskFull)
            throw EStreamError("Stream write error");
        const std::string fresh = Resolve(path) + ".fresh";
        files[fresh] = FakeFile{std::string(bytes)};
        return fresh;
    }
    bool MoveOver(const std::string& from, const std::string& to) override {
        auto target = files.find(Resolve(to));
        if (target != files.end()) {
            if (target->second.attributes & sys::kReadOnlyAttribute)
                return false;
            if (target->second.busyFor > 0) {
                --target->second.busyFor;
                return false;
            }
        }
        files[Resolve(to)] = files.at(Resolve(from));
        files.erase(Resolve(from));
        written.push_back(Resolve(to));
        return true;
    }
    void HoldOwnFile() override { ownFileHeld = true; }
    void Open(const std::string& path, const std::string& parameters) override {
        started.push_back({path, parameters});
    }
    void PumpMessagesFor(std::uint32_t ms) override {
        EXPECT_EQ(ms, 10u);
        ASSERT_LT(++pumps, 1000) << "the step waits for ever";
    }
    void RequestEnd() override { endRequested = true; }

  private:
    std::string Resolve(const std::string& path) const {
        // The current folder ends with a separator.
        return path.rfind(std::string(1, sys::kPathSeparator), 0) == 0 ? path
                                                                       : currentFolder + path;
    }
};

class RelocationStepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearArchiveImage();
        host.files[host.executable] = FakeFile{kImage};
    }
    void TearDown() override { ClearArchiveImage(); }

    FakeFile& Program() { return host.files.at(host.executable); }

    FakeHost host;
};

TEST_F(RelocationStepTest, AnOrdinaryStartChangesNothingButTheCurrentFolder) {
    RunRelocationStep(host);
    EXPECT_EQ(host.currentFolder, kMedium + sys::kPathSeparator);
    EXPECT_TRUE(host.started.empty());
    EXPECT_TRUE(host.written.empty());
    EXPECT_FALSE(host.endRequested);
}

TEST_F(RelocationStepTest, AReadOnlyFileThatCanBeClearedRunsInPlace) {
    Program().attributes = sys::kReadOnlyAttribute | 0x20;
    RunRelocationStep(host);
    EXPECT_EQ(Program().attributes, 0x20u);
    EXPECT_TRUE(host.started.empty());
    EXPECT_TRUE(host.written.empty());
    EXPECT_FALSE(host.endRequested);
}

TEST_F(RelocationStepTest, OnAReadOnlyMediumTheProgramCopiesItselfAndStartsTheCopy) {
    Program().attributes = sys::kReadOnlyAttribute;
    Program().attributesFixed = true;
    RunRelocationStep(host);

    const std::string folder = Path(kDisk, "BOOK.EXE");
    const std::string copy = Path(folder, "BOOK.EXE");
    EXPECT_EQ(host.folders, std::vector<std::string>{folder});
    ASSERT_EQ(host.written, std::vector<std::string>{copy});
    EXPECT_EQ(host.files.at(copy).bytes, kImage);
    EXPECT_EQ(host.started, (std::vector<Started>{{copy, ""}}));
    EXPECT_TRUE(host.endRequested);
}

TEST_F(RelocationStepTest, AnImageAlreadyLoadedIsCopiedWithoutReadingTheFileAgain) {
    Program().attributes = sys::kReadOnlyAttribute;
    Program().attributesFixed = true;
    SetArchiveImage("image in memory");
    RunRelocationStep(host);
    EXPECT_EQ(host.loads, 0);
    EXPECT_EQ(host.files.at(Path(Path(kDisk, "BOOK.EXE"), "BOOK.EXE")).bytes, "image in memory");
}

TEST_F(RelocationStepTest, ACopyAlreadyInPlaceIsStartedUnchanged) {
    Program().attributes = sys::kReadOnlyAttribute;
    Program().attributesFixed = true;
    const std::string copy = Path(Path(kDisk, "BOOK.EXE"), "BOOK.EXE");
    host.files[copy] = FakeFile{"an older copy"};
    RunRelocationStep(host);
    EXPECT_TRUE(host.written.empty());
    EXPECT_TRUE(host.folders.empty());
    EXPECT_EQ(host.files.at(copy).bytes, "an older copy");
    EXPECT_EQ(host.started, (std::vector<Started>{{copy, ""}}));
    EXPECT_TRUE(host.endRequested);
}

TEST_F(RelocationStepTest, ACopyThatCannotBeWrittenEndsTheStepWithTheWriteError) {
    Program().attributes = sys::kReadOnlyAttribute;
    Program().attributesFixed = true;
    host.unwritableFolders = {kDisk};
    const std::string copy = Path(Path(kDisk, "BOOK.EXE"), "BOOK.EXE");
    try {
        RunRelocationStep(host);
        FAIL() << "no error";
    } catch (const EStreamError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + copy);
    }
    EXPECT_TRUE(host.started.empty());
}

// A copy that breaks off part-way must not stand at the target: every later
// start from the medium would start it unchanged.
TEST_F(RelocationStepTest, ACopyThatFailsPartWayLeavesNothingAndTheNextStartWritesIt) {
    Program().attributes = sys::kReadOnlyAttribute;
    Program().attributesFixed = true;
    host.diskFull = true;
    const std::string copy = Path(Path(kDisk, "BOOK.EXE"), "BOOK.EXE");
    EXPECT_THROW(RunRelocationStep(host), EStreamError);
    EXPECT_EQ(host.files.size(), 1u) << "only the program itself";
    EXPECT_TRUE(host.started.empty());

    host.diskFull = false;
    RunRelocationStep(host);
    EXPECT_EQ(host.files.at(copy).bytes, kImage);
    EXPECT_EQ(host.started, (std::vector<Started>{{copy, ""}}));
}

TEST_F(RelocationStepTest, EveryStartHoldsItsOwnFile) {
    RunRelocationStep(host);
    EXPECT_TRUE(host.ownFileHeld);
}

TEST_F(RelocationStepTest, WithTheSwitchOffAReadOnlyProgramDoesNothingElseAtAll) {
    Program().attributes = sys::kReadOnlyAttribute;
    Program().attributesFixed = true;
    host.relocationSwitch = 0;
    host.parameter = "deltemp";
    host.files[Path(kMedium, "temp0a0.exe")] = FakeFile{"temporary"};
    RunRelocationStep(host);
    EXPECT_EQ(host.files.count(Path(kMedium, "temp0a0.exe")), 1u);
    EXPECT_EQ(Program().attributes, sys::kReadOnlyAttribute);
    EXPECT_TRUE(host.started.empty());
    EXPECT_FALSE(host.endRequested);
}

TEST_F(RelocationStepTest, AnyOtherSwitchValueTurnsRelocationOn) {
    Program().attributes = sys::kReadOnlyAttribute;
    Program().attributesFixed = true;
    host.relocationSwitch = 1;
    RunRelocationStep(host);
    EXPECT_EQ(host.started.size(), 1u);
}

// Clean-up after a hand-over: "deltemp" (with its letter case) deletes the
// temporary program, waiting while it still runs.
struct CleanUpCase {
    const char* parameter;
    bool temporaryPresent;
    std::uint32_t attributes;
    int busyFor;
    bool deleted;
    int pumps;
};

void PrintTo(const CleanUpCase& c, std::ostream* out) {
    *out << "\"" << c.parameter << "\" present=" << c.temporaryPresent
         << " attributes=" << c.attributes << " busy=" << c.busyFor;
}

class CleanUpTest : public RelocationStepTest, public ::testing::WithParamInterface<CleanUpCase> {};

TEST_P(CleanUpTest, DeletesTheTemporaryProgramOnceItHasEnded) {
    const CleanUpCase& c = GetParam();
    const std::string temporary = Path(kMedium, "temp0a0.exe");
    host.parameter = c.parameter;
    if (c.temporaryPresent)
        host.files[temporary] = FakeFile{"temporary", c.attributes, false, c.busyFor};
    RunRelocationStep(host);
    EXPECT_EQ(host.files.count(temporary) == 0, c.deleted);
    EXPECT_EQ(host.pumps, c.pumps);
    EXPECT_TRUE(host.started.empty());
    EXPECT_FALSE(host.endRequested);
}

INSTANTIATE_TEST_SUITE_P(Parameters, CleanUpTest,
                         ::testing::Values(CleanUpCase{"deltemp", true, 0, 0, true, 0},
                                           CleanUpCase{"deltemp", true, 0, 3, true, 3},
                                           CleanUpCase{"deltemp", true, sys::kReadOnlyAttribute, 0,
                                                       true, 1},
                                           CleanUpCase{"deltemp", false, 0, 0, true, 0},
                                           CleanUpCase{"DELTEMP", true, 0, 0, false, 0},
                                           CleanUpCase{"", true, 0, 0, false, 0}));

// The hand-over: a program named "temp0a0.exe" in any letter case replaces
// the eBook file named by its first parameter and starts it with "deltemp".
struct HandOverCase {
    const char* name;
    const char* parameter;
    bool targetPresent;
    std::uint32_t attributes;
    int busyFor;
    bool handsOver;
    int pumps;
};

void PrintTo(const HandOverCase& c, std::ostream* out) {
    *out << c.name << " \"" << c.parameter << "\" present=" << c.targetPresent
         << " attributes=" << c.attributes << " busy=" << c.busyFor;
}

class HandOverStepTest : public RelocationStepTest,
                         public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverStepTest, ReplacesTheEbookAndStartsIt) {
    const HandOverCase& c = GetParam();
    host.executable = Path(kMedium, c.name);
    host.files.clear();
    host.files[host.executable] = FakeFile{kImage};
    host.parameter = c.parameter;
    const std::string target = Path(kMedium, "BOOK.EXE");
    if (c.targetPresent)
        host.files[target] = FakeFile{"old eBook", c.attributes, false, c.busyFor};
    RunRelocationStep(host);

    EXPECT_TRUE(host.endRequested);
    EXPECT_EQ(host.pumps, c.pumps);
    if (c.handsOver) {
        EXPECT_EQ(host.files.at(target).bytes, kImage);
        EXPECT_EQ(host.started, (std::vector<Started>{{c.parameter, "deltemp"}}));
    } else {
        EXPECT_TRUE(host.written.empty());
        EXPECT_TRUE(host.started.empty());
    }
    EXPECT_EQ(host.files.at(host.executable).bytes, kImage);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HandOverStepTest,
    ::testing::Values(HandOverCase{"temp0a0.exe", "BOOK.EXE", true, 0, 0, true, 0},
                      HandOverCase{"Temp0a0.Exe", "BOOK.EXE", true, 0, 0, true, 0},
                      HandOverCase{"TEMP0A0.EXE", "BOOK.EXE", true, 0, 4, true, 4},
                      HandOverCase{"temp0a0.exe", "BOOK.EXE", true, sys::kReadOnlyAttribute, 0,
                                   true, 1},
                      HandOverCase{"temp0a0.exe", "BOOK.EXE", false, 0, 0, true, 0},
                      HandOverCase{"temp0a0.exe", "", false, 0, 0, false, 0},
                      HandOverCase{"temp0a0.exe", "temp0a0.exe", false, 0, 0, false, 0}));

// The temporary program may have been written under another letter case; on
// a system whose names keep letter case it must still be found.
TEST_F(RelocationStepTest, TheCleanUpFindsTheTemporaryProgramInAnyLetterCase) {
    const std::string temporary = Path(kMedium, "Temp0A0.EXE");
    host.parameter = "deltemp";
    host.files[temporary] = FakeFile{"temporary", 0, false, 2};
    RunRelocationStep(host);
    EXPECT_EQ(host.files.count(temporary), 0u);
    EXPECT_EQ(host.pumps, 2);
}

// The old eBook is replaced only by a complete new one.
TEST_F(RelocationStepTest, AHandOverWhoseWriteFailsLeavesTheOldEbookAsItWas) {
    host.executable = Path(kMedium, "temp0a0.exe");
    host.files.clear();
    host.files[host.executable] = FakeFile{kImage};
    const std::string target = Path(kMedium, "BOOK.EXE");
    host.files[target] = FakeFile{"old eBook"};
    host.parameter = "BOOK.EXE";
    host.diskFull = true;
    EXPECT_THROW(RunRelocationStep(host), EStreamError);
    EXPECT_EQ(host.files.at(target).bytes, "old eBook");
    EXPECT_EQ(host.files.size(), 2u);
    EXPECT_TRUE(host.started.empty());
}

TEST_F(RelocationStepTest, AnAbsoluteHandOverTargetIsWrittenWhereItPoints) {
    host.executable = Path(kMedium, "temp0a0.exe");
    host.files.clear();
    host.files[host.executable] = FakeFile{kImage};
    const std::string target = Path(kDisk, "BOOK.EXE");
    host.files[target] = FakeFile{"old eBook"};
    host.parameter = target;
    RunRelocationStep(host);
    EXPECT_EQ(host.files.at(target).bytes, kImage);
    EXPECT_EQ(host.started, (std::vector<Started>{{target, "deltemp"}}));
}

TEST_F(RelocationStepTest, OtherProgramNamesDoNotHandOver) {
    for (const char* name : {"temp0a0.exe.exe", "temp0a0", "xtemp0a0.exe"}) {
        host.executable = Path(kMedium, name);
        host.files[host.executable] = FakeFile{kImage};
        host.parameter = "BOOK.EXE";
        host.files[Path(kMedium, "BOOK.EXE")] = FakeFile{"old eBook"};
        RunRelocationStep(host);
        EXPECT_EQ(host.files.at(Path(kMedium, "BOOK.EXE")).bytes, "old eBook") << name;
        EXPECT_FALSE(host.endRequested) << name;
    }
}

} // namespace

namespace {

// The hand-over waits for the old program in steps of PumpMessagesFor: the
// window's messages are handled, but between them the wait sleeps instead of
// asking the queue again and again (which kept a whole core busy).
TEST(PumpMessagesForTest, HandlesMessagesAndSleepsBetweenThem) {
    HeadlessApp app;
    bool handled = false;
    app.backend.Post([&] { handled = true; });
    PumpMessagesFor(60);
    EXPECT_TRUE(handled);
    EXPECT_GE(app.backend.waits, 1);
    // One round, then a sleep for the rest; a late tick may add a round or two.
    EXPECT_LE(app.backend.processRounds, 4);
}

} // namespace
