/*
 * Builds small book images in memory, runs the book check on them and compares the exact list of
 * problems reported. An image is plain text followed by encoded entries, with one optional damaged
 * entry at the end. Each image is installed as the global archive, checked and cleared again, so
 * the cases do not see each other. A book without faults must give an empty list.
 */
#include "tools/pack/BookCheck.h"
#include "archive/BookImage.h"
#include "archive/Marker.h"
#include "tools/pack/EntryWriter.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Ends with a line break so that a case can append a further section directly. The home page is in
// lower case and still matches the entry INDEX.HTM.
const std::string kSettings = "[cSettings]\r\nDATA=11111111100000000000\r\nhome=index.htm\r\n";

// The smallest picture the reader shows: a 1 x 1 24-bit Windows bitmap.
std::string OnePixelBitmap() {
    // The total of 58 bytes is a 14-byte file header, a 40-byte info header and one row of 4
    // bytes; the pixels therefore start at 54.
    std::string bmp = "BM";
    // Bitmap fields are stored with the low byte first, so 58 becomes 3A 00 00 00.
    auto add32 = [&bmp](unsigned value) {
        for (int i = 0; i < 4; ++i)
            bmp += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    add32(58);
    add32(0);
    add32(54);
    add32(40);
    add32(1);
    add32(1);
    // The length is passed because the bytes contain NULs, which would otherwise end the string.
    // They are two 16-bit fields: 1 plane and 24 bits per pixel.
    bmp += std::string("\x01\x00\x18\x00", 4);
    add32(0);
    add32(4);
    add32(0);
    add32(0);
    add32(0);
    add32(0);
    // The pixel takes 3 bytes, and the fourth pads the row to a multiple of 4.
    return bmp + std::string("\x10\x20\x30\x00", 4);
}

std::string Image(const Entries& entries, const std::string& damaged = "") {
    std::string image = "stub " + StartMarker() + " code";
    for (const auto& [name, content] : entries)
        image += EncodeEntry(name, content);
    // The damaged entry has markers and name in place, so it is found as an entry and fails only
    // when its content is inflated.
    if (!damaged.empty())
        image += StartMarker() + damaged + kNameTerminator + "not zlib" + kEndMarker + damaged;
    return image;
}

std::vector<std::string> ProblemsOf(const std::string& image) {
    // The check takes no argument and works on the installed image, so the image must be set
    // first; the problems are turned into strings before it is cleared.
    SetArchiveImage(image);
    std::vector<std::string> lines;
    for (const CheckProblem& problem : CheckLoadedBook())
        lines.push_back(problem.where + ": " + problem.what);
    ClearArchiveImage();
    return lines;
}

TEST(CheckLoadedBook, FindsWhatWouldMakeTheReaderShowAWrongBook) {
    // The guide link must resolve to GUIDE/A.HTM, without its fragment and regardless of letter
    // case. The https link needs no entry.
    const std::string page = "<a href=\"guide/a.htm#x\">a</a><img src=\"LOGO.png\">"
                             "<a href=\"https://example.org/\">web</a>";
    struct Case {
        const char* what;
        Entries entries;
        std::string damaged;
        std::vector<std::string> problems;
    } cases[] = {
        {"a sound book",
         {{"XSE1.KELC", kSettings + "[cTool]\r\nbgColor=clCream\r\n"},
          {"XSE2.KELC", "INDEX.HTM\r\nGUIDE/A.HTM"},
          {"LOGO.KELC", OnePixelBitmap()},
          {"INDEX.HTM", page},
          {"GUIDE/A.HTM", "<a href=../index.htm>back</a>"},
          {"LOGO.PNG", "png"}},
         "",
         {}},
        {"a broken link",
         {{"XSE1.KELC", kSettings}, {"INDEX.HTM", page}, {"LOGO.PNG", "png"}},
         "",
         {"INDEX.HTM: link guide/a.htm#x: no entry GUIDE/A.HTM"}},
        {"a missing home page",
         {{"XSE1.KELC", "[cSettings]\r\nDATA=111\r\nhome=start.htm"}, {"INDEX.HTM", "x"}},
         "",
         {"settings: home page start.htm is no entry of the book"}},
        {"a damaged entry",
         {{"XSE1.KELC", kSettings}, {"INDEX.HTM", "x"}},
         "PAGE.HTM",
         {"PAGE.HTM: does not inflate: data error"}},
        {"no DATA",
         {{"XSE1.KELC", "[cSettings]\r\nhome=INDEX.HTM"}, {"INDEX.HTM", "x"}},
         "",
         {"settings: [cSettings] has no DATA: no buttons and no page would show"}},
        {"no settings at all",
         {{"INDEX.HTM", "x"}},
         "",
         {"settings: the book has no settings text (XSE1.KELC): no buttons and no page would "
          "show"}},
        {"pictures and colours the reader cannot use",
         {{"XSE1.KELC", kSettings + "[cTool]\r\ntxColor=#FF0000\r\n"},
          {"INDEX.HTM", "x"},
          {"B3.KELC", "GIF89a"}},
         "",
         {"settings: [cTool] txColor=#FF0000 is neither a colour name nor a number",
          "B3.KELC: the picture cannot be shown: Bitmap image is not valid"}},
        {"a page list naming no entry, and a logo asked for but missing",
         {{"XSE1.KELC", "[cSettings]\r\nDATA=000000000000000100001\r\nhome=INDEX.HTM"},
          {"XSE2.KELC", "INDEX.HTM\r\nGONE.HTM"},
          {"INDEX.HTM", "x"}},
         "",
         {"settings: DATA position 15 asks for the logo LOGO.KELC, which the book lacks",
          "page list: GONE.HTM is no entry of the book"}},
        {"page-list mode without a page list",
         {{"XSE1.KELC", "[cSettings]\r\nDATA=00000000000000000001\r\nhome=INDEX.HTM"},
          {"INDEX.HTM", "x"}},
         "",
         {"settings: DATA position 19 asks for page-list mode, but the book has no page list"}},
    };
    // Whole lists are compared, so an extra problem or a different order fails the case as well.
    for (const Case& c : cases)
        EXPECT_EQ(ProblemsOf(Image(c.entries, c.damaged)), c.problems) << c.what;
}

} // namespace
