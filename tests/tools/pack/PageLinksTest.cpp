/*
 * Checks how links are found in pages and style sheets, replaced, and followed to an entry of the
 * book. PageLinks gives the links as text, while PageLinkFields gives fields that LoadedLinksOf
 * filters and RewriteLinks uses to change the page. LinkedPath and ResolveLink then take a page
 * and one of its links and work out what it points to. Everything runs on strings, so no test
 * needs a file.
 */
#include "tools/pack/PageLinks.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The links come in the order of the page. Those inside a script, an HTML comment, a style comment
// or plain text are passed over, and the ">" in the quoted alt text does not end its tag. Tag and
// attribute names match in any case.
TEST(PageLinks, TakesTheLinksOfTagsAndStyles) {
    const std::string html =
        "<html><head><link rel=stylesheet HREF='s.css'><script src=\"a.js\">"
        "var x = '<a href=\"in-script.htm\">';</SCRIPT>"
        "<style>p { background: url(x.png) } /* <img src=in-style.png> */</style></head>"
        "<!-- <a href=\"commented.htm\"> -->"
        "<body><a class=x href = \"p.htm?a=1&amp;b=2#top\">p</a> href=\"text.htm\""
        "<img alt=\"a > b\" src=pic.png><a name=anchor>x</a><a href=\" sp.htm \">";
    // The links come decoded, with &amp; turned into & and the blanks around sp.htm removed, but
    // with their query and fragment kept.
    EXPECT_EQ(PageLinks(html),
              (std::vector<std::string>{"s.css", "a.js", "x.png", "p.htm?a=1&b=2#top", "pic.png",
                                        "sp.htm"}));
}

// In a srcset, a comma ends a candidate after a blank or a descriptor, so "2x,d.png" starts a new
// one. In a style, url( counts in any case, but not inside a quoted text nor as the end of a
// longer name such as myurl(. Percent escapes stay as written.
TEST(PageLinks, ReadsSrcsetCandidatesAndStyleUrls) {
    struct Case {
        const char* html;
        std::vector<std::string> links;
    } cases[] = {
        {"<img srcset=\"a.png, b%20c.png 2x,d.png 480w\">", {"a.png", "b%20c.png", "d.png"}},
        {"<img srcset='x.png 1x,y.png 2x'>", {"x.png", "y.png"}},
        {"<img srcset='a,b.png'>", {"a,b.png"}}, // a comma inside a URL belongs to it
        {"<p style=\"background:URL( 'q.png' );x:url(r.png)\">", {"q.png", "r.png"}},
        {"<style>@IMPORT \"a.css\"; @import url(b.css) screen; p{content:\"url(no)\"}</style>",
         {"a.css", "b.css"}},
        {"<style>p{cursor:myurl(no.png)}</style>", {}},
        {"<frameset><frame src=f.htm></frameset>", {"f.htm"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageLinks(c.html), c.links) << c.html;
}

// The words of rel decide whether a link element loads its target. One loading word is enough:
// "alternate stylesheet" counts, "alternate" alone does not, and neither does a link without rel.
// The rule is for link elements, so an <a> with rel=next is kept.
TEST(PageLinks, LinksThatOnlyDescribeThePageAreNotLoaded) {
    struct Case {
        const char* html;
        std::vector<std::string> loaded;
    } cases[] = {
        {"<link rel=stylesheet href=a.css>", {"a.css"}},
        {"<link rel=\"alternate stylesheet\" href=b.css>", {"b.css"}},
        {"<link rel=\"SHORTCUT ICON\" href=f.ico>", {"f.ico"}},
        {"<link rel=apple-touch-icon-precomposed href=t.png>", {"t.png"}},
        {"<link rel=preload href=p.js><link rel=modulepreload href=m.js>", {"p.js", "m.js"}},
        {"<link rel=prefetch href=n.htm><link rel=manifest href=x.json>", {"n.htm", "x.json"}},
        {"<link rev=\"made\" href=\"mailto:a@b\">", {}},
        {"<link rel=next href=2.htm><link rel=prev href=0.htm><link rel=up href=up.htm>", {}},
        {"<link rel=\"home contents index\" href=h.htm><link rel=author href=me.htm>", {}},
        {"<link rel=alternate href=feed.xml><link rel=canonical href=c.htm>", {}},
        {"<link href=no-rel.htm>", {}},
        // Only the href of such a link describes; its style is still loaded.
        {"<link rel=search href=s.xml style=\"background:url(bg.png)\">", {"bg.png"}},
        {"<a rel=next href=2.htm>next</a>", {"2.htm"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadedLinksOf(PageLinkFields(c.html)), c.loaded) << c.html;
}

TEST(RewriteLinks, ReplacesOnlyTheLinksAskedForAndKeepsTheRest) {
    // Answers for one exact spelling; no value means the link stays. "index.html" differs in case
    // and is therefore left alone.
    const auto rename = [](const std::string& link) -> std::optional<std::string> {
        if (link == "Index.html")
            return std::string("INDEX_2.HTML");
        return std::nullopt;
    };
    struct Case {
        const char* page;
        const char* rewritten;
    } cases[] = {
        {"<a href=\"Index.html\">[Index]</a> <a href=\"index.html\">Top</a>",
         "<a href=\"INDEX_2.HTML\">[Index]</a> <a href=\"index.html\">Top</a>"},
        {"<a href=Index.html>x</a>", "<a href=INDEX_2.HTML>x</a>"},
        {"<img srcset=\"a.png 1x, Index.html 2x\">", "<img srcset=\"a.png 1x, INDEX_2.HTML 2x\">"},
        {"<style>p{background:url(Index.html)}</style>",
         "<style>p{background:url(INDEX_2.HTML)}</style>"},
        {"<p style=\"a:url(&quot;Index.html&quot;)\">",
         "<p style=\"a:url(&quot;INDEX_2.HTML&quot;)\">"},
        {"<a href=\"other.html\">&amp;</a>", "<a href=\"other.html\">&amp;</a>"},
        // Links check passes over are still rewritten: books stay as they were.
        {"<link rel=next href=Index.html>", "<link rel=next href=INDEX_2.HTML>"},
    };
    // The whole page is compared, so the text around a link has to stay byte for byte, including
    // quotes written as &quot; and the &amp; of a page where nothing is replaced.
    for (const Case& c : cases)
        EXPECT_EQ(RewriteLinks(c.page, PageLinkFields(c.page), rename), c.rewritten) << c.page;
    // A style sheet has no tags to search, so its fields come from StyleSheetLinkFields; the
    // replacing is the same.
    const std::string css = "@import 'Index.html'; p { background: url(Index.html) }";
    EXPECT_EQ(RewriteLinks(css, StyleSheetLinkFields(css), rename),
              "@import 'INDEX_2.HTML'; p { background: url(INDEX_2.HTML) }");
}

TEST(LinkedPath, IsThePathBelowTheBookFolderAsWritten) {
    // The link starts from the page's folder: from doc/, ".." leads to the book folder, and the
    // fragment is dropped. The case is kept, unlike in entry names.
    EXPECT_EQ(LinkedPath("doc/a.html", "../Index.html#x"), "Index.html");
    // The query is dropped and %20 becomes a blank, since the result names a file.
    EXPECT_EQ(LinkedPath("doc/a.html", "Sub/My%20Page.htm?q"), "doc/Sub/My Page.htm");
    EXPECT_EQ(LinkedPath("a.html", "/Top.html"), "Top.html");
    // No path comes back for a link that climbs above the book folder, names another site, or
    // stays within the page.
    EXPECT_EQ(LinkedPath("a.html", "../up.html"), std::nullopt);
    EXPECT_EQ(LinkedPath("a.html", "https://example.org/a.html"), std::nullopt);
    EXPECT_EQ(LinkedPath("a.html", "#here"), std::nullopt);
}

// A link is followed from its page's folder, unescaped and capitalised, then looked up. A query
// stays where an entry has it in its name, as in Q.HTM?X=1, and is dropped where the plain name is
// the entry, as in SEARCH.HTML.
TEST(ResolveLink, FollowsTheReadersAddressRule) {
    const std::set<std::string> entries = {"INDEX.HTM", "GUIDE/MAKING.HTM", "PICS/A B.PNG",
                                           "GUIDE/Q.HTM?X=1", "SEARCH.HTML"};
    // The lookup is exact, so a name that was not capitalised or unescaped first would come out as
    // Missing.
    const auto isEntry = [&](const std::string& name) { return entries.count(name) != 0; };
    struct Case {
        const char* page;
        const char* link;
        // The name beside the kind is the entry found or, for Missing, the one looked for. Escapes
        // gives the link as written, and Outside gives nothing.
        LinkTarget::Kind kind;
        const char* name;
    } cases[] = {
        {"INDEX.HTM", "guide/making.htm", LinkTarget::Entry, "GUIDE/MAKING.HTM"},
        {"GUIDE/MAKING.HTM", "../index.htm#top", LinkTarget::Entry, "INDEX.HTM"},
        {"GUIDE/MAKING.HTM", "./../Index.HTM", LinkTarget::Entry, "INDEX.HTM"},
        {"GUIDE/MAKING.HTM", "/index.htm", LinkTarget::Entry, "INDEX.HTM"},
        {"INDEX.HTM", "search.html?q=word", LinkTarget::Entry, "SEARCH.HTML"},
        {"INDEX.HTM", "guide/q.htm?x=1", LinkTarget::Entry, "GUIDE/Q.HTM?X=1"},
        {"INDEX.HTM", "pics/a%20b.png", LinkTarget::Entry, "PICS/A B.PNG"},
        {"GUIDE/MAKING.HTM", "#section", LinkTarget::Outside, ""},
        {"GUIDE/MAKING.HTM", "?x", LinkTarget::Entry, "GUIDE/MAKING.HTM"},
        {"INDEX.HTM", "https://example.org/a.htm", LinkTarget::Outside, ""},
        {"INDEX.HTM", "mailto:me@example.org", LinkTarget::Outside, ""},
        {"INDEX.HTM", "javascript:void(0)", LinkTarget::Outside, ""},
        {"INDEX.HTM", "//cdn.example.org/x.js", LinkTarget::Outside, ""},
        {"INDEX.HTM", "gone.htm", LinkTarget::Missing, "GONE.HTM"},
        {"GUIDE/MAKING.HTM", "making.htm#x", LinkTarget::Entry, "GUIDE/MAKING.HTM"},
        {"GUIDE/MAKING.HTM", "index.htm", LinkTarget::Missing, "GUIDE/INDEX.HTM"},
        {"GUIDE/MAKING.HTM", "../../index.htm", LinkTarget::Escapes, "../../index.htm"},
        {"GUIDE/MAKING.HTM", "/", LinkTarget::Missing, ""}, // the book's root: an empty page
    };
    for (const Case& c : cases) {
        // Without a page mode, "/" means the root of the book, so "/index.htm" finds INDEX.HTM
        // from any folder.
        const LinkTarget target = ResolveLink(c.page, c.link, isEntry);
        EXPECT_EQ(target.kind, c.kind) << c.page << " -> " << c.link;
        EXPECT_EQ(target.name, c.name) << c.page << " -> " << c.link;
    }
    // In folder mode pages are files: a link from the root leaves the book.
    for (const char* link : {"/index.htm", "/"})
        EXPECT_EQ(ResolveLink("GUIDE/MAKING.HTM", link, isEntry, PageMode::Folder).kind,
                  LinkTarget::DiskRoot)
            << link;
    // Relative links are followed the same way in both modes.
    EXPECT_EQ(ResolveLink("GUIDE/MAKING.HTM", "../index.htm", isEntry, PageMode::Folder).kind,
              LinkTarget::Entry);
}

} // namespace
