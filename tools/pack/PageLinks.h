#pragma once
// The links of a page or style sheet and the entry a link leads to when the
// reader follows it.
#include "book/HtmlTokenizer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One stretch of a page's text that holds links: an attribute value (its
// character references decoded in `text`) or the body of a style element or
// style sheet (`text` as written).
struct LinkField {
    std::size_t offset = 0; // where the stretch stands in the page, as written
    std::size_t length = 0;
    bool attribute = false; // `text` is decoded; written back it is escaped again
    // Whether a browser loads or opens the links: false for the href of a
    // <link> whose relation only describes (next, author, rev="made", ...).
    bool loaded = true;
    std::string text;
    // Where each link stands in `text`: offset and length.
    std::vector<std::pair<std::size_t, std::size_t>> links;
};

// The places of an HTML text that hold links: href and src attributes (so
// <a>, <link>, <script>, <img>, <iframe> and <frame>), every candidate of
// srcset, and url() and @import of style attributes and style elements, as
// book::HtmlTokenizer reads them (of two attributes alike the first counts).
// Comments and the text of script, title and textarea hold none.
std::vector<LinkField> PageLinkFields(const std::string& html);

// Whether a browser loads what a <link> with these attributes names: its rel
// holds stylesheet, icon, apple-touch-icon..., preload, modulepreload,
// prefetch or manifest ("shortcut icon" and "alternate stylesheet" too).
// Other relations and rev links only describe the page.
bool BrowserLoadsLink(const std::vector<book::HtmlAttribute>& attributes);

// The url() and @import links of a style sheet, as one field.
std::vector<LinkField> StyleSheetLinkFields(const std::string& css);

// Every link of the fields, in order.
std::vector<std::string> LinksOf(const std::vector<LinkField>& fields);

// The links of the fields a browser loads or opens (LinkField::loaded), in
// order: those check follows.
std::vector<std::string> LoadedLinksOf(const std::vector<LinkField>& fields);

// The links of an HTML text (PageLinkFields), in order.
std::vector<std::string> PageLinks(const std::string& html);

// The text with the links `replace` answers with a new link rewritten; the
// fields are those found in `text`.
std::string
RewriteLinks(const std::string& text, const std::vector<LinkField>& fields,
             const std::function<std::optional<std::string>(const std::string&)>& replace);

// How the reader opens the book's pages: from memory under its page host, or
// as files of a temporary folder, where a link from the root ("/x.htm")
// leads to the root of the disk.
enum class PageMode { Memory, Folder };

// What a link in the page `pageName` leads to.
struct LinkTarget {
    enum Kind {
        Outside,  // another site, mail, script, or only a place in the same page
        Entry,    // an entry of the book: `name`
        Missing,  // a page of the book that is no entry: `name` is the path tried
        Escapes,  // climbs above the book's root
        DiskRoot, // from the root in folder mode: leaves the book's folder
    } kind;
    std::string name;
};

// Resolves `link` against the folder of `pageName` as the browser does (the
// fragment dropped, "." and ".." levels applied) and the address it asks for
// as the reader serves it (PageEntryName, ServedEntryName: letter case
// ignored, the query dropped and %XX escapes decoded when the name with them
// is no entry). `isEntry` gets names in capitals. The book's root itself
// ("/") is no entry: the reader shows an empty page there.
LinkTarget ResolveLink(const std::string& pageName, const std::string& link,
                       const std::function<bool(const std::string&)>& isEntry,
                       PageMode mode = PageMode::Memory);

// The path below the book's folder that a link of the page at `pagePath`
// names, letters as written and %XX escapes decoded; nothing for a link to
// another site, to a place in the same page, or above the root.
std::optional<std::string> LinkedPath(const std::string& pagePath, const std::string& link);
