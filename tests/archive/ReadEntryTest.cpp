/*
 * Builds book images in memory, program bytes followed by packed entries, and checks what
 * ReadEntry and ReadEntryView return or throw for them. As RawEntry spells out, an entry is the
 * start marker, the name, 0xB6, a zlib stream, the end marker and the name again. A read looks for
 * the first key and then for the second one behind it. The image and its path are shared by the
 * whole process, so the fixture clears them after each test. Later tests set a path instead and
 * let the image come from a file.
 */
#include "archive/BookImage.h"
#include "archive/Inflate.h"
#include "format/Marker.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/pack/EntryWriter.h"
#include "ui/Streams.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// A stand-in for the reader's program bytes: holds the marker once, followed by
// bytes that look like a name but have no 0xB6 after them.
std::string ProgramBytes() {
    // The explicit length keeps the NUL bytes, where a plain literal would stop after INDEX.HTM.
    // The name has 9 bytes, the NULs 2 and " end" 4, so the 16th byte is the literal's own closing
    // NUL.
    return "MZP\x01program bytes " + format::StartMarker() + std::string("INDEX.HTM\0\0 end", 16);
}

// Gives the bare zlib stream of a text, so that a test can cut it short or add bytes to it before
// storing it.
std::string Zlib(const std::string& text) {
    // compressBound gives the largest size the result can have. compress2 replaces it with the
    // real length, and the resize below drops the unused tail, which would otherwise count as
    // content.
    uLongf size = compressBound(text.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(text.data()), text.size(), 9);
    out.resize(size);
    return out;
}

// Stores the content exactly as given, with no compression, so an entry can hold an empty, cut or
// damaged stream. The name is repeated after the end marker because the two together form the key
// that closes the entry.
std::string RawEntry(const std::string& name, const std::string& content) {
    return format::StartMarker() + name + format::kNameTerminator + content + format::kEndMarker +
           name;
}

// Turns the outcome of a read into text that can be compared. Only decompression errors are
// caught; another exception leaves the helper and fails the test.
std::string ErrorOf(const std::string& name) {
    try {
        ReadEntry(name);
    } catch (const EZDecompressionError& error) {
        return error.Message();
    }
    return "(no error)";
}

class ReadEntryTest : public ::testing::Test {
  protected:
    // The image and the path outlive a test, so one left behind would be what the next test reads
    // from.
    void TearDown() override {
        ClearArchiveImage();
        SetArchiveImagePath("");
    }
};

TEST_F(ReadEntryTest, FindsEntriesByNameInAnyLetterCase) {
    SetArchiveImage(ProgramBytes() + EncodeEntry("XSE1.KELC", "[cSettings]") +
                    EncodeEntry("PICS/ONE.BMP", "BMpicture") + EncodeEntry("INDEX.HTM", "<p>home"));
    // Names are stored in capitals and asked for in mixed case. A backslash does not stand for the
    // slash of a stored name. INDEX finds nothing although INDEX.HTM begins with it, because 0xB6
    // must follow the name directly. A name that is not found gives empty content, not an error.
    const std::pair<const char*, const char*> cases[] = {{"XSE1.KELC", "[cSettings]"},
                                                         {"xse1.kelc", "[cSettings]"},
                                                         {"Xse1.Kelc", "[cSettings]"},
                                                         {"pics/one.bmp", "BMpicture"},
                                                         {"INDEX.HTM", "<p>home"},
                                                         {"missing.htm", ""},
                                                         {"PICS\\ONE.BMP", ""},
                                                         {"", ""},
                                                         {"INDEX", ""}};
    for (auto [name, content] : cases)
        EXPECT_EQ(ReadEntry(name), content) << name;
}

TEST_F(ReadEntryTest, LetterCaseRulesOfStoredNames) {
    // A stored small letter can never be asked for; a letter outside ASCII only
    // matches the very same bytes.
    SetArchiveImage(ProgramBytes() + EncodeEntry("lower.htm", "small") +
                    EncodeEntry("\xC9T\xC9.HTM", "accented"));
    // The lookup behaves as if a to z in the asked name were raised first: "lower.htm" is looked
    // for as LOWER.HTM, which differs from the stored bytes. For the accented name only the t
    // between the two 0xC9 bytes changes.
    EXPECT_EQ(ReadEntry("lower.htm"), "");
    EXPECT_EQ(ReadEntry("LOWER.HTM"), "");
    EXPECT_EQ(ReadEntry("\xC9t\xC9.htm"), "accented");
    EXPECT_EQ(ReadEntry("\xE9T\xE9.HTM"), "");
}

TEST_F(ReadEntryTest, FirstOfTwoEntriesWithTheSameNameWins) {
    SetArchiveImage(ProgramBytes() + EncodeEntry("A.HTM", "first") +
                    EncodeEntry("A.HTM", "second"));
    EXPECT_EQ(ReadEntry("a.htm"), "first");
}

TEST_F(ReadEntryTest, NamesThatDifferByATailReadCorrectlyInEitherOrder) {
    // No 0xB6 follows the name in an end key, so the end key of PAGE.HTM is also the beginning of
    // that of PAGE.HTML. With the long entry first, a search for the short one's end that began
    // too early would stop inside the long entry.
    for (bool shortFirst : {true, false}) {
        std::string shortEntry = EncodeEntry("PAGE.HTM", "short name");
        std::string longEntry = EncodeEntry("PAGE.HTML", "long name");
        SetArchiveImage(ProgramBytes() +
                        (shortFirst ? shortEntry + longEntry : longEntry + shortEntry));
        EXPECT_EQ(ReadEntry("PAGE.HTM"), "short name") << shortFirst;
        EXPECT_EQ(ReadEntry("PAGE.HTML"), "long name") << shortFirst;
    }
}

TEST_F(ReadEntryTest, TheProgramsOwnMarkerIsNeverAnEntry) {
    SetArchiveImage(ProgramBytes());
    // The program bytes hold the marker and INDEX.HTM, but a NUL follows where an entry has 0xB6.
    // The search has to pass over this place and, in the second image, go on to the real entry.
    EXPECT_EQ(ReadEntry("INDEX.HTM"), "");
    SetArchiveImage(ProgramBytes() + EncodeEntry("INDEX.HTM", "real page"));
    EXPECT_EQ(ReadEntry("INDEX.HTM"), "real page");
}

TEST_F(ReadEntryTest, ContentRules) {
    const std::string stream = Zlib("page text");
    // SHORT.HTM loses 6 bytes: the 4 of the zlib checksum and the last 2 of the deflate data.
    // DAMAGED.HTM has a valid zlib header, then a space (0x20) that opens a stored block; its
    // length bytes "no" are not matched by the complement expected in "t ", hence a data error and
    // not a buffer error.
    SetArchiveImage(ProgramBytes() + RawEntry("EMPTY.HTM", "") + RawEntry("ZERO.HTM", Zlib("")) +
                    RawEntry("TRAILING.HTM", stream + "garbage after the stream") +
                    RawEntry("SHORT.HTM", stream.substr(0, stream.size() - 6)) +
                    RawEntry("DAMAGED.HTM", "\x78\x9C not deflate data at all") +
                    format::StartMarker() + "NOEND.HTM" + format::kNameTerminator + stream);
    EXPECT_EQ(ReadEntry("TRAILING.HTM"), "page text");
    EXPECT_EQ(ReadEntry("ZERO.HTM"), ""); // indistinguishable from an absent entry
    EXPECT_EQ(ErrorOf("EMPTY.HTM"), "buffer error");
    EXPECT_EQ(ErrorOf("SHORT.HTM"), "buffer error");
    EXPECT_EQ(ErrorOf("DAMAGED.HTM"), "data error");
    // The stream is whole, but without an end key it is not used: the error is the same as for
    // EMPTY.HTM, which has no content bytes.
    EXPECT_EQ(ErrorOf("NOEND.HTM"), "buffer error");
}

// The view gives what ReadEntry gives, from a page that fits the kept
// scratch to one far beyond it that inflates to many times its size.
TEST_F(ReadEntryTest, ReadEntryViewGivesWhatReadEntryGives) {
    std::string big;
    // The line number wraps at 97, so the text repeats and deflates to a small part of its size.
    for (int i = 0; big.size() < 3 * kKeptScratch; ++i)
        big += "<p>line " + std::to_string(i % 97) + " of a long page</p>\n";
    const std::string stream = Zlib("page text");
    SetArchiveImage(ProgramBytes() + EncodeEntry("SMALL.HTM", "small page") +
                    EncodeEntry("BIG.HTM", big) + EncodeEntry("ZERO.HTM", "") +
                    RawEntry("TRAILING.HTM", stream + "garbage after the stream") +
                    RawEntry("SHORT.HTM", stream.substr(0, stream.size() - 6)) +
                    RawEntry("DAMAGED.HTM", "\x78\x9C not deflate data at all"));
    // One scratch serves every call and starts with foreign text, so bytes left by an earlier read
    // would show. The order of names makes the content grow, shrink to nothing and grow again.
    std::string scratch = "left from before";
    for (const char* name :
         {"SMALL.HTM", "BIG.HTM", "ZERO.HTM", "TRAILING.HTM", "small.htm", "BIG.HTM", "NONE.HTM"}) {
        SCOPED_TRACE(name);
        // The view is compared at once, before the next call gets the same scratch to write to.
        EXPECT_EQ(ReadEntryView(name, scratch), ReadEntry(name));
    }
    for (const char* name : {"SHORT.HTM", "DAMAGED.HTM"}) {
        SCOPED_TRACE(name);
        std::string error = "(no error)";
        try {
            ReadEntryView(name, scratch);
        } catch (const EZDecompressionError& thrown) {
            error = thrown.Message();
        }
        EXPECT_EQ(error, ErrorOf(name));
    }
}

TEST_F(ReadEntryTest, EndKeyIsSearchedFromTheContentOnward) {
    // The end key of B.HTM also stands before the entry; only the one after counts.
    SetArchiveImage(ProgramBytes() + std::string(format::kEndMarker) + "B.HTM" +
                    EncodeEntry("B.HTM", "bee"));
    EXPECT_EQ(ReadEntry("B.HTM"), "bee");
}

TEST_F(ReadEntryTest, NameHoldingTheTerminatorBehavesAsAPlainSearch) {
    // Marker + "A" 0xB6 "B" + 0xB6 occurs at the start: the name spans what looks
    // like two fields, and the content is what follows the second 0xB6.
    const std::string odd = std::string("A") + format::kNameTerminator + "B";
    SetArchiveImage(ProgramBytes() + format::StartMarker() + odd + format::kNameTerminator +
                    Zlib("odd one") + format::kEndMarker + odd);
    EXPECT_EQ(ReadEntry(odd), "odd one");
    // The end key for "A" is found as well, since the name after the end marker begins with "A".
    // The content then starts with 0x42 0xB6, which is no zlib header: 0x42B6 is not a multiple of
    // 31.
    EXPECT_EQ(ErrorOf("A"), "data error"); // "A" finds "B" 0xB6 + stream as its content
}

TEST_F(ReadEntryTest, TinyImagesHoldNoEntries) {
    // One byte, a marker with nothing after it, and a name that goes on where "A" would need its
    // 0xB6. Each image ends before a full entry could, so the search must stop at its end.
    for (const std::string& image :
         {std::string("x"), format::StartMarker(), format::StartMarker() + "AB\xB6xyz"}) {
        SetArchiveImage(image);
        EXPECT_EQ(ReadEntry("A"), "");
    }
}

TEST_F(ReadEntryTest, LoadsTheImageFromItsFileWhenEmpty) {
    TempDir dir;
    const std::string book = dir.File("book.exe");
    WriteFileBytes(book, ProgramBytes() + EncodeEntry("XSE2.KELC", "a.htm\r\nb.htm"));
    SetArchiveImagePath(book);
    // With no image held, the ReadEntry below has to load the file itself.
    ClearArchiveImage();
    EXPECT_EQ(ReadEntry("xse2.kelc"), "a.htm\r\nb.htm");
    EXPECT_EQ(ArchiveImage(), ReadFileBytes(book));

    // Loading again replaces the content with the file's new bytes.
    WriteFileBytes(book, ProgramBytes() + EncodeEntry("XSE2.KELC", "changed"));
    LoadArchiveImage();
    EXPECT_EQ(ReadEntry("XSE2.KELC"), "changed");
}

TEST_F(ReadEntryTest, AFileThatCannotBeOpenedKeepsThePreviousImage) {
    TempDir dir;
    SetArchiveImage("previous image");
    const std::string missing = dir.File("missing.exe");
    SetArchiveImagePath(missing);
    try {
        LoadArchiveImage();
        // FAIL returns from the test and throws nothing, so the handler below cannot hide a load
        // that went through.
        FAIL() << "no error";
    } catch (const EStreamError& error) {
        EXPECT_EQ(error.Message(), "Cannot open file " + missing);
    }
    // The load has to open the new file before it lets go of the image it holds.
    EXPECT_EQ(ArchiveImage(), "previous image");
}

// The reader starts loading its own file before its window system starts: the
// load that takes it gives what a plain load gives, once; a file set meanwhile
// is read as set.
TEST_F(ReadEntryTest, AnEarlyLoadGivesWhatAPlainLoadGives) {
    LoadArchiveImage();
    // The image and names are copied out, since the image they came from is cleared before they
    // are compared.
    const std::string image(ArchiveImage());
    const std::vector<std::string> names = ArchiveEntryNames();
    // Two empty images would also compare equal, so the checks below need one with content.
    ASSERT_FALSE(image.empty());

    ClearArchiveImage();
    StartLoadingArchiveImage();
    TempDir dir;
    const std::string book = dir.File("book.exe");
    WriteFileBytes(book, ProgramBytes() + EncodeEntry("XSE2.KELC", "set meanwhile"));
    // The path changes after the early load has begun and before a load could take its result. The
    // next load must give this file and not the bytes read early.
    SetArchiveImagePath(book);
    LoadArchiveImage();
    EXPECT_EQ(ReadEntry("XSE2.KELC"), "set meanwhile");

    SetArchiveImagePath("");
    LoadArchiveImage();
    EXPECT_EQ(ArchiveImage(), image);
    EXPECT_EQ(ArchiveEntryNames(), names);
    ClearArchiveImage();
    LoadArchiveImage(); // read again, as without an early load
    EXPECT_EQ(ArchiveImage(), image);
}

TEST(StringToStream, WritesAllBytesAndRewinds) {
    ui::TMemoryStream stream;
    // The length of 8 carries the NUL in the third byte through. The position must be back at 0,
    // or a reader of the stream would start at its end.
    ui::StringToStream(std::string("BM\0\x01rest", 8), stream);
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_EQ(stream.Bytes(), std::string("BM\0\x01rest", 8));
    ui::TMemoryStream empty;
    ui::StringToStream("", empty);
    EXPECT_EQ(empty.Size(), 0);
    EXPECT_EQ(empty.Position(), 0);
}

} // namespace
