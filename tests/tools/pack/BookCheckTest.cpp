#include "tools/pack/BookCheck.h"
#include "archive/BookImage.h"
#include "format/Marker.h"
#include "tools/pack/EntryWriter.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Ends with a line break so that a case can append another section, such as [cTool]. The home page
// is in small letters while the entry is INDEX.HTM; the sound book expects no problem, so the
// check has to find the page whatever the case of its letters.
const std::string kSettings = "[cSettings]\r\nDATA=11111111100000000000\r\nhome=index.htm\r\n";

// The smallest picture the reader shows: a 1 x 1 24-bit Windows bitmap.
std::string OnePixelBitmap() {
    std::string bmp = "BM";
    // Appends the low byte first, as the bitmap format wants: 58 becomes 3A 00 00 00.
    auto add32 = [&bmp](unsigned value) {
        for (int i = 0; i < 4; ++i)
            bmp += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // Size of the whole file: 14 bytes of file header, 40 of picture header and 4 of pixel data.
    add32(58);
    add32(0);
    // Offset of the pixel data, 14 + 40; the next value is the size of the picture header alone.
    add32(54);
    add32(40);
    add32(1);
    add32(1);
    // Two 16-bit fields: one plane, and 24 (0x18) bits a pixel. The length is passed because the
    // text holds zero bytes; without it the string would end after its first byte and shift all
    // that follows.
    bmp += std::string("\x01\x00\x18\x00", 4);
    add32(0);
    // Size of the pixel data: one pixel takes 3 bytes, and a bitmap row is padded to a multiple of
    // 4.
    add32(4);
    add32(0);
    add32(0);
    add32(0);
    add32(0);
    return bmp + std::string("\x10\x20\x30\x00", 4);
}

std::string Image(const Entries& entries, const std::string& damaged = "") {
    // The stub holds a start marker that begins no entry, and the sound book expects no line about
    // it.
    std::string image = "stub " + format::StartMarker() + " code";
    for (const auto& [name, content] : entries)
        image += EncodeEntry(name, content);
    // The damaged entry is put together by hand: its markers and both copies of its name are in
    // place and only the data is no zlib stream, so the expected message is about inflating and
    // not about a missing entry.
    if (!damaged.empty())
        image += format::StartMarker() + damaged + format::kNameTerminator + "not zlib" +
                 format::kEndMarker + damaged;
    return image;
}

std::vector<std::string> ProblemsOf(const std::string& image) {
    SetArchiveImage(image);
    std::vector<std::string> lines;
    for (const CheckProblem& problem : CheckLoadedBook())
        lines.push_back(problem.where + ": " + problem.what);
    // The lines hold their own text, so they stay valid once the image is gone.
    ClearArchiveImage();
    return lines;
}

TEST(CheckLoadedBook, FindsWhatWouldMakeTheReaderShowAWrongBook) {
    // Links to two entries and to one web address. The fragment and the case of the letters do not
    // count: guide/a.htm#x needs GUIDE/A.HTM and LOGO.png needs LOGO.PNG. The web address is
    // expected to give no line.
    const std::string page = "<a href=\"guide/a.htm#x\">a</a><img src=\"LOGO.png\">"
                             "<a href=\"https://example.org/\">web</a>";
    struct Case {
        const char* what;
        Entries entries;
        std::string damaged;
        // Compared as a whole list, so the number of lines and their order matter as well as their
        // text.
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
        {"contents items whose page is no entry; a fragment is no part of the page",
         {{"XSE1.KELC", kSettings},
          {"XSE3.KELC", "0\tStart\tINDEX.HTM#top\n1\tGone\tGONE.HTM#a\n0\tSmall\tindex.htm\n"
                        "0\tLost\tlost.htm\n1\tAlso gone\tgone.htm#b\n2\tAnd again\tGONE.HTM\n"},
          {"INDEX.HTM", "x"}},
         "",
         {"contents: 3 items open GONE.HTM, which is no entry of the book, e.g. \"Gone\"",
          "contents: item \"Lost\" opens LOST.HTM, which is no entry of the book"}},
        {"page-list mode without a page list",
         {{"XSE1.KELC", "[cSettings]\r\nDATA=00000000000000000001\r\nhome=INDEX.HTM"},
          {"INDEX.HTM", "x"}},
         "",
         {"settings: DATA position 19 asks for page-list mode, but the book has no page list"}},
        {"links of style sheets, style elements and attributes, and srcset",
         {{"XSE1.KELC", kSettings},
          {"INDEX.HTM", "<style>@import 'css/a.css'; b { background: url(\"no1.png\") }</style>"
                        "<p style=\"background: url(&quot;no2.png&quot;)\">"
                        "<img srcset=\"pic.png 1x, no3.png 2x\"><iframe src=no4.htm></iframe>"},
          {"CSS/A.CSS",
           "@import url(b.css); /* url(gone.png) */ p { background: url(../no5.png) }"},
          {"CSS/B.CSS", "p { background: url( 'pic.png' ) }"},
          {"PIC.PNG", "png"}},
         "",
         {"INDEX.HTM: link no1.png: no entry NO1.PNG", "INDEX.HTM: link no2.png: no entry NO2.PNG",
          "INDEX.HTM: link no3.png: no entry NO3.PNG", "INDEX.HTM: link no4.htm: no entry NO4.HTM",
          "CSS/A.CSS: link ../no5.png: no entry NO5.PNG",
          "CSS/B.CSS: link pic.png: no entry CSS/PIC.PNG"}},
        {"a target many pages miss is one line; a page that misses it twice counts once",
         {{"XSE1.KELC", kSettings},
          {"A.HTM", "<img src=pics/logo.png><img src=PICS/LOGO.PNG>"},
          {"B.HTM", "<img src=pics/logo.png>"},
          {"C.HTM", "<img src=pics/logo.png><a href=x.htm>"},
          {"INDEX.HTM", "x"}},
         "",
         {"PICS/LOGO.PNG: no such entry, linked from 3 pages, e.g. A.HTM, B.HTM",
          "C.HTM: link x.htm: no entry X.HTM"}},
        {"links from the root: in memory the book's root is an empty page",
         {{"XSE1.KELC", kSettings}, {"INDEX.HTM", "<a href=\"/\">top</a><a href=/index.htm>i</a>"}},
         "",
         {"INDEX.HTM: link /: the book's root, where the reader shows an empty page"}},
        {"links from the root fail in folder mode",
         {{"XSE1.KELC", "[cSettings]\r\nDATA=111111111000000001\r\nhome=index.htm\r\n"},
          {"INDEX.HTM", "<a href=/index.htm>i</a><a href=index.htm>i</a>"}},
         "",
         {"INDEX.HTM: link /index.htm: starts at the root, which in folder mode is the root of "
          "the disk, not of the book"}},
        {"an empty splash is no splash; an invalid one is reported as such",
         {{"XSE1.KELC", kSettings}, {"INDEX.HTM", "x"}, {"XSE0.KELC", ""}, {"LOGO.KELC", "BMx"}},
         "",
         {"XSE0.KELC: the splash picture is empty: the reader shows no splash",
          "LOGO.KELC: the picture cannot be shown: Bitmap image is not valid"}},
    };
    // EXPECT lets the remaining cases run after a failure, and the case's description tells which
    // one failed.
    for (const Case& c : cases)
        EXPECT_EQ(ProblemsOf(Image(c.entries, c.damaged)), c.problems) << c.what;
}

} // namespace
