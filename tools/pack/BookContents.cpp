/*
 * Makes the contents entry of a book, either from the author's outline or .hhc file or from the
 * page list. ContentsEntry chooses and reads the source, then ResolveContents or PageListContents
 * turns it into items whose pages are entry names. Both find pages through PageResolver, which
 * tries renamed files before the ordinary link rules. Problems in a contents file are added to the
 * caller's list, while page-list names that match no page are dropped silently. When no item is
 * left there is no entry.
 */
#include "tools/pack/BookContents.h"
#include "tools/pack/AuthorMessages.h"

#include "book/EntryLines.h"
#include "book/PageText.h"
#include "book/TextFolding.h"
#include "format/BookFormat.h"
#include "sys/Files.h"
#include "sys/Text.h"
#include "tools/pack/NameRules.h"
#include "tools/pack/PageLinks.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// Finds the entry a page name of a contents file or page list stands for.
class PageResolver {
  public:
    PageResolver(const std::vector<PageFile>& pages, const Renames& renames) : renames_(renames) {
        for (const PageFile& page : pages)
            names_.insert(page.name);
    }

    // The entry `page` (no fragment) names, or empty with `why` said.
    std::string EntryFor(const std::string& page, std::string& why) const {
        if (page.empty()) {
            why = "names no page";
            return std::string();
        }
        // A renamed file is found by its name as on disk, as links are.
        if (const std::optional<std::string> path = LinkedPath("", page)) {
            // Has to come before ResolveLink. If index.html and INDEX.HTML both exist and the
            // second was stored as INDEX_2.HTML, a link to "INDEX.HTML" would otherwise match the
            // entry of the first file.
            const auto renamed = renames_.find(*path);
            if (renamed != renames_.end())
                return renamed->second;
        }
        const LinkTarget target =
            ResolveLink("", page, [this](const std::string& n) { return names_.count(n) != 0; });
        switch (target.kind) {
        case LinkTarget::Entry:
            if (target.name.find('#') == std::string::npos)
                return target.name;
            why = "names " + NameForMessage(target.name) +
                  ", whose '#' the contents cannot hold (it starts a place in the page)";
            break;
        case LinkTarget::Missing:
            why = target.name.empty() ? "names the book's root, which is no page"
                                      : "names " + NameForMessage(page) + ": no page " +
                                            NameForMessage(target.name) + " in the book";
            break;
        case LinkTarget::Escapes:
        case LinkTarget::DiskRoot:
            why = "names " + NameForMessage(page) + ", which leads outside the book's folder";
            break;
        case LinkTarget::Outside:
            why = "names " + NameForMessage(page) + ", which is no page of the book";
            break;
        }
        // Reached only after `why` has been set, so callers can rely on an empty result having a
        // reason.
        return std::string();
    }

  private:
    std::unordered_set<std::string> names_;
    // A reference, so the map must outlive the resolver.
    const Renames& renames_;
};

// Cuts at the first '#': "A.HTM#top#x" gives "A.HTM" and "top#x", and "#top" gives an empty page.
// Without a '#', substr with npos takes the whole link.
void SplitFragment(const std::string& link, std::string& page, std::string& fragment) {
    const std::size_t hash = link.find('#');
    page = link.substr(0, hash);
    fragment = hash == std::string::npos ? std::string() : link.substr(hash + 1);
}

std::string Quoted(const std::string& title) {
    std::string quoted(1, '"');
    quoted += NameForMessage(title);
    quoted += '"';
    return quoted;
}

// "names X" said of many items.
std::string Plural(const std::string& why) {
    // Drops the six characters of "names " and puts "name " in front, so "names no page" becomes
    // "name no page". The reasons set by EntryFor begin this way and have to keep doing so for the
    // grouped message to read right.
    return why.starts_with("names ") ? "name " + why.substr(6) : why;
}

} // namespace

// Works in passes over arrays that share the index of source.items: resolve each link, let
// headings take a child's page, then drop what still has no page. Messages collect in `found` and
// reach `problems` at the end, sorted by line.
std::vector<book::ContentsItem> ResolveContents(const ContentsSource& source,
                                                const std::string& file,
                                                const std::vector<PageFile>& pages,
                                                const Renames& renames,
                                                std::vector<CheckProblem>& problems) {
    // Said in the file's order, whichever step finds them.
    std::vector<std::pair<std::size_t, std::string>> found;
    for (const ContentsSourceProblem& problem : source.problems)
        found.emplace_back(problem.line, problem.what + "; the line is left out");

    const PageResolver resolver(pages, renames);
    const std::vector<ContentsSourceItem>& items = source.items;
    std::vector<book::ContentsItem> resolved(items.size());
    std::vector<std::string> why(items.size());
    bool deepSaid = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string page;
        SplitFragment(items[i].link, page, resolved[i].fragment);
        // A depth of 1500 is stored as 1000, while the comparisons below go on using the source's
        // own 1500.
        resolved[i].depth = std::min(items[i].depth, 1000);
        resolved[i].title = items[i].title;
        resolved[i].page = resolver.EntryFor(page, why[i]);
        // A fragment means nothing without its page, so it goes too.
        if (resolved[i].page.empty())
            resolved[i].fragment.clear();
        // Said once, at the first item that is too deep, however many follow.
        if (items[i].depth > book::kDeepestContentsLevel && !deepSaid) {
            deepSaid = true;
            found.emplace_back(items[i].line, "items deeper than " +
                                                  std::to_string(book::kDeepestContentsLevel) +
                                                  " levels are shown at that level");
        }
    }
    // A heading without a page of its own opens its first child's page; the
    // children come after it, so a walk from the end settles chains at once.
    for (std::size_t i = items.size(); i-- > 0;)
        if (items[i].link.empty() && i + 1 < items.size() && items[i + 1].depth > items[i].depth &&
            !resolved[i + 1].page.empty()) {
            // Take A at depth 0 and B at depth 1, both without a link, and C at depth 2 opening
            // C.HTM: B takes C.HTM first, then A takes it from B. Only the item directly after is
            // asked, so a heading whose first child has no page stays empty and is left out below,
            // even if a second child has one.
            resolved[i].page = resolved[i + 1].page;
            resolved[i].fragment = resolved[i + 1].fragment;
        }

    std::vector<book::ContentsItem> kept;
    kept.reserve(items.size());
    // Items left out for the same reason (a missing page) are one line.
    struct LeftOut {
        // `problem` is an index into `found`, valid only until `found` is sorted.
        std::size_t problem = 0, count = 0;
        std::string example;
    };
    std::unordered_map<std::string, LeftOut> leftOut;
    for (std::size_t i = 0; i < items.size(); ++i) {
        book::ContentsItem& item = resolved[i];
        // The reason in why[i] matters only here; a heading that took its child's page still has
        // one but is kept.
        if (item.page.empty()) {
            const std::string title =
                item.title.empty() ? std::string("an item") : Quoted(item.title);
            auto [group, first] = leftOut.try_emplace(why[i]);
            if (first) {
                group->second.problem = found.size();
                group->second.example = title;
                found.emplace_back(items[i].line, title + " " + why[i] + "; the item is left out");
            }
            // The first item brings the count to 1 and keeps its own message. From the second on
            // the text is rewritten, for instance to begin "2 items name", while the line number
            // stays that of the first item.
            if (++group->second.count > 1)
                found[group->second.problem].second =
                    std::to_string(group->second.count) + " items " + Plural(why[i]) + " (" +
                    group->second.example + " the first); they are left out";
            continue;
        }
        if (item.title.empty()) {
            // The title falls back to the link as written, fragment included.
            item.title = OneLineText(items[i].link);
            if (item.title.empty()) // a heading that took its child's page
                item.title = item.page;
            found.emplace_back(items[i].line,
                               "an item without a title: titled " + Quoted(item.title));
        }
        kept.push_back(std::move(item));
    }
    // Must wait until the grouped messages are finished, because their indexes point into the
    // unsorted list. A stable sort keeps messages about the same line in the order they were
    // found.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [line, what] : found)
        problems.push_back({file + ":" + std::to_string(line), std::move(what)});
    return kept;
}

// Bytes that are valid UTF-8, plain ASCII among them, are read as such; otherwise Windows Latin-1
// is passed. A lone byte E9 between ASCII letters is not valid UTF-8, so such a page takes the
// second way.
std::string PageTitleUtf8(const std::string& html) {
    PageText text;
    ExtractPageText(html, true, IsValidUtf8(html) ? kUtf8CodePage : kWindowsLatin1CodePage, text);
    return OneLineText(text.shownTitle);
}

// Makes one item per listed line that names a page, in list order and without setting a depth. A
// page listed twice gives two items and is read twice.
std::vector<book::ContentsItem>
PageListContents(const std::string& pageList, const std::vector<PageFile>& pages,
                 const Renames& renames, const std::function<std::string(const PageFile&)>& read) {
    const PageResolver resolver(pages, renames);
    // Points into `pages`, which must stay unchanged while the map is in use.
    std::unordered_map<std::string, const PageFile*> byName;
    for (const PageFile& page : pages)
        byName.emplace(page.name, &page);
    std::vector<book::ContentsItem> items;
    // Names that are no page are the page list's own problem, which check
    // reports; they make no item.
    for (const std::string& line : SplitEntryLines(pageList)) {
        const std::string listed = Trim(line);
        book::ContentsItem item;
        std::string page, why;
        SplitFragment(listed, page, item.fragment);
        item.page = resolver.EntryFor(page, why);
        if (item.page.empty())
            continue;
        // at() finds the page provided `renames` was made from these same `pages`; a fresh name
        // unknown to them would throw std::out_of_range.
        item.title = PageTitleUtf8(read(*byName.at(item.page)));
        // The fallback title is the trimmed line itself, with any fragment, converted to UTF-8
        // from the system's code page.
        if (item.title.empty())
            item.title = OneLineText(TextToUtf8(listed, kSystemTextCodePage));
        items.push_back(std::move(item));
    }
    return items;
}

std::optional<BookEntry> ContentsEntry(const BuildOptions& options,
                                       const std::vector<PageFile>& pages, const Renames& renames,
                                       std::vector<CheckProblem>& problems) {
    auto readFile = [](const std::string& path, const char* what) {
        return ReadAuthorFile(path, what);
    };
    // Tested before any file is read, so contradictory options stop the build at once.
    if (options.noContents && !options.contents.empty())
        throw PackError("--contents " + options.contents + " and --no-contents ask for opposites");
    std::vector<book::ContentsItem> items;
    if (!options.contents.empty()) {
        const std::string text = readFile(options.contents, "contents file");
        const ContentsSource source = IsHtmlHelpContents(options.contents, text)
                                          ? ReadHtmlHelpContents(text)
                                          : ReadContentsOutline(text);
        // If nothing usable comes out, a problem is added and the build goes on; the page list is
        // not tried in its place.
        items = ResolveContents(source, options.contents, pages, renames, problems);
        if (items.empty())
            problems.push_back({options.contents, "holds no item that opens a page of the book: "
                                                  "the book gets no contents"});
    } else if (!options.resources.pageList.empty() && !options.noContents) {
        items = PageListContents(
            readFile(options.resources.pageList, "page list"), pages, renames,
            [&](const PageFile& page) { return readFile(page.path.string(), "page"); });
    }
    // Also the quiet way out for noContents, and for a book with neither a contents file nor a
    // page list.
    if (items.empty())
        return std::nullopt;
    return BookEntry{format::kContentsEntry, book::FormatContents(items)};
}
