/*
 * Gathers, as a list of where/what pairs, the things that would make the reader show a book
 * wrongly. The constructor takes the entry names, and link targets are tested against that set.
 * Settings has to run before PageList and Entry, because it sets the page-list flag and the page
 * mode that they use. CheckLoadedBook keeps that order over the loaded archive: size, settings,
 * page list, contents, then the remaining entries. Broken links and contents items that share a
 * target are folded by rewriting an earlier element of problems_ by its index, so that list may
 * grow but must not be reordered or shortened in between.
 */
#include "tools/pack/BookCheck.h"

#include "archive/BookImage.h"
#include "archive/EntryNames.h"
#include "archive/Inflate.h"
#include "book/Contents.h"
#include "book/EntryLines.h"
#include "format/Bitmap.h"
#include "format/BookFormat.h"
#include "format/Colors.h"
#include "format/IniFile.h"
#include "sys/Text.h"
#include "tools/pack/NameRules.h"
#include "tools/pack/PageLinks.h"
#include "tools/pack/SettingsCheck.h"

#include <algorithm>

namespace {

// The extension is put in capitals before comparing, so "a.htm" and "A.HTM" both count; with any
// other extension, such as ".XHTML", a page's links go unchecked.
bool IsHtmlPage(const std::string& name) {
    const std::string extension = UpperCaseAscii(EntryExtension(name));
    return extension == ".HTM" || extension == ".HTML";
}

bool IsStyleSheet(const std::string& name) {
    return UpperCaseAscii(EntryExtension(name)) == ".CSS";
}

// Compares exactly, so it relies on names being in capitals as stored. Button numbers start at 1
// and include kToolButtonCount itself.
bool IsPictureEntry(const std::string& name) {
    if (name == format::kSplashEntry || name == format::kLogoEntry)
        return true;
    for (int number = 1; number <= format::kToolButtonCount; ++number)
        if (name == format::ButtonPictureEntry(number))
            return true;
    return false;
}

// Both reasons are used twice: after "link X: " in a single line and before ", linked from N
// pages" in a grouped one. A new wording has to read well in both places.
const char kRootReason[] = "the book's root, where the reader shows an empty page";
const char kDiskRootReason[] =
    "starts at the root, which in folder mode is the root of the disk, not of the book";

} // namespace

BookChecker::BookChecker(const std::vector<std::string>& entryNames)
    : names_(entryNames.begin(), entryNames.end()) {}

bool BookChecker::IsEntry(const std::string& capitals) const {
    return names_.count(capitals) != 0;
}

// `where` is made printable here, but `what` is stored as given, so callers pass entry names and
// links inside it through NameForMessage themselves.
void BookChecker::Add(const std::string& where, const std::string& what) {
    problems_.push_back({NameForMessage(where), what});
}

// Leaves pageListMode_ and mode_ behind for the later checks. Without a settings text it returns
// early and they keep their defaults: no page list, pages in memory.
void BookChecker::Settings(const std::string& text, bool present, const std::string& file) {
    if (!present) {
        Add("settings", std::string("the book has no settings text (") + format::kSettingsEntry +
                            "): no buttons and no page would show");
        return;
    }
    for (const SettingsProblem& problem : CheckSettingsText(text))
        Add((file.empty() ? std::string("settings") : file) + ":" + std::to_string(problem.line),
            problem.what);
    format::TMemIniFile ini("settings.ini");
    ini.SetStrings(SplitEntryLines(text));
    const std::string flags = ini.ReadString("cSettings", "DATA", "");
    if (flags.empty())
        Add("settings", "[cSettings] has no DATA: no buttons and no page would show");
    // Flags are characters of DATA picked by position. The size is tested first because DATA may
    // be short: with four characters the positions are 0 to 3, and a flag at position 4 counts as
    // off.
    pageListMode_ = flags.size() > format::PageListMode && flags[format::PageListMode] == '1';
    mode_ = flags.size() > format::FolderMode && flags[format::FolderMode] == '1'
                ? PageMode::Folder
                : PageMode::Memory;
    const std::string home = ini.ReadString("cSettings", "home", "");
    if (home.empty()) {
        Add("settings", "[cSettings] has no home page");
    } else {
        // The home page is resolved from the top level, hence the empty page name. A target
        // outside the book is accepted; a missing or escaping one is reported.
        const LinkTarget target =
            ResolveLink("", home, [this](const std::string& n) { return IsEntry(n); });
        if (target.kind != LinkTarget::Entry && target.kind != LinkTarget::Outside)
            Add("settings", "home page " + NameForMessage(home) + " is no entry of the book");
    }
    if (flags.size() > format::LogoMode && flags[format::LogoMode] == '1' &&
        !IsEntry(format::kLogoEntry))
        Add("settings", "DATA position " + std::to_string(format::LogoMode) +
                            " asks for the logo " + format::kLogoEntry + ", which the book lacks");
    // An empty or absent colour passes without a word. The parsed colour is thrown away, as just
    // the success of the conversion matters.
    for (const char* key : {"bgColor", "txColor"}) {
        const std::string value = ini.ReadString("cTool", key, "");
        format::TColor colour = 0;
        if (!value.empty() && !format::TryStringToColor(value, colour))
            Add("settings", std::string("[cTool] ") + key + "=" + value +
                                " is neither a colour name nor a number");
    }
}

// Needs Settings to have run: a missing page list is a problem only when DATA asks for page-list
// mode.
void BookChecker::PageList(const std::string& text, bool present, const std::string& file) {
    if (!present) {
        if (pageListMode_)
            Add("settings", "DATA position " + std::to_string(format::PageListMode) +
                                " asks for page-list mode, but the book has no page list");
        return;
    }
    std::size_t number = 0;
    for (const std::string& line : SplitEntryLines(text)) {
        // Counted before blank lines are skipped, so the number matches the author's file: of the
        // lines "A.HTM", "" and "B.HTM", a problem with the last is reported at 3.
        ++number;
        const std::string name = Trim(line);
        if (name.empty())
            continue;
        const LinkTarget target =
            ResolveLink("", name, [this](const std::string& n) { return IsEntry(n); });
        if (target.kind != LinkTarget::Entry && target.kind != LinkTarget::Outside)
            Add(file.empty() ? "page list" : file + ":" + std::to_string(number),
                NameForMessage(name) + " is no entry of the book");
    }
}

void BookChecker::Contents(const std::string& text) {
    // Items that open the same missing page are one line.
    struct Missing {
        // `problem` is an index and not a pointer, since problems_ may reallocate as it grows.
        std::size_t problem = 0, items = 0;
        std::string example;
    };
    std::unordered_map<std::string, Missing> missing;
    for (const book::ContentsItem& item : book::ParseContents(text)) {
        // Entry names are stored in capitals, so the page is folded first; this also puts "a.htm"
        // and "A.HTM" in one group.
        const std::string page = UpperCaseAscii(item.page);
        if (IsEntry(page))
            continue;
        const std::string shown = NameForMessage(page) + ", which is no entry of the book";
        auto [group, first] = missing.try_emplace(page);
        Missing& m = group->second;
        if (first) {
            m.problem = problems_.size();
            m.example = "\"" + NameForMessage(item.title) + "\"";
            Add("contents", "item " + m.example + " opens " + shown);
        } else {
            // `items` does not yet include the current item, hence the + 1: the second item finds
            // 1 there and the line says "2 items open".
            problems_[m.problem].what =
                std::to_string(m.items + 1) + " items open " + shown + ", e.g. " + m.example;
        }
        ++m.items;
    }
}

// Sorts entries by name: pictures are test-loaded, pages and style sheets have their links
// checked, and other entries pass unexamined. Settings must have run, because Links resolves under
// mode_.
void BookChecker::Entry(const std::string& name, const std::string& content) {
    if (name == format::kSplashEntry && content.empty()) {
        Add(name, "the splash picture is empty: the reader shows no splash");
        return;
    }
    if (IsPictureEntry(name)) {
        // Loading is the whole test: an exception means the picture is unusable, and its text
        // becomes part of the message.
        try {
            format::TBitmap picture;
            picture.LoadFromBytes(content);
        } catch (const std::exception& error) {
            Add(name, std::string("the picture cannot be shown: ") + error.what());
        }
        return;
    }
    if (IsHtmlPage(name))
        Links(name, PageLinkFields(content));
    else if (IsStyleSheet(name))
        Links(name, StyleSheetLinkFields(content));
}

// Each link is resolved relative to the entry `name`. The group key starts with the kind of
// problem, so a missing target and an escaping link of the same spelling stay apart. Missing
// targets are grouped by resolved name, so different spellings of one target share a line;
// escaping and disk-root links are grouped by their text as written.
void BookChecker::Links(const std::string& name, const std::vector<LinkField>& fields) {
    for (const std::string& link : LoadedLinksOf(fields)) {
        const LinkTarget target = ResolveLink(
            name, link, [this](const std::string& n) { return IsEntry(n); }, mode_);
        const std::string shown = NameForMessage(link);
        switch (target.kind) {
        case LinkTarget::Outside:
        case LinkTarget::Entry:
            break;
        case LinkTarget::Missing:
            // A missing target with an empty name is the book's root itself. These links share one
            // key, whatever their spelling.
            if (target.name.empty())
                AddLinkProblem(name, "root", "link " + shown + ": " + kRootReason, link,
                               kRootReason);
            else
                AddLinkProblem(name, "missing\n" + target.name,
                               "link " + shown + ": no entry " + NameForMessage(target.name),
                               target.name, "no such entry");
            break;
        case LinkTarget::Escapes:
            AddLinkProblem(name, "escapes\n" + link, "link " + shown + " leads outside the book",
                           link, "leads outside the book");
            break;
        case LinkTarget::DiskRoot:
            AddLinkProblem(name, "disk root\n" + link, "link " + shown + ": " + kDiskRootReason,
                           link, kDiskRootReason);
            break;
        }
    }
}

// The first page with a given key gets a line of its own, filed under that page. Further pages
// turn it into a shared line filed under the target. If A, B and C miss the same entry, the line
// is first A's, then says "2 pages, e.g. A, B", then "3 pages, e.g. A, B", as examples stop at
// two.
void BookChecker::AddLinkProblem(const std::string& page, const std::string& key,
                                 const std::string& single, const std::string& where,
                                 const std::string& reason) {
    auto [it, first] = linkGroups_.try_emplace(key);
    LinkGroup& group = it->second;
    if (first) {
        group.problem = problems_.size();
        group.pages = 1;
        group.lastPage = page;
        group.examples.push_back(NameForMessage(page));
        Add(page, single);
        return;
    }
    // A page names its missing target once, however many links it has to it.
    if (group.lastPage == page)
        return;
    // Remembering one page is enough, because Entry hands over all links of a page in a single
    // call before the next page comes.
    group.lastPage = page;
    ++group.pages;
    if (group.examples.size() < 2)
        group.examples.push_back(NameForMessage(page));
    std::string examples;
    for (const std::string& example : group.examples)
        examples += (examples.empty() ? "" : ", ") + example;
    // Replaces both halves of the earlier line without going through Add, so `where` has to be
    // made printable here.
    problems_[group.problem] = {NameForMessage(where), reason + ", linked from " +
                                                           std::to_string(group.pages) +
                                                           " pages, e.g. " + examples};
}

void BookChecker::Damaged(const std::string& name, const std::string& error) {
    Add(name, "does not inflate: " + error);
}

// An empty text from BookSizeProblem means the size fits, and nothing is added.
void BookChecker::BookSize(std::uint64_t size, const BookLimits& limits) {
    if (const std::string problem = BookSizeProblem(size, limits); !problem.empty())
        Add("book", problem);
}

void BookChecker::TooLarge(const std::string& name, const BookLimits& limits) {
    Add(name, "inflates to more than " + SizeInWords(limits.entry) +
                  ", more than a reader on any target can hold");
}

// Works on the archive already loaded, and reports entries that cannot be read as problems instead
// of letting their exceptions stop the check.
std::vector<CheckProblem>
CheckLoadedBook(const std::function<void(std::size_t, std::size_t)>& progress) {
    const std::vector<std::string> names = ArchiveEntryNames();
    BookChecker checker(names);
    const BookLimits limits = LimitsOfReader(ArchiveImage());
    checker.BookSize(ArchiveImage().size(), limits);
    // Returns false once it has reported the failure itself, so callers just skip the entry's
    // further checks.
    auto read = [&](const std::string& name, std::string& content) {
        try {
            content = ReadEntry(name);
            return true;
        } catch (const EZDecompressionError& error) {
            // Too large to hold and damaged look alike to the reader.
            const std::uint64_t size = std::string_view(error.what()) == "insufficient memory"
                                           ? LoadedEntryInflatedSizeUpTo(name, limits.entry)
                                           : 0;
            if (size > limits.entry)
                checker.TooLarge(name, limits);
            else
                checker.Damaged(name, error.what());
            return false;
        } catch (const std::exception& error) {
            checker.Damaged(name, error.what());
            return false;
        }
    };
    auto has = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::string text;
    // An absent entry still reaches Settings, which reports the absence. One that is present but
    // unreadable does not, since read has already reported it; the page mode then stays at its
    // default.
    if (!has(format::kSettingsEntry) || read(format::kSettingsEntry, text))
        checker.Settings(text, has(format::kSettingsEntry));
    text.clear();
    if (!has(format::kPageListEntry) || read(format::kPageListEntry, text))
        checker.PageList(text, has(format::kPageListEntry));
    text.clear();
    if (has(format::kContentsEntry) && read(format::kContentsEntry, text))
        checker.Contents(text);
    // Starts with the three entries handled above so that they are not read again. The set also
    // makes a name that occurs twice be read once.
    std::unordered_set<std::string> seen{format::kSettingsEntry, format::kPageListEntry,
                                         format::kContentsEntry};
    std::size_t done = 0;
    for (const std::string& name : names) {
        // Counted before duplicates and handled entries are skipped, so that `done` reaches the
        // full number of names.
        if (progress)
            progress(++done, names.size());
        if (!seen.insert(name).second)
            continue;
        std::string content;
        if (read(name, content))
            checker.Entry(name, content);
    }
    if (progress && done < names.size())
        progress(names.size(), names.size());
    return checker.Problems();
}
