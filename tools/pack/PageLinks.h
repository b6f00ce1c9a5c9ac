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
};

// Resolves `link` against the folder of `pageName` as the browser does (the
// fragment dropped, "." and ".." levels applied) and the address it asks for
// as the reader serves it (PageEntryName, ServedEntryName: letter case
// ignored, the query dropped and %XX escapes decoded when the name with them
// is no entry). `isEntry` gets names in capitals.
LinkTarget ResolveLink(const std::string& pageName, const std::string& link,
                       const std::function<bool(const std::string&)>& isEntry);
