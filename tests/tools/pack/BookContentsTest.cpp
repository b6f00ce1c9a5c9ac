/*
 * Follows a book's table of contents from its source to the entry stored in the book. An outline
 * text or an HTML Help file is first read into items with a depth, title, link and line number;
 * those are then resolved against the book's pages, which gives entry names and a list of
 * problems; a page list can serve as the source instead. The first tests check the reading alone,
 * BookContentsTest resolves against a made-up set of pages without touching the disk, and
 * WriteBookContentsTest builds real files and reads the entry back through the shared archive
 * image.
 */
#include "tools/pack/BookContents.h"

#include "archive/BookImage.h"
#include "format/BookFormat.h"
#include "format/Marker.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Items as "DEPTH|TITLE|LINK@LINE", one string each, for short expectations.
std::vector<std::string> Shown(const ContentsSource& source) {
    std::vector<std::string> shown;
    for (const ContentsSourceItem& item : source.items)
        shown.push_back(std::to_string(item.depth) + "|" + item.title + "|" + item.link + "@" +
                        std::to_string(item.line));
    return shown;
}

// Resolved items have no line number to show. The "#" appears only with a fragment, so
// "INDEX.HTML" in an expectation also says that the fragment is empty.
std::vector<std::string> Shown(const std::vector<book::ContentsItem>& items) {
    std::vector<std::string> shown;
    for (const book::ContentsItem& item : items)
        shown.push_back(std::to_string(item.depth) + "|" + item.title + "|" + item.page +
                        (item.fragment.empty() ? "" : "#" + item.fragment));
    return shown;
}

// The same "WHERE: WHAT" form for problems, where WHERE is the file name and line, such as
// "toc.txt:2".
std::vector<std::string> Shown(const std::vector<CheckProblem>& problems) {
    std::vector<std::string> shown;
    for (const CheckProblem& problem : problems)
        shown.push_back(problem.where + ": " + problem.what);
    return shown;
}

// Two leading spaces give depth 1 and four give depth 2. Runs of blanks inside a title shrink to
// one, blanks around title and link go, and a second TAB between them does no harm. An empty title
// or an empty link still makes an item; only a line with text but no TAB is a problem.
TEST(ContentsOutline, ReadsIndentedTitlesAndPagesAndSaysWhatHoldsNoItem) {
    // The byte order mark has to be skipped before the first line is judged, or "#" would not be
    // its first character and the comment would count as a line without a TAB.
    const ContentsSource source = ReadContentsOutline("\xEF\xBB\xBF# the book\r\n"
                                                      "Start\tindex.html\r\n"
                                                      "\r\n"
                                                      "  Caf\xC3\xA9  \t\tguide/A%20b.htm#Part-2\n"
                                                      "    Deeper   still\t sub/x.htm \n"
                                                      "  # a comment, indented\n"
                                                      "no tab\n"
                                                      "   \t \n"
                                                      "\tlonely.htm\n"
                                                      "Heading\t\n");
    EXPECT_EQ(Shown(source),
              (std::vector<std::string>{"0|Start|index.html@2", "1|Café|guide/A%20b.htm#Part-2@4",
                                        "2|Deeper still|sub/x.htm@5", "0||lonely.htm@9",
                                        "0|Heading|@10"}));
    // ASSERT stops the test here if the list is empty, so that reading problems[0] below stays
    // within bounds.
    ASSERT_EQ(source.problems.size(), 1u);
    EXPECT_EQ(source.problems[0].line, 7u);
    EXPECT_EQ(source.problems[0].what, "no TAB between the title and the page: \"no tab\"");
    // Not UTF-8: read as Windows-1252.
    EXPECT_EQ(Shown(ReadContentsOutline("Caf\xE9 \x80\ta.htm")),
              (std::vector<std::string>{"0|Café €|a.htm@1"}));
}

// The shape Sphinx's HTML Help builder writes.
const char kSphinxContents[] =
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n"
    "<HTML>\n"
    "  <HEAD>\n"
    "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
    "    <!-- Sphinx version 7.2.6 <OBJECT type=\"text/sitemap\"> -->\n"
    "  </HEAD>\n"
    "  <BODY>\n"
    "    <OBJECT type=\"text/site properties\">\n"
    "      <param name=\"Window Styles\" value=\"0x801227\">\n"
    "      <param name=\"ImageType\" value=\"Folder\">\n"
    "    </OBJECT>\n"
    "    <UL>\n"
    "      <LI>\n"
    "        <OBJECT type=\"text/sitemap\">\n"
    "          <param name=\"Name\" value=\"Python 3.11 documentation\">\n"
    "          <param name=\"Local\" value=\"index.html\">\n"
    "        </OBJECT>\n"
    "      <UL>\n"
    "        <LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"What&#8217;s "
    "New &amp; &quot;Changed&quot;\"><param name=\"Local\" "
    "value=\"whatsnew/3.11.html#summary\"></OBJECT>\n"
    "        <UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Caf\xC3\xA9\">"
    "<param name=\"Local\" value=\"whatsnew/caf%C3%A9.html\"></OBJECT></LI></UL>\n"
    "      </UL>\n"
    "      <LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Tutorial\">"
    "<param name=\"Local\" value=\"tutorial/index.html\"></OBJECT>\n"
    "    </UL>\n"
    "  </BODY>\n"
    "</HTML>\n";

TEST(HtmlHelpContents, ReadsTheListsCharsetAndReferencesOfTheFilesSphinxAndOthersWrite) {
    // The hand-written cases fix the lenient rules: the parameters may come in either order, the
    // first Name wins over a second one, backslashes in a link become slashes, and an unknown
    // reference such as &bogus; stays as it is. Closing lists that were never opened do not push
    // the depth below 0, and a value without its closing quote runs to the end of the file.
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> items;
    } cases[] = {
        {"Sphinx",
         kSphinxContents,
         {"0|Python 3.11 documentation|index.html@14",
          "1|What’s New & \"Changed\"|whatsnew/3.11.html#summary@19",
          "2|Café|whatsnew/caf%C3%A9.html@20", "0|Tutorial|tutorial/index.html@22"}},
        {"small letters, no </LI>, no </OBJECT>, unquoted values, Windows-1252 by default",
         "<ul><li><object type=TEXT/SITEMAP><param name=name value=Caf\xE9>"
         "<param name=local value='Sub\\Page.htm'>\n"
         "<ul><li><object type=\"text/sitemap\"><PARAM VALUE=\"&eacute;t&eacute; &#x263A; "
         "&bogus;\" "
         "NAME=\"Name\"><param name=\"Local\" value=\"x.htm\"><param name=\"Name\" value=\"2nd\">"
         "<li><object type=\"text/sitemap\"><param name=\"Local\" value=\" y.htm \"></ul>"
         "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Heading\"></object>",
         {"0|Café|Sub/Page.htm@1", "1|été ☺ &bogus;|x.htm@2", "1||y.htm@2", "0|Heading|@2"}},
        {"a declared single-byte charset",
         "<meta charset=\"windows-1251\"><ul><li><object type=\"text/sitemap\">"
         "<param name=\"Name\" value=\"\xCF\xF0\xE8\xE2\xE5\xF2\"><param name=\"Local\" "
         "value=\"a.htm\"></object></ul>",
         {"0|Привет|a.htm@1"}},
        {"malformed: unclosed tags, values and comments, stray closing lists",
         "</ul></ul><ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"A\">"
         "<param name=\"Local\" value=\"a.htm><!-- never closed",
         {"0|A|a.htm><!-- never closed@1"}},
        {"no sitemap at all", "<html><body><p>Nothing < here & <", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(ReadHtmlHelpContents(c.bytes)), c.items) << c.what;
}

// The ending .hhc decides by itself, in capitals too and even if the text looks like an outline.
// For other names the first character after a byte order mark and blanks must be "<"; a tag
// further on does not count, since a title may contain one.
TEST(HtmlHelpContents, IsTheReadingOfHhcFilesAndOfFilesThatStartWithATag) {
    EXPECT_TRUE(IsHtmlHelpContents("doc/Project.HHC", "Title\tpage.htm"));
    EXPECT_TRUE(IsHtmlHelpContents("contents", "\xEF\xBB\xBF \n<!DOCTYPE HTML>"));
    EXPECT_FALSE(IsHtmlHelpContents("contents.txt", "# <b>bold</b> titles\nTitle\tpage.htm"));
    EXPECT_FALSE(IsHtmlHelpContents("contents.txt", ""));
}

// Gives each test the same pages, made up in memory, so that resolving can be checked by names
// alone.
class BookContentsTest : public ::testing::Test {
  protected:
    BookContentsTest() {
        // The order matters: the first two paths differ only in case, and the second is renamed by
        // its index below.
        for (const char* path : {"index.html", "Index.html", "about.htm", "guide/A b.htm",
                                 "guide/deep/c.htm", "pic.png"}) {
            PageFile page;
            page.relativePath = path;
            page.name = EntryNameForPathInTest(path);
            pages.push_back(page);
        }
        // Both spellings would become INDEX.HTML, and entry names must differ, so the second page
        // gets a name of its own and is marked as renamed.
        pages[1].name = "INDEX_2.HTML";
        pages[1].renamed = true;
        // Comes last because the renames are worked out from the names and flags set above.
        renames = RenamesOf(pages);
    }

    // Changes only the letters a to z, which lie 32 above their capitals in ASCII; slashes, dots
    // and blanks stay, so "guide/A b.htm" becomes "GUIDE/A B.HTM".
    static std::string EntryNameForPathInTest(std::string path) {
        for (char& c : path)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
        return path;
    }

    // Reads and resolves an outline under the file name toc.txt. The old problems are dropped
    // first, so afterwards the list holds those of this call alone.
    std::vector<book::ContentsItem> Resolve(const std::string& outline) {
        problems.clear();
        return ResolveContents(ReadContentsOutline(outline), "toc.txt", pages, renames, problems);
    }

    std::vector<PageFile> pages;
    Renames renames;
    // Filled by ResolveContents. Resolve empties it; a test that calls ResolveContents directly
    // has to empty it first.
    std::vector<CheckProblem> problems;
};

// An exact spelling wins: Index.html leads to the renamed INDEX_2.HTML, while INDEX.HTML matches
// neither path exactly and leads to the entry of that name. For "guide/a%20B.HTM#Sec%201" the path
// is decoded and found in any case, giving GUIDE/A B.HTM, but the fragment is kept undecoded.
// "./guide/x/../deep/c.htm" shrinks to guide/deep/c.htm, and the query of about.htm is dropped.
TEST_F(BookContentsTest, PagesResolveAsLinksFromTheRootToTheEntryNamesTheBuildGives) {
    EXPECT_EQ(
        Shown(Resolve("Home\tindex.html\n"
                      "Index\tIndex.html\n"
                      "  Also home\tINDEX.HTML#Top\n"
                      "  Guide\tguide/a%20B.HTM#Sec%201\n"
                      "    Deep\t./guide/x/../deep/c.htm\n"
                      "About\t/about.htm?q=1\n")),
        (std::vector<std::string>{"0|Home|INDEX.HTML", "0|Index|INDEX_2.HTML",
                                  "1|Also home|INDEX.HTML#Top", "1|Guide|GUIDE/A B.HTM#Sec%201",
                                  "2|Deep|GUIDE/DEEP/C.HTM", "0|About|ABOUT.HTM"}));
    // Other letter case, dots, a leading slash or a query in a link that finds its page are no
    // reason for a message.
    EXPECT_TRUE(problems.empty());
}

// Dropping an item does not move its children up: "Child" keeps depth 2 although its parent at
// depth 1 is gone. Missing pages are grouped without their fragments, so gone.htm#x, gone.htm#y
// and gone.htm make one message with the line of the first. A heading without a page takes that of
// the first item below it that has one, through several levels: Part and Chapter both open the
// page of Section. "Empty" has nothing below it and is left out.
TEST_F(BookContentsTest, BadItemsAreSaidWithFileAndLineAndLeftOutOrMadeToWork) {
    struct Case {
        const char* what;
        std::string outline;
        std::vector<std::string> items;
        std::vector<std::string> problems;
    } cases[] = {
        {"an unknown page, its child kept",
         "A\tabout.htm\n  Gone\tgone.htm#x\n    Child\tpic.png\n",
         {"0|A|ABOUT.HTM", "2|Child|PIC.PNG"},
         {"toc.txt:2: \"Gone\" names gone.htm: no page GONE.HTM in the book; the item is left "
          "out"}},
        {"items naming the same missing page are one line",
         "Gone\tgone.htm#x\nA\tabout.htm\n  Also\tgone.htm#y\n  Lost\tlost.htm\n Again\tgone.htm\n",
         {"0|A|ABOUT.HTM"},
         {"toc.txt:1: 3 items name gone.htm: no page GONE.HTM in the book (\"Gone\" the first); "
          "they are left out",
          "toc.txt:4: \"Lost\" names lost.htm: no page LOST.HTM in the book; the item is left "
          "out"}},
        {"pages outside the book",
         "Up\t../x.htm\nWeb\thttps://example.org/\nPlace\t#here\nRoot\t/\n",
         {},
         {"toc.txt:1: \"Up\" names ../x.htm, which leads outside the book's folder; the item is "
          "left out",
          "toc.txt:2: \"Web\" names https://example.org/, which is no page of the book; the item "
          "is left out",
          "toc.txt:3: \"Place\" names no page; the item is left out",
          "toc.txt:4: \"Root\" names the book's root, which is no page; the item is left out"}},
        {"an empty title, and a heading without a page taking its first child's",
         "\tabout.htm#a\nPart\t\n  Chapter\t\n    Section\tguide/deep/c.htm#s\nEmpty\t\n",
         {"0|about.htm#a|ABOUT.HTM#a", "0|Part|GUIDE/DEEP/C.HTM#s", "1|Chapter|GUIDE/DEEP/C.HTM#s",
          "2|Section|GUIDE/DEEP/C.HTM#s"},
         {"toc.txt:1: an item without a title: titled \"about.htm#a\"",
          "toc.txt:5: \"Empty\" names no page; the item is left out"}},
    };
    for (const Case& c : cases) {
        // Has to run before the next check, because this call fills the problems compared there.
        EXPECT_EQ(Shown(Resolve(c.outline)), c.items) << c.what;
        EXPECT_EQ(Shown(problems), c.problems) << c.what;
    }
    // An .hhc heading with neither name nor page: its child's page, titled by it.
    problems.clear();
    // An item without a title is named by its link as written, like "about.htm#a" above. This one
    // has no link either, so the entry name taken from its child, PIC.PNG, serves as its title.
    EXPECT_EQ(Shown(ResolveContents(
                  ReadHtmlHelpContents("<ul><li><object type=text/sitemap></object><ul><li>"
                                       "<object type=text/sitemap><param name=Name value=C>"
                                       "<param name=Local value=pic.png></object></ul></ul>"),
                  "a.hhc", pages, renames, problems)),
              (std::vector<std::string>{"0|PIC.PNG|PIC.PNG", "1|C|PIC.PNG"}));
    EXPECT_EQ(Shown(problems),
              (std::vector<std::string>{"a.hhc:1: an item without a title: titled \"PIC.PNG\""}));
}

// Both inputs go far beyond what the reader shows, one in depth and one in size as well. Neither
// may lose an item whose page exists.
TEST_F(BookContentsTest, HostileFilesGiveAWorkingEntryOrAMessage) {
    // 20 levels deep: kept, the deepest at the deepest level the reader shows.
    std::string deep;
    for (int level = 0; level < 20; ++level)
        deep += std::string(2 * level, ' ') + "L" + std::to_string(level) + "\tabout.htm\n";
    const std::vector<book::ContentsItem> items = Resolve(deep);
    // Written out and parsed again, so the depths checked below are those that come back from the
    // stored form.
    const std::vector<book::ContentsItem> read = book::ParseContents(book::FormatContents(items));
    // Guards the two indexes below, which would run past the end of a shorter list.
    ASSERT_EQ(read.size(), 20u);
    EXPECT_EQ(read[15].depth, book::kDeepestContentsLevel);
    EXPECT_EQ(read[19].depth, book::kDeepestContentsLevel);
    EXPECT_EQ(Shown(problems),
              (std::vector<std::string>{"toc.txt:17: items deeper than 15 levels are shown at "
                                        "that level"}));

    // 100,000 items, nested as deep as an .hhc can be and with every other
    // page missing: one pass each, every good item kept.
    std::string hhc;
    for (int i = 0; i < 100000; ++i)
        hhc += std::string(i % 7 == 0 ? "<UL>" : "") + "<LI><OBJECT type=\"text/sitemap\">" +
               "<param name=\"Name\" value=\"Item " + std::to_string(i) + "\">" +
               "<param name=\"Local\" value=\"" + (i % 2 ? "gone.htm" : "about.htm") +
               "\"></OBJECT>\n";
    problems.clear();
    const std::vector<book::ContentsItem> many =
        ResolveContents(ReadHtmlHelpContents(hhc), "big.hhc", pages, renames, problems);
    // The even half of the 100,000 items. The missing ones share one message, so the list of
    // problems stays short however large the file is.
    EXPECT_EQ(many.size(), 50000u);
    EXPECT_EQ(Shown(problems),
              (std::vector<std::string>{
                  "big.hhc:2: 50000 items name gone.htm: no page GONE.HTM in the book (\"Item 1\" "
                  "the first); they are left out",
                  "big.hhc:113: items deeper than 15 levels are shown at that level"}));
    // The stored form keeps the number of items too, even with depths far beyond the limit.
    EXPECT_EQ(book::ParseContents(book::FormatContents(many)).size(), 50000u);
}

TEST_F(BookContentsTest, APageListGivesOneTopItemAPageTitledByItsTitle) {
    // Stands in for the files, keyed by relative path. A request for a page not listed here, such
    // as pic.png, would make at() throw and fail the test.
    const std::map<std::string, std::string> bytes = {
        {"index.html", "<title>Home &amp; \n Away</title>"},
        {"about.htm", "<meta charset=\"windows-1251\"><title>\xCF\xF0\xE8\xE2\xE5\xF2</title>"},
        {"guide/A b.htm", "<title>Caf\xE9</title>"}, // no charset, not UTF-8: Windows-1252
        {"guide/deep/c.htm", "<p>no title</p>"},
        {"Index.html", "<title>Caf\xC3\xA9 &#x263A;</title>"}, // no charset, UTF-8
    };
    // The lines are resolved like links, so INDEX.HTML and Index.html reach two different pages
    // and a%20b.htm finds "A b.htm". The empty line and GONE.HTM give no item.
    const std::vector<book::ContentsItem> items = PageListContents(
        "INDEX.HTML\r\nabout.htm\r\nGONE.HTM\r\n\r\nguide/a%20b.htm\r\nGUIDE/DEEP/C.HTM#x\r\n"
        "Index.html\r\n",
        pages, renames, [&](const PageFile& page) { return bytes.at(page.relativePath); });
    // The items keep the order of the list, and all are at depth 0. References in a title are
    // decoded and a line break in it becomes one blank; a page without a title is shown by its
    // name and fragment.
    EXPECT_EQ(Shown(items), (std::vector<std::string>{"0|Home & Away|INDEX.HTML",
                                                      "0|Привет|ABOUT.HTM", "0|Café|GUIDE/A B.HTM",
                                                      "0|GUIDE/DEEP/C.HTM#x|GUIDE/DEEP/C.HTM#x",
                                                      "0|Café ☺|INDEX_2.HTML"}));
}

// A book built through WriteBook, and its contents entry if it has one.
struct Built {
    std::vector<std::string> problems;
    // Kept apart from the text so that a book without a contents entry can be told from one whose
    // entry is empty.
    bool hasContents = false;
    std::string contents;
};

// Goes through real files: writes a small site, builds a book from it and reads the result back.
class WriteBookContentsTest : public ::testing::Test {
  protected:
    // Build leaves its last book loaded; this drops it, also after a failed check, so that no
    // later test sees it.
    void TearDown() override { ClearArchiveImage(); }

    // Writes the inputs anew, fills in the options all the books share, and lets the caller change
    // them last. A test can call it several times; each call overwrites the same output file.
    Built Build(const std::function<void(BuildOptions&)>& choose) {
        // The literal is split after \x7F because the E of ELF is a hex digit and would otherwise
        // be read as part of the escape.
        MakeFile("reader", "\x7F"
                           "ELF stub " +
                               format::StartMarker() + " code");
        MakeFile("site/index.htm", "<title>Start</title>");
        MakeFile("site/b.htm", "<title>B</title>");
        MakeFile("pages.txt", "INDEX.HTM\nB.HTM\n");
        MakeFile("toc.txt", "Begin\tindex.htm\n  Gone\tgone.htm\n");
        MakeFile("settings.ini", "[cSettings]\r\nDATA=1\r\nhome=INDEX.HTM");
        BuildOptions options;
        options.readerStub = dir.File("reader");
        options.folder = dir.File("site");
        options.resources.settings = dir.File("settings.ini");
        choose(options);
        Built built;
        for (const CheckProblem& problem : WriteBook(options, dir.File("out"), {}))
            built.problems.push_back(problem.where + ": " + problem.what);
        // The entries are looked up in the loaded image, so the finished file has to be loaded
        // before the names are listed.
        SetArchiveImage(ReadFileBytes(dir.File("out")));
        for (const std::string& name : ArchiveEntryNames())
            built.hasContents = built.hasContents || name == format::kContentsEntry;
        built.contents = ReadEntry(format::kContentsEntry);
        // Writing to a file and building in memory must give the same bytes for the same options.
        EXPECT_EQ(ReadFileBytes(dir.File("out")), BuildBook(options));
        return built;
    }

    // Creates the folders on the way first, so "site/index.htm" works in a fresh directory.
    void MakeFile(const std::string& relative, const std::string& bytes) {
        const fs::path path = dir.Path() / relative;
        fs::create_directories(path.parent_path());
        WriteFileBytes(path.string(), bytes);
    }

    TempDir dir;
};

// Builds the same site with different sources of contents. A contents file wins over the page
// list, noContents switches off the contents a page list would give, and with neither source the
// book has none.
TEST_F(WriteBookContentsTest, ContentsComeFromTheFileOrThePageListAndOnlyWhenAskedFor) {
    const Built plain = Build([](BuildOptions&) {});
    EXPECT_FALSE(plain.hasContents);

    const Built listed =
        Build([&](BuildOptions& o) { o.resources.pageList = dir.File("pages.txt"); });
    // The titles come from the pages' title elements, since the list names only the pages.
    EXPECT_EQ(listed.contents, "0\tStart\tINDEX.HTM\n0\tB\tB.HTM\n");

    const Built none = Build([&](BuildOptions& o) {
        o.resources.pageList = dir.File("pages.txt");
        o.noContents = true;
    });
    EXPECT_FALSE(none.hasContents);

    const Built outline = Build([&](BuildOptions& o) {
        o.resources.pageList = dir.File("pages.txt");
        o.contents = dir.File("toc.txt");
    });
    // "Begin" instead of "Start" shows that the items come from the outline and not from the page
    // list, which is set as well.
    EXPECT_EQ(outline.contents, "0\tBegin\tINDEX.HTM\n");
    EXPECT_EQ(outline.problems,
              (std::vector<std::string>{dir.File("toc.txt") +
                                        ":2: \"Gone\" names gone.htm: no "
                                        "page GONE.HTM in the book; the item is left out"}));

    MakeFile("empty.hhc", "<html><ul></ul>");
    // A file without a usable item does not stop the build: the book is written without the entry,
    // and a message says so.
    const Built empty = Build([&](BuildOptions& o) { o.contents = dir.File("empty.hhc"); });
    EXPECT_FALSE(empty.hasContents);
    EXPECT_EQ(empty.problems, (std::vector<std::string>{dir.File("empty.hhc") +
                                                        ": holds no item that opens a page of "
                                                        "the book: the book gets no contents"}));

    // Uses the reader and the site that the Build calls above left in the directory, so this part
    // has to come after them.
    BuildOptions missing;
    missing.readerStub = dir.File("reader");
    missing.folder = dir.File("site");
    missing.contents = dir.File("no-such.txt");
    try {
        WriteBook(missing, dir.File("out2"), {});
        // Without this the test would pass if WriteBook threw nothing.
        ADD_FAILURE() << "a missing contents file built";
    } catch (const PackError& error) {
        // rfind with position 0 matches only at the very start. The rest of the message, after the
        // file name, is left open.
        EXPECT_EQ(
            std::string(error.what()).rfind("contents file " + dir.File("no-such.txt") + ": ", 0),
            0u)
            << error.what();
    }
    // The name differs from the "out" of the earlier builds, which exists by now, so a file found
    // here could only come from the failed one.
    EXPECT_FALSE(fs::exists(dir.File("out2")));
}

} // namespace
