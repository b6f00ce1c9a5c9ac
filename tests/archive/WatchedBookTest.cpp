// The Linux reader maps its book: another program truncating, extending or
// writing the file while it is read must bring the usual read error, never a
// signal that ends the program, nor bytes that are not the book's.
#include "archive/BookImage.h"
#include "format/Marker.h"
#include "sys/Exception.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/pack/EntryWriter.h"

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Enough entries that the first and the last lie far apart in the file, on either side of the cuts
// made below.
constexpr int kEntries = 40;

std::string EntryName(int i) {
    return "PAGE" + std::to_string(i) + ".HTM";
}

// Content that barely shrinks, so that the book spans many pages of memory.
std::string EntryContent(int i) {
    // Seeding with the entry's number gives the same text on each call, so a test can build the
    // expected content again instead of keeping it. One letter is added at a time, so the size
    // ends at exactly 24576 bytes.
    std::mt19937 random(static_cast<unsigned>(i));
    std::string content = "<p>page " + std::to_string(i) + " ";
    while (content.size() < 24 * 1024)
        content += static_cast<char>('a' + random() % 26);
    return content;
}

// The program's bytes stand-in (the marker once, as a reader holds it), then
// the entries.
std::string BookBytes() {
    // Two NULs follow the program's marker, so no name ending in 0xB6 starts there and the marker
    // does not count as an entry.
    std::string book = "MZP program bytes " + format::StartMarker() + std::string("\0\0", 2);
    for (int i = 0; i < kEntries; ++i)
        book += EncodeEntry(EntryName(i), EntryContent(i));
    return book;
}

// The ASSERT macros need a function that returns void; a failure leaves this helper only, not the
// test that called it.
void Truncate(const std::string& path, off_t size) {
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

void WriteAt(const std::string& path, off_t at, const std::string& bytes) {
    // Opened without O_TRUNC, so the bytes around the written ones stay and only the given range
    // changes. Writing at the file's size extends it.
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), at), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// The message of the error reading `name` throws; "(no error)" when none.
std::string ReadError(const std::string& name) {
    // Catches the general Exception, so that an error of the wrong kind shows up as a differing
    // message.
    try {
        std::string scratch;
        ReadEntryView(name, scratch);
    } catch (const Exception& error) {
        return error.Message();
    }
    return "(no error)";
}

class WatchedBookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteFileBytes(path_, book_);
        SetArchiveImagePath(path_);
        LoadArchiveImage();
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the image is let go of while dir_ and the book
        // in it still exist.
        ClearArchiveImage();
        SetArchiveImagePath("");
    }
    // The order matters: path_ is made from dir_, so dir_ has to be declared first.
    TempDir dir_;
    const std::string path_ = dir_.File("book");
    const std::string book_ = BookBytes();
};

TEST_F(WatchedBookTest, EveryChangeOfTheFileIsAReadErrorNamingIt) {
    ClearArchiveImage(); // each case loads the book afresh
    struct Case {
        const char* what;
        std::function<void(const std::string& path, const std::string& book)> change;
        const char* cause;
    };
    const Case cases[] = {
        {"truncated before the last entries",
         [](const std::string& path, const std::string& book) {
             Truncate(path, static_cast<off_t>(book.size() / 4));
         },
         "the file ended early"},
        {"truncated to nothing",
         [](const std::string& path, const std::string&) { Truncate(path, 0); },
         "the file ended early"},
        {"extended",
         [](const std::string& path, const std::string& book) {
             // Starts right behind the last byte. The book's own bytes stay as they were, and the
             // read is still refused.
             WriteAt(path, book.size(), "more bytes");
         },
         "the file was changed by another program"},
        {"written in place",
         [](const std::string& path, const std::string& book) {
             WriteAt(path, static_cast<off_t>(book.size() / 2), std::string(64, 'x'));
         },
         "the file was changed by another program"},
        {"rewritten whole, as long as before",
         [](const std::string& path, const std::string& book) {
             // The length stays the same, so the size alone cannot give the change away.
             WriteFileBytes(path, std::string(book.size(), 'y'));
         },
         "the file was changed by another program"},
    };
    for (const Case& test : cases) {
        // Each case starts from the whole book again, or the damage of the case before would carry
        // over.
        WriteFileBytes(path_, book_);
        LoadArchiveImage();
        EXPECT_EQ(ReadEntry(EntryName(0)), EntryContent(0)) << test.what;
        test.change(path_, book_);
        const std::string expected = "Stream read error\n" + path_ + ": " + test.cause;
        // The last entry has not been read yet and, in the first case, lies beyond the cut at a
        // quarter of the book. Entry 0 lies before that cut and was read without error, yet it
        // must now fail in the same way.
        EXPECT_EQ(ReadError(EntryName(kEntries - 1)), expected) << test.what;
        EXPECT_EQ(ReadError(EntryName(0)), expected) << test.what << ", read before";
        ClearArchiveImage();
    }
}

TEST_F(WatchedBookTest, AnUnchangedBookReadsAsWritten) {
    // Read from the last entry to the first, so that no read profits from the file's order.
    for (int i = kEntries - 1; i >= 0; --i)
        EXPECT_EQ(ReadEntry(EntryName(i)), EntryContent(i)) << EntryName(i);
    EXPECT_EQ(ArchiveEntryNames().size(), static_cast<std::size_t>(kEntries));
    EXPECT_NO_THROW(CheckArchiveImage());
}

TEST_F(WatchedBookTest, ATruncationUnderAReadingThreadIsItsReadError) {
    std::atomic<int> reads{0};
    // A plain string is enough: the reader thread writes it, and this thread looks at it only
    // after join.
    std::string error;
    std::thread reader([&] {
        try {
            // The bound ends the thread even if the truncation goes unnoticed; "(no error)" then
            // fails the prefix check.
            for (int round = 0; round < 100000; ++round)
                for (int i = 0; i < kEntries; ++i) {
                    // Wrong bytes become an exception too, whose message lacks the expected prefix
                    // and so fails the test.
                    if (ReadEntry(EntryName(i)) != EntryContent(i))
                        throw Exception("wrong bytes served for " + EntryName(i));
                    ++reads;
                }
            error = "(no error)";
        } catch (const Exception& failure) {
            error = failure.Message();
        }
    });
    // Waits for 80 reads, two full rounds, so that the cut comes while reading is well under way.
    while (reads < 2 * kEntries)
        std::this_thread::yield();
    Truncate(path_, static_cast<off_t>(book_.size() / 3));
    reader.join();
    const std::string prefix = "Stream read error\n" + path_ + ": ";
    // Has to be an ASSERT: with a message shorter than the prefix, the substr below would throw.
    ASSERT_EQ(error.compare(0, prefix.size(), prefix), 0) << error;
    const std::string cause = error.substr(prefix.size());
    // Which cause is reported depends on the moment the cut meets the read, so either one passes.
    EXPECT_TRUE(cause == "the file ended early" ||
                cause == "the file was changed by another program")
        << cause;
}

} // namespace
