#pragma once
// The links of a page (href and src attributes) and the entry a link leads to
// when the reader follows it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The values of every href and src attribute in the tags of an HTML text, in
// order, character references decoded. Comments and the bodies of script and
// style elements hold no tags.
std::vector<std::string> PageLinks(const std::string& html);

// What a link in the page `pageName` leads to.
struct LinkTarget {
    enum Kind {
        Outside, // another site, mail, script, or only a place in the same page
        Entry,   // an entry of the book: `name`
        Missing, // a page of the book that is no entry: `name` is the path tried
        Escapes, // climbs above the book's root
    } kind;
    std::string name;
    // Entry: the path the link names in its own letter case, escapes decoded,
    // without query (the file a browser opens in folder mode).
    std::string asWritten;
};

// Resolves `link` against the folder of `pageName` the way the reader serves
// it: the fragment dropped, "." and ".." levels applied, letters compared
// without regard to case, and when the name with its query part is no entry
// the name without it, each also with its %XX escapes decoded. `isEntry` gets
// names in capitals.
LinkTarget ResolveLink(const std::string& pageName, const std::string& link,
                       const std::function<bool(const std::string&)>& isEntry);
