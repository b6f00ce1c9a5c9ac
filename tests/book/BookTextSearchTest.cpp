// ebook-pack search --text over a whole book: which entries are searched, the
// book's code page setting, the ranked order and the two output forms.
#include "archive/BookImage.h"
#include "format/Marker.h"
#include "tools/pack/BookSearch.h"
#include "tools/pack/EntryWriter.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Entries go into the image in the order given, which is the book order that the ranking falls
// back on.
void LoadImage(const Entries& entries) {
    std::string image = "stub " + format::StartMarker() + " code";
    for (const auto& [name, content] : entries)
        image += EncodeEntry(name, content);
    SetArchiveImage(image);
}

class BookTextSearch : public testing::Test {
  protected:
    void SetUp() override {
        // STYLE.CSS and E.htm hold the word most often but must stay out of the results, one for
        // its type, the other for its small-letter extension. F.HTM has it only inside a tag. In
        // C.TXT the angle brackets are plain text, so "<guide>" counts.
        LoadImage({
            {"XSE1.KELC", "[search]\r\nmode=text\r\ncodepage=1251\r\n"},
            {"A.HTM", "<title>Intro</title><p>Guide, guide, GUIDE</p>"},
            {"B.HTM", "<title>The \"Guide\" \\ more</title><p>text</p>"},
            {"C.TXT", "<guide> guide"},
            // Windows-1251, as the book's settings say: "Гид guide".
            {"D.HTM", "<p>\xC3\xE8\xE4 guide</p>"},
            {"STYLE.CSS", "guide guide guide guide"},
            {"E.htm", "guide guide guide guide"},
            {"F.HTM", "<p class=guide>nothing</p>"},
        });
    }
    void TearDown() override { ClearArchiveImage(); }
};

TEST_F(BookTextSearch, ListsTitleHitsFirstThenByCountInBookOrder) {
    // B.HTM leads with a single hit because that hit is in its title; the rest follow by count, 3,
    // 2, 1. A page without a title is listed under its entry name.
    const std::vector<TextHit> hits = SearchLoadedBookText("Guide");
    EXPECT_EQ(TextHitsAsLines(hits), "B.HTM\t1\tThe \"Guide\" \\ more\n"
                                     "A.HTM\t3\tIntro\n"
                                     "C.TXT\t2\tC.TXT\n"
                                     "D.HTM\t1\tD.HTM\n");
    EXPECT_EQ(TextHitsAsJson(hits),
              "[\n"
              " {\"entry\": \"B.HTM\", \"count\": 1, \"title\": \"The \\\"Guide\\\" \\\\ more\"},\n"
              " {\"entry\": \"A.HTM\", \"count\": 3, \"title\": \"Intro\"},\n"
              " {\"entry\": \"C.TXT\", \"count\": 2, \"title\": \"C.TXT\"},\n"
              " {\"entry\": \"D.HTM\", \"count\": 1, \"title\": \"D.HTM\"}\n"
              "]\n");
}

TEST_F(BookTextSearch, ReadsPagesWithoutCharsetInTheBooksCodePage) {
    // The page names no charset, so 0xC3 0xE8 0xE4 becomes "Гид" only through the codepage setting
    // in XSE1.KELC. The query in capitals also needs letter case ignored outside ASCII.
    EXPECT_EQ(TextHitsAsLines(SearchLoadedBookText("ГИД")), "D.HTM\t1\tD.HTM\n");
}

TEST_F(BookTextSearch, FindsNothingForAnEmptyQuery) {
    // A blank and an empty quoted phrase leave no word to look for, which must give no hits rather
    // than every page.
    EXPECT_EQ(TextHitsAsJson(SearchLoadedBookText(" \"\" ")), "[]\n");
}

} // namespace
