/*
 * Tests the two steps of following a page's links: PageLinks picks the link texts out of the HTML,
 * and ResolveLink turns one of them, seen from the page that holds it, into an entry name and a
 * kind. ResolveLink learns which entries exist only through the callback it is given, so no book
 * has to be loaded.
 */
#include "tools/pack/PageLinks.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(PageLinks, TakesHrefAndSrcOfTagsOnly) {
    // The traps are links that must not be found, in script text, style text, a comment and plain
    // text, and tags that are hard to read: a '>' inside a quoted value, blanks around '=',
    // unquoted values and an end tag in other case. The script's own src still counts, "&amp;"
    // becomes "&", and blanks around an address go.
    const std::string html =
        "<html><head><link rel=stylesheet HREF='s.css'><script src=\"a.js\">"
        "var x = '<a href=\"in-script.htm\">';</SCRIPT>"
        "<style>p { background: url(x.png) } /* <img src=in-style.png> */</style></head>"
        "<!-- <a href=\"commented.htm\"> -->"
        "<body><a class=x href = \"p.htm?a=1&amp;b=2#top\">p</a> href=\"text.htm\""
        "<img alt=\"a > b\" src=pic.png><a name=anchor>x</a><a href=\" sp.htm \">";
    EXPECT_EQ(PageLinks(html), (std::vector<std::string>{"s.css", "a.js", "p.htm?a=1&b=2#top",
                                                         "pic.png", "sp.htm"}));
}

TEST(ResolveLink, FollowsTheReadersAddressRule) {
    const std::set<std::string> entries = {"INDEX.HTM", "GUIDE/MAKING.HTM", "PICS/A B.PNG",
                                           "GUIDE/Q.HTM?X=1", "SEARCH.HTML"};
    // The lookup is exact, so a link in lower case is found only if ResolveLink capitalises it
    // before asking.
    const auto isEntry = [&](const std::string& name) { return entries.count(name) != 0; };
    struct Case {
        const char* page;
        const char* link;
        LinkTarget::Kind kind;
        // For Entry and Missing this is the capitalised name looked for, for Outside it is empty,
        // and for Escapes it is the link as written. From GUIDE/MAKING.HTM the first ".." of
        // "../../index.htm" reaches the top and the second would go above it.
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
    };
    for (const Case& c : cases) {
        const LinkTarget target = ResolveLink(c.page, c.link, isEntry);
        EXPECT_EQ(target.kind, c.kind) << c.page << " -> " << c.link;
        EXPECT_EQ(target.name, c.name) << c.page << " -> " << c.link;
    }
}

} // namespace
