/*
 * Checks that a Windows reader takes an icon and version information, and that a whole build with
 * them yields a consistent program or no book at all. The helpers assemble small icon files byte
 * by byte; BrandReader puts them into fixture programs, and the result is read back through
 * PeImage and ReadResources. Header fields are also read at their raw offsets, so the check does
 * not rest on those classes alone. The last tests go through WriteBook with a project that each
 * case spoils in one way.
 */
#include "tools/pack/ReaderBranding.h"

#include "format/Marker.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tests/tools/pack/PackFixtures.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/BookCheck.h"
#include "tools/pack/PeImage.h"
#include "tools/pack/ResourceTree.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A 32-bit and a 64-bit program, because their optional headers are laid out differently.
const char* const kTinyReaders[] = {"tiny-reader-i686.exe", "tiny-reader-x86_64.exe"};

std::string FixturePath(const std::string& name) {
    // The macro has to be a string literal, since the compiler joins it to the path that follows.
    return KELVRA_SOURCE_DIR "/tests/tools/pack/fixtures/" + name;
}

// A bitmap picture as icon files hold it: the header, then the pixels.
std::string BitmapPicture(int side, char fill) {
    std::string picture(40, '\0');
    WriteU32(picture, 0, 40);
    WriteU32(picture, 4, static_cast<uint32_t>(side));
    // Bitmaps in icons give twice their height, as colour rows and mask rows are counted together:
    // 32 for a picture 16 pixels high.
    WriteU32(picture, 8, static_cast<uint32_t>(2 * side));
    WriteU16(picture, 12, 1);
    WriteU16(picture, 14, 32);
    // Four bytes a pixel, so a side of 16 gives 40 + 1024 bytes. The fill byte lets a test tell
    // one picture from another.
    return picture + std::string(static_cast<std::size_t>(side * side * 4), fill);
}

// An icon file holding the pictures, each `side` pixels square.
std::string IconFile(const std::vector<std::string>& pictures) {
    std::string file(6, '\0');
    WriteU16(file, 2, 1);
    WriteU16(file, 4, static_cast<uint16_t>(pictures.size()));
    // The pictures start behind the whole directory, a 6-byte header and 16 bytes for each: with
    // two pictures, the first lies at 38.
    std::size_t offset = 6 + 16 * pictures.size();
    for (const std::string& picture : pictures) {
        std::string entry(16, '\0');
        entry[0] = entry[1] = 16;
        WriteU16(entry, 4, 1);
        WriteU16(entry, 6, 32);
        // Size at 8 and offset at 12 of each entry; a test below overwrites the offset to point
        // outside the file.
        WriteU32(entry, 8, static_cast<uint32_t>(picture.size()));
        WriteU32(entry, 12, static_cast<uint32_t>(offset));
        file += entry;
        offset += picture.size();
    }
    // Appended in the order in which the offsets were counted, or the entries would point at the
    // wrong pictures.
    for (const std::string& picture : pictures)
        file += picture;
    return file;
}

std::size_t CountOf(const std::string& bytes, const std::string& what) {
    std::size_t count = 0;
    for (auto at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + 1))
        ++count;
    return count;
}

// Good for ASCII alone: each character becomes its byte and a zero, which is UTF-16 with the low
// byte first, as version information stores its texts.
std::string Utf16(const std::string& ascii) {
    std::string out;
    // The braces matter: they make a string of these two characters, while parentheses would ask
    // for c zero bytes.
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

// Gives the first language of a resource. A missing type or name throws from at() and fails the
// test. The reference points into the tree, so the tree has to outlive it.
const ResourceData& Resource(const ResourceTree& tree, uint16_t type, uint16_t name) {
    return tree.at(ResourceId(type)).at(ResourceId(name)).begin()->second;
}

TEST(ReaderBrandingTest, PutsIconAndVersionIntoBothReaderLayoutsAndKeepsTheManifest) {
    for (const char* reader : kTinyReaders) {
        SCOPED_TRACE(reader);
        const std::string stub = ReadFileBytes(FixturePath(reader));
        // Kept to compare the manifest with after branding.
        const ResourceTree before = ReadResources(PeImage(stub));
        const std::vector<std::string> pictures = {BitmapPicture(16, 'a'), BitmapPicture(32, 'b')};
        VersionText text;
        text.description = "Pond Life";
        text.company = "Ada Writer";
        text.copyright = "(c) 2026 Ada Writer";
        ASSERT_TRUE(ParseVersionNumber("2.3.4.5", text.version));

        const std::string branded =
            BrandReader(stub, reader, ReadIconFile(IconFile(pictures)), text);

        const PeImage image(branded);
        // Branding adds one section and leaves the others in place. The resource directory is then
        // pointed at the new one, so Windows no longer looks at the old resources.
        ASSERT_EQ(image.Sections().size(), PeImage(stub).Sections().size() + 1);
        const PeSection& added = image.Sections().back();
        EXPECT_EQ(added.name, ".rsrc");
        EXPECT_EQ(image.Directory(kResourceDirectory).first, added.virtualAddress);
        EXPECT_EQ(added.rawOffset + added.rawSize, branded.size());
        // The optional header starts after the 4-byte signature and the 20-byte file header. The
        // two fields read from it, section alignment at 32 and image size at 56, have the same
        // offsets in 32-bit and 64-bit programs.
        const std::size_t optional = ReadU32(branded, 0x3C) + 24;
        // The image size has to be a multiple of the section alignment and reach past the end of
        // the new section.
        EXPECT_EQ(ReadU32(branded, optional + 56) % ReadU32(branded, optional + 32), 0u);
        EXPECT_GE(ReadU32(branded, optional + 56), added.virtualAddress + added.virtualSize);

        const ResourceTree after = ReadResources(image);
        // Type 24 is the manifest; its bytes must come through unchanged.
        EXPECT_EQ(Resource(after, 24, 1).bytes, Resource(before, 24, 1).bytes);
        // Icons are numbered from 1 in the order of the icon file.
        EXPECT_EQ(Resource(after, kIconResource, 1).bytes, pictures[0]);
        EXPECT_EQ(Resource(after, kIconResource, 2).bytes, pictures[1]);
        const std::string& group = Resource(after, kGroupIconResource, 1).bytes;
        // The group has a 6-byte header and 14 bytes for each picture, 34 in all. Its entries are
        // two bytes shorter than those of an icon file because they end in a 2-byte icon number,
        // at 12, instead of a 4-byte offset.
        ASSERT_EQ(group.size(), 6u + 2 * 14);
        EXPECT_EQ(ReadU16(group, 4), 2);
        EXPECT_EQ(ReadU16(group, 6 + 12), 1);
        EXPECT_EQ(ReadU16(group, 6 + 14 + 12), 2);
        EXPECT_EQ(ReadU32(group, 6 + 14 + 8), pictures[1].size());

        const std::string& version = Resource(after, kVersionResource, 1).bytes;
        // The version block starts with its own length, which has to match the resource.
        EXPECT_EQ(ReadU16(version, 0), version.size());
        for (const char* shown : {"FileDescription", "Pond Life", "CompanyName", "Ada Writer",
                                  "LegalCopyright", "(c) 2026 Ada Writer", "2.3.4.5"})
            EXPECT_NE(version.find(Utf16(shown)), std::string::npos) << shown;
        // The signature 0xFEEF04BD, low byte first, opens the block that holds the version as
        // numbers.
        const std::size_t fixed = version.find(std::string("\xBD\x04\xEF\xFE", 4));
        ASSERT_NE(fixed, std::string::npos);
        // Two parts share each 32-bit value, the first in the upper half: 2.3 gives 0x00020003 and
        // 4.5 gives 0x00040005.
        EXPECT_EQ(ReadU32(version, fixed + 8), 0x00020003u);
        EXPECT_EQ(ReadU32(version, fixed + 12), 0x00040005u);

        // A second marker would make the bare reader pass for a book with entries.
        EXPECT_EQ(CountOf(branded, format::StartMarker()), 1u);
        // Counted again over the finished bytes. The offset tells PeChecksum where the stored sum
        // lies, so that it leaves those four bytes out.
        PeChecksum checksum(PeChecksumOffset(branded));
        checksum.Add(branded);
        EXPECT_EQ(ReadU32(branded, PeChecksumOffset(branded)), checksum.Value());
    }
}

TEST(ReaderBrandingTest, BrandingTwiceReplacesTheIconInsteadOfAddingOne) {
    const std::string stub = ReadFileBytes(FixturePath(kTinyReaders[0]));
    const std::string once =
        BrandReader(stub, "stub", ReadIconFile(IconFile({BitmapPicture(16, 'a')})), {});
    // The input is already branded. The new picture has to take number 1 from the old one, and the
    // fill bytes 'a' and 'z' show which of them is there.
    const std::string twice =
        BrandReader(once, "stub", ReadIconFile(IconFile({BitmapPicture(16, 'z')})), {});
    const ResourceTree tree = ReadResources(PeImage(twice));
    EXPECT_EQ(tree.at(ResourceId(kIconResource)).size(), 1u);
    EXPECT_EQ(Resource(tree, kIconResource, 1).bytes, BitmapPicture(16, 'z'));
    EXPECT_EQ(tree.at(ResourceId(kVersionResource)).size(), 1u);
}

TEST(ReaderBrandingTest, NewSectionFollowsTheLastSectionAndTheSymbolTableMovesBehindIt) {
    // Tools that read resources by the section table alone (wrestool) need
    // the section data without a gap before it.
    const std::string stub = ReadFileBytes(FixturePath("tiny-reader-i686-symbols.exe"));
    // The file header follows the 4-byte signature; its field at 8 is the file offset of the
    // symbol table.
    const std::size_t fileHeader = ReadU32(stub, 0x3C) + 4;
    const uint32_t symbols = ReadU32(stub, fileHeader + 8);
    // Makes sure the fixture has a symbol table inside the file, without which the test would show
    // nothing.
    ASSERT_NE(symbols, 0u);
    ASSERT_LT(symbols, stub.size());

    // Without an icon and with empty version texts, a version resource is still added, as the last
    // line checks.
    const std::string branded = BrandReader(stub, "stub", std::nullopt, {});

    const PeImage image(branded);
    const PeSection& added = image.Sections().back();
    // The new section takes the place where the symbol table began, directly behind the old
    // sections.
    EXPECT_EQ(added.rawOffset, symbols);
    const uint32_t moved = ReadU32(branded, fileHeader + 8);
    EXPECT_EQ(moved, added.rawOffset + added.rawSize);
    // Compared up to the end of the file, so whatever follows the symbols, such as their string
    // table, has to move along unchanged.
    EXPECT_EQ(branded.substr(moved), stub.substr(symbols));
    EXPECT_EQ(ReadResources(image).count(ResourceId(kVersionResource)), 1u);
}

TEST(ReaderBrandingTest, ChecksumMatchesTheKnownValueOfASmallFile) {
    // Words 0x0201 and 0x0003 (the checksum field at 4..7 left out), plus
    // the length 10.
    const std::string bytes("\x01\x02\x03\x00\xFF\xFF\xFF\xFF\x00\x00", 10);
    PeChecksum whole(4), pieces(4);
    whole.Add(bytes);
    pieces.Add(bytes.substr(0, 3));
    // The cut after three bytes falls inside the word 0x0003, so the sum has to remember whether
    // it stands at an odd byte between calls. Both ways give 0x0201 + 0x0003 + 10 = 526.
    pieces.Add(bytes.substr(3));
    EXPECT_EQ(whole.Value(), 0x0201u + 0x0003u + 10u);
    EXPECT_EQ(pieces.Value(), whole.Value());
}

// One to four numbers, each up to 65535, with missing ones read as 0. Empty parts, signs, letters
// and a fifth number are refused.
TEST(ReaderBrandingTest, ReadsVersionNumbers) {
    struct Case {
        const char* text;
        bool valid;
        std::array<uint16_t, 4> version;
    };
    const Case cases[] = {
        {"1.2.3.4", true, {1, 2, 3, 4}},
        {"7", true, {7, 0, 0, 0}},
        {"65535.0.0.1", true, {65535, 0, 0, 1}},
        {"65536", false, {}},
        {"1.2.3.4.5", false, {}},
        {"", false, {}},
        {"1..2", false, {}},
        {"1.2.", false, {}},
        {"v1.2", false, {}},
        {"1.-2", false, {}},
    };
    for (const Case& c : cases) {
        // Filled with 9 so that the zeros expected for "7" must have been written by the parser.
        std::array<uint16_t, 4> version{9, 9, 9, 9};
        EXPECT_EQ(ParseVersionNumber(c.text, version), c.valid) << c.text;
        // After a refusal the array is not checked, so a caller should not use it.
        if (c.valid) {
            EXPECT_EQ(version, c.version) << c.text;
        }
    }
}

TEST(ReaderBrandingTest, RefusesBrokenIconFilesSayingWhatIsWrong) {
    std::string outside = IconFile({BitmapPicture(16, 'a')});
    // Offset field of the first entry, 12 bytes into it behind the 6-byte header; 1000000 lies far
    // beyond the end of the file.
    WriteU32(outside, 6 + 12, 1000000);
    std::string cut = IconFile({BitmapPicture(16, 'a'), BitmapPicture(16, 'b')});
    // Twenty bytes leave the header, which announces two pictures, and 14 of the 16 bytes of the
    // first entry.
    cut.resize(20);
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"GIF89a......", "not an icon file"},
        {std::string("\0\0\1\0\0\0", 6), "holds no picture"},
        {cut, "cut short"},
        {outside, "picture 1 lies outside the file"},
        {IconFile({std::string(60, 'x')}), "picture 1 is neither a PNG nor a bitmap"},
    };
    for (const auto& c : cases)
        EXPECT_NE(ErrorOf([&] { ReadIconFile(c.bytes); }).find(c.message), std::string::npos)
            << c.message;
}

TEST(ReaderBrandingTest, ReadsPngPicturesAsTheyAre) {
    // The signature is enough for the picture to be taken as a PNG; the rest is filler that has to
    // come back unchanged.
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + "rest of a png";
    const ProgramIcon icon = ReadIconFile(IconFile({png}));
    ASSERT_EQ(icon.pictures.size(), 1u);
    EXPECT_EQ(icon.pictures[0], png);
}

// ebook-pack build with an icon and version information: every refusal names
// the file at fault and leaves neither the book nor a partial one behind.
class BrandedBuildTest : public ::testing::Test {
  protected:
    // A project that builds as it stands, so that each refusal below comes from the one thing its
    // case changes.
    void SetUp() override {
        fs::create_directories(dir.Path() / "site");
        WriteFileBytes(dir.File("site/index.htm"), "<html><body>home</body></html>");
        WriteFileBytes(dir.File("book.ico"), IconFile({BitmapPicture(16, 'a')}));
        options.readerStub = FixturePath(kTinyReaders[0]);
        options.folder = dir.File("site");
        options.title = "Pond Life";
        options.icon = dir.File("book.ico");
        options.version = "1.2.3.4";
    }

    // The options are read when this is called, so a test may change them first. Any standard
    // exception is caught, not just PackError, and its message returned.
    std::string Build() {
        return ErrorOf([&] { WriteBook(options, dir.File("book.exe"), {}); });
    }

    TempDir dir;
    BuildOptions options;
};

TEST_F(BrandedBuildTest, ChecksumCoversTheWholeBook) {
    ASSERT_EQ(Build(), "(no error)");
    const std::string book = ReadFileBytes(dir.File("book.exe"));
    // The sum has to include the entries behind the reader as well, so the one made for the
    // branded reader alone would not match here.
    PeChecksum checksum(PeChecksumOffset(book));
    checksum.Add(book);
    EXPECT_EQ(ReadU32(book, PeChecksumOffset(book)), checksum.Value());
    const ResourceTree tree = ReadResources(PeImage(book));
    // No description is set in the options, so the text found here comes from the book's title.
    EXPECT_NE(Resource(tree, kVersionResource, 1).bytes.find(Utf16("Pond Life")),
              std::string::npos);
}

TEST_F(BrandedBuildTest, RefusesBadInputNamingTheFileAndLeavesNoBook) {
    const std::string noResources = dir.File("no-resources.exe");
    {
        PeImage image(ReadFileBytes(options.readerStub));
        // The resource data stays in the file; emptying its directory entry is what makes the
        // reader count as having none.
        image.SetDirectory(kResourceDirectory, 0, 0);
        WriteFileBytes(noResources, image.Bytes());
    }
    const std::string signedReader = dir.File("signed.exe");
    {
        PeImage image(ReadFileBytes(options.readerStub));
        // An entry in the certificate directory is enough for the reader to count as signed; the
        // bytes added for it are all zero.
        image.SetDirectory(kCertificateDirectory, 0x1200, 0x400);
        WriteFileBytes(signedReader, image.Bytes() + std::string(0x400, '\0'));
    }
    // The picture is a good bitmap up to the marker, so the refusal is for the marker. Put into
    // the reader, it would be a second one beside the reader's own.
    WriteFileBytes(dir.File("marker.ico"),
                   IconFile({BitmapPicture(16, 'a') + format::StartMarker() + "tail"}));
    WriteFileBytes(dir.File("broken.ico"), "not an icon");
    WriteFileBytes(dir.File("huge.ico"), IconFile({BitmapPicture(16, 'a')}));
    // One byte over the limit of 4194304. The start is still a good icon, so the size alone is the
    // reason to refuse it.
    fs::resize_file(dir.File("huge.ico"), kMaxIconFileSize + 1);
    WriteFileBytes(dir.File("elf-reader"), "\x7F"
                                           "ELF " +
                                               format::StartMarker());

    const struct {
        // Each case changes one option of the good project. The messages are compared in part, and
        // for the missing icon just up to its path.
        std::function<void(BuildOptions&)> change;
        std::string message;
    } cases[] = {
        {[&](BuildOptions& o) { o.readerStub = noResources; },
         "reader " + noResources + ": it has no resource section"},
        {[&](BuildOptions& o) { o.readerStub = signedReader; },
         "reader " + signedReader + ": it is signed"},
        {[&](BuildOptions& o) { o.icon = dir.File("marker.ico"); },
         "icon " + dir.File("marker.ico") + " holds the bytes"},
        {[&](BuildOptions& o) { o.icon = dir.File("broken.ico"); },
         "icon " + dir.File("broken.ico") + ": it is not an icon file"},
        {[&](BuildOptions& o) { o.icon = dir.File("huge.ico"); },
         "icon " + dir.File("huge.ico") + ": 4194305 bytes is too large"},
        {[&](BuildOptions& o) { o.icon = dir.File("missing.ico"); },
         "icon " + dir.File("missing.ico")},
        {[&](BuildOptions& o) { o.readerStub = dir.File("elf-reader"); },
         "need a Windows reader; " + dir.File("elf-reader") + " is not one"},
        {[&](BuildOptions& o) { o.version = "1.2.x"; }, "--version \"1.2.x\" is not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The change is undone after each case, or the next would start from options that are
        // already spoilt.
        BuildOptions saved = options;
        c.change(options);
        // The second Build() runs just when the check fails, since the text after the macro is
        // evaluated only then.
        EXPECT_NE(Build().find(c.message), std::string::npos) << Build();
        EXPECT_FALSE(fs::exists(dir.File("book.exe")));
        EXPECT_FALSE(fs::exists(dir.File("book.exe.partial")));
        options = saved;
    }
}

} // namespace
