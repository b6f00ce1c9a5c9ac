// Books and entries larger than their readers hold: refused by a build with
// the size, the limit and the readers named, and reported by the check. The
// limits are given small here, so no test writes gigabytes.
#include "tools/pack/BookLimits.h"
#include "archive/BookImage.h"
#include "format/Marker.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tests/tools/pack/PackFixtures.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/BookCheck.h"
#include "tools/pack/EntryWriter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

// Sets just the header fields that mark a Windows program: "MZ" at 0, the little-endian offset
// 0x40 at 0x3C, whose three upper bytes stay zero, and the PE signature at 0x40. The start marker
// follows the 0x80 header bytes.
std::string WindowsStub() {
    std::string bytes(0x80, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    bytes[0x3C] = 0x40;
    // The length 4 is needed: built from the bare literal, the string would end at the first zero
    // byte and hold "PE" alone.
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    return bytes + format::StartMarker();
}

// Bytes that do not compress.
std::string Noise(std::size_t size) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// A small site with its reader. The movie's 20000 bytes lie above both small limits of the first
// test, 5000 for an entry and 10000 for a book, and as noise it stays about that size when
// compressed.
struct Project {
    TempDir dir;
    BuildOptions options;
    Project() {
        WriteFileBytes(dir.File("reader.exe"), WindowsStub());
        fs::create_directories(dir.Path() / "site");
        WriteFileBytes(dir.File("site/index.htm"), "<title>Home</title>");
        WriteFileBytes(dir.File("site/movie.bin"), Noise(20000));
        options.readerStub = dir.File("reader.exe");
        options.folder = dir.File("site");
    }
};

TEST(BookLimits, ABuildRefusesWhatItsReadersCannotHoldAndWritesNothing) {
    struct Case {
        BookLimits limits;
        std::string message;
    };
    // Each case lowers one limit and leaves the other at its default, so the message can come from
    // that limit alone.
    BookLimits smallBook;
    smallBook.book = 10000;
    smallBook.reader = "a Windows reader (--target windows or windows64)";
    BookLimits smallEntry;
    smallEntry.entry = 5000;
    const Case cases[] = {
        {smallBook, "cannot build "},
        {smallEntry, "cannot pack movie.bin: it is 0.0 GB (20000 bytes); a reader on every "
                     "target inflates an entry of at most 0.0 GB (5000 bytes)"},
    };
    for (const Case& c : cases) {
        // A new project for each case, so a file one case leaves behind cannot affect the next.
        Project project;
        project.options.limits = c.limits;
        const std::string out = project.dir.File("book.exe");
        const std::string error = BuildError(project.options, out);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The size reached depends on compression, so the message is checked in two parts around
        // it. A book limit of 0 means none is set, and the small entry case skips this part.
        if (c.limits.book) {
            EXPECT_NE(error.find("or more; a Windows reader (--target windows or windows64) can "
                                 "hold a book of at most 0.0 GB (10000 bytes)"),
                      std::string::npos)
                << error;
        }
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(out + ".partial"));
    }
}

TEST(BookLimits, AWindowsReaderHoldsBooksUpTo2GiBLessOneByte) {
    const BookLimits windows = LimitsOfReader(WindowsStub());
    // The literal is split because a hex escape takes every hex digit after it: "\x7FELF" would
    // read the E as part of the number.
    const BookLimits linux = LimitsOfReader("\x7F"
                                            "ELF " +
                                            format::StartMarker());
    EXPECT_EQ(windows.book, kLargestWindowsBook);
    EXPECT_EQ(linux.book, 0u);
    // The limit itself still fits: 0x7FFFFFFF is 2147483647, the largest book allowed.
    EXPECT_EQ(BookSizeProblem(0x7FFFFFFF, windows), "");
    // A GB here is 2^30 bytes: 2469606195 / 1073741824 gives the 2.3 shown.
    EXPECT_EQ(BookSizeProblem(2469606195u, windows),
              "the book is 2.3 GB (2469606195 bytes) or more; a Windows reader (--target windows "
              "or windows64) can hold a book of at most 2.0 GB (2147483647 bytes) (leave large "
              "files out with --exclude, or split the site into several books)");
    EXPECT_EQ(BookSizeProblem(2469606195u, linux), "");
    // The entry limit holds for a reader without a book limit too; 0x80000000 is one byte over it.
    EXPECT_NE(EntrySizeProblem(0x80000000u, linux), "");
}

#ifndef _WIN32
// A 3 GB file, sparse: refused by its size before anything is read.
TEST(BookLimits, AFileLargerThanAnEntryIsRefusedByItsSize) {
    Project project;
    std::error_code error;
    // Growing the file sets its length without writing 3 GB. The ull suffix matters, since 3 << 30
    // does not fit in a 32-bit int. Where the file system refuses, the test is skipped rather than
    // failed.
    fs::resize_file(project.dir.File("site/movie.bin"), 3ull << 30, error);
    if (error)
        GTEST_SKIP() << "no sparse files here: " << error.message();
    const std::string out = project.dir.File("book.exe");
    // The default limits apply here, so the entry limit is the real one and the whole message can
    // be compared.
    EXPECT_EQ(BuildError(project.options, out),
              "cannot pack movie.bin: it is 3.0 GB (3221225472 bytes); a reader on every target "
              "inflates an entry of at most 2.0 GB (2147483647 bytes) (leave it out with "
              "--exclude)");
    EXPECT_FALSE(fs::exists(out));
}
#endif

TEST(BookLimits, TheCheckNamesABookTooLargeForItsReaders) {
    BookChecker checker({});
    // The size is handed over as a number, so no file of that size is needed.
    checker.BookSize(2469606195u, LimitsOfReader(WindowsStub()));
    ASSERT_EQ(checker.Problems().size(), 1u);
    EXPECT_EQ(checker.Problems()[0].where, "book");
    EXPECT_NE(checker.Problems()[0].what.find("2.3 GB (2469606195 bytes) or more"),
              std::string::npos);
}

TEST(BookLimits, AnEntrysInflatedSizeIsCountedOnlyUpToTheLimit) {
    // One MiB of zeros compresses to a small fraction of its size, so the entry's stored size says
    // little about what it inflates to.
    const std::string zeros(1 << 20, '\0');
    SetArchiveImage("stub " + format::StartMarker() + EncodeEntry("ZEROS.BIN", zeros));
    EXPECT_EQ(LoadedEntryInflatedSizeUpTo("ZEROS.BIN", 1u << 30), zeros.size());
    // Counting stops soon after the limit is passed. The result is above 1000, which tells the
    // caller the entry is too large, yet below the full 1048576, which shows that the rest was not
    // inflated.
    const std::uint64_t counted = LoadedEntryInflatedSizeUpTo("ZEROS.BIN", 1000);
    EXPECT_GT(counted, 1000u);
    EXPECT_LT(counted, zeros.size());
    // A name the image does not hold counts as 0 bytes.
    EXPECT_EQ(LoadedEntryInflatedSizeUpTo("OTHER.BIN", 1000), 0u);
    // The image is shared state outside this test, so it is cleared before other tests run in the
    // same process.
    ClearArchiveImage();
}

} // namespace
