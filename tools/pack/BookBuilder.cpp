/*
 * Turns a folder of pages and the author's resource files into named entries and joins them behind
 * a reader program to make a book. CollectPages settles the entry names, RenamesOf lists those
 * that were changed and PackedContent rewrites links by that list, so names must be final before
 * content is packed. BookAssembler hands out the stub and then the entries, checking names and
 * start markers on the way. BuildBook keeps the book in memory; WriteBook adds default settings,
 * limits, branding and checks, and writes to a fresh file that is renamed to its place at the end.
 */
#include "tools/pack/BookBuilder.h"
#include "format/BookFormat.h"

#include "archive/EntryNames.h"
#include "book/EntryLines.h"
#include "book/RenamedPages.h"
#include "format/Colors.h"
#include "format/IniFile.h"
#include "format/Marker.h"
#include "sys/Files.h"
#include "sys/Parallel.h"
#include "sys/Text.h"
#include "tools/pack/AuthorMessages.h"
#include "tools/pack/BookCheck.h"
#include "tools/pack/BookContents.h"
#include "tools/pack/DebugSections.h"
#include "tools/pack/EntryWriter.h"
#include "tools/pack/NameRules.h"
#include "tools/pack/OutputGuard.h"
#include "tools/pack/PageLinks.h"
#include "tools/pack/PageTitle.h"
#include "tools/pack/PeImage.h"
#include "tools/pack/PngIcon.h"
#include "tools/pack/ReaderBranding.h"
#include "tools/pack/SettingsCharset.h"
#include "tools/pack/SettingsCheck.h"
#include "tools/pack/SettingsReference.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

// Goes on one byte after a hit, not a marker's length, so overlapping markers are counted too. A
// reader must hold exactly one, and a second must not be overlooked.
std::size_t CountMarkers(const std::string& bytes) {
    const std::string marker = format::StartMarker();
    std::size_t count = 0;
    for (std::size_t at = bytes.find(marker); at != std::string::npos;
         at = bytes.find(marker, at + 1))
        ++count;
    return count;
}

std::string ReadFileOrFail(const std::string& path, const std::string& what) {
    return ReadAuthorFile(path, what);
}

} // namespace

// A DOS header is 0x40 bytes long and keeps the position of the PE header at 0x3C, in four bytes
// with the lowest first. Input that is shorter, or whose PE signature would lie past its end, is
// no Windows program.
bool IsWindowsProgram(const std::string& bytes) {
    if (bytes.size() < 0x40 || bytes[0] != 'M' || bytes[1] != 'Z')
        return false;
    std::size_t offset = 0;
    // Starts with the highest byte: the bytes 80 01 00 00 (hex) give 0x180.
    for (int i = 3; i >= 0; --i)
        offset = offset * 256 + static_cast<unsigned char>(bytes[0x3C + i]);
    return offset + 4 <= bytes.size() && bytes.compare(offset, 4, std::string("PE\0\0", 4)) == 0;
}

// A * stands for any run of characters, the / between folders included, and a ? for one; letter
// case counts. The pattern must cover the text from end to end, so _sources does not match
// a/_sources.
bool MatchesPattern(const std::string& pattern, const std::string& text) {
    // Iterative matching with one backtrack point for the last "*".
    std::size_t p = 0, t = 0, star = std::string::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (star != std::string::npos) {
            // Lets the last * take one character more and tries again from there. With *.htm and
            // a.htm.htm the first .htm fits but text is left over, so the * grows from "a" to
            // "a.htm" and the second .htm ends the match. An earlier * need not be tried again, as
            // the later one can take up the difference.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

namespace {

// True when `path` is `folder` or lies below it (both canonical).
bool IsWithin(const fs::path& path, const fs::path& folder) {
    // Compares whole path parts, so /site2 is not within /site although its text begins the same.
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

std::string KindOfSpecialFile(fs::file_type type) {
    switch (type) {
    case fs::file_type::fifo:
        return "a FIFO";
    case fs::file_type::socket:
        return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
        return "a device";
    default:
        return "not a file";
    }
}

// Walks the book's folder by the rules of CollectPages.
class FolderWalk {
  public:
    // The excludes and rules are kept by reference and must outlive the walk.
    FolderWalk(const fs::path& folder, const std::vector<std::string>& excludes,
               const WalkRules& rules)
        : folder_(folder), excludes_(excludes), rules_(rules) {
        std::error_code error;
        root_ = fs::canonical(folder, error);
        for (const fs::path& path : rules.leaveOut) {
            // Not canonical, which fails on a path that does not exist: the book to be written may
            // not be there yet.
            const fs::path canonical = fs::weakly_canonical(path, error);
            if (!error)
                leaveOut_.push_back(canonical);
        }
    }

    // Links leading outside wait until the end of the walk; other problems stop it where they are
    // met. The pages are moved out, so an object serves one walk.
    std::vector<PageFile> Walk() {
        Folder(folder_, root_);
        // Every link that leads outside at once, so that one look settles them.
        const bool one = outside_.size() == 1;
        const std::string advice = std::string("outside the book's folder (pack what ") +
                                   (one ? "it leads" : "they lead") +
                                   " to with --follow-outside-links, or leave " +
                                   (one ? "it" : "them") + " out with --exclude)";
        if (one)
            throw PackError("cannot pack " + outside_[0] + ", " + advice);
        if (!outside_.empty()) {
            std::string links;
            for (const std::string& link : outside_)
                links += "\n  " + link;
            throw PackError("cannot pack " + std::to_string(outside_.size()) + " links that lead " +
                            advice + ":" + links);
        }
        return std::move(pages_);
    }

  private:
    void Note(const std::string& text) const {
        if (rules_.note)
            rules_.note(text);
    }

    // `path` as reached through the folder, `real` its canonical path.
    void Folder(const fs::path& path, const fs::path& real) {
        std::error_code error;
        fs::directory_iterator it(path, error);
        if (error)
            throw PackError("cannot read the folder " + Relative(path) + ": " + error.message() +
                            " (leave it out with --exclude)");
        // Pushed before the children and popped after them, so that while Child runs open_ holds
        // the canonical paths of this folder and those above it. The test for a link back into its
        // own path relies on that.
        open_.push_back(real);
        std::vector<fs::path> children;
        for (; it != fs::directory_iterator(); it.increment(error)) {
            if (error)
                break;
            children.push_back(it->path());
        }
        // A failed increment turns the iterator into the end, so the loop can stop without
        // reaching its inner test and the error is seen here. Passing over it would pack the
        // folder with files missing.
        if (error)
            throw PackError("cannot read the folder " + Relative(path) + ": " + error.message());
        // The system lists a folder in no set order; sorting keeps the notes and the first error
        // the same from run to run.
        std::sort(children.begin(), children.end());
        for (const fs::path& child : children)
            Child(child);
        open_.pop_back();
    }

    // The order of the tests counts. Excludes come first, so that a broken link or an unreadable
    // folder can be left out by pattern. The canonical path comes next, because the tests for the
    // book itself, for outside links and for loops all compare it. Only what passes them is
    // entered as a folder or looked at as a file.
    void Child(const fs::path& path) {
        const std::string relative = Relative(path);
        const std::string own = path.filename().generic_string();
        if (std::any_of(excludes_.begin(), excludes_.end(), [&](const auto& pattern) {
                return MatchesPattern(pattern, relative) || MatchesPattern(pattern, own);
            }))
            return;
        std::error_code error;
        const fs::file_status link = fs::symlink_status(path, error);
        const fs::path real = fs::canonical(path, error);
        if (error) {
            if (fs::is_symlink(link))
                throw PackError("cannot pack " + relative + ": it is a link to " +
                                fs::read_symlink(path, error).string() + ", which is not there");
            throw PackError("cannot pack " + relative + ": " + error.message());
        }
        // Compared by canonical path, so a link to the book being written is left out as well.
        if (std::find(leaveOut_.begin(), leaveOut_.end(), real) != leaveOut_.end())
            return;
        const fs::file_status status = fs::status(path, error);
        const bool isFolder = fs::is_directory(status);
        // Only links are judged. What lies below a followed outside folder is outside the root
        // too, but plain files and folders there are packed without a further test.
        if (fs::is_symlink(link) && !IsWithin(real, root_) && !rules_.followOutsideLinks) {
            outside_.push_back(relative + ": it is a link to " + real.string());
            return;
        }
        if (isFolder) {
            // A link a/b/up that leads to a is met while a is open, and entering it would go on as
            // a/b/up/b/up without end. A link to a folder that is not open is walked like a
            // folder, so the same files can be packed under two paths.
            if (std::find(open_.begin(), open_.end(), real) != open_.end())
                throw PackError("cannot pack " + relative + ": it is a link back to " +
                                real.string() + ", which holds it: the folder would never end");
            Folder(path, real);
            return;
        }
        if (!fs::is_regular_file(status)) {
            Note("skipped " + relative + ": " + KindOfSpecialFile(status.type()) + ", not a file");
            return;
        }
        PageFile page;
        page.path = path;
        page.relativePath = relative;
        page.name = EntryNameForPath(relative);
        // An empty text means the name will do. BookAssembler checks names again, but it knows
        // only the entry; here the message can name the author's file.
        std::string problem = ProblemWithEntryName(page.name);
        if (problem.empty() && IsResourceName(page.name))
            problem = "ends in .KELC, which is kept for the reader's own entries";
        if (!problem.empty())
            throw PackError("cannot pack " + relative + ": the name " + problem);
        pages_.push_back(std::move(page));
    }

    std::string Relative(const fs::path& path) const {
        const std::string relative = path.lexically_relative(folder_).generic_string();
        return relative.empty() || relative == "." ? folder_.string() : relative;
    }

    fs::path folder_, root_;
    const std::vector<std::string>& excludes_;
    const WalkRules& rules_;
    std::vector<fs::path> leaveOut_;
    std::vector<fs::path> open_;       // the folders being walked, outermost first
    std::vector<std::string> outside_; // links leading outside, refused
    std::vector<PageFile> pages_;
};

// The path with its letters' case swapped: ordered by it, "index.html" comes
// before "Index.html" and keeps the name, as the home page of a site would.
std::string SwappedCase(const std::string& text) {
    // Capitals sort before small letters in ASCII. Swapped, index.html becomes INDEX.HTML and
    // Index.html becomes iNDEX.HTML, which puts the first one ahead.
    std::string swapped = text;
    for (char& c : swapped)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return swapped;
}

// NAME.EXT as NAME_N.EXT (the extension of the last level only). Not "~N":
// Windows gives long names short aliases of that form, and in folder mode a
// page written as "INDEX~1.HTM" could land on another page's alias.
std::string NumberedName(const std::string& name, int number) {
    // The number goes to the very end when there is no dot, when the dot is in a folder's name and
    // when it begins the last level. INDEX.HTML gives INDEX_2.HTML, A.B/INDEX gives A.B/INDEX_2
    // and .HTACCESS gives .HTACCESS_2. Without a slash, slash + 1 wraps around to 0, just where a
    // leading dot stands.
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    const std::size_t at =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1
            ? name.size()
            : dot;
    return name.substr(0, at) + "_" + std::to_string(number) + name.substr(at);
}

// Bytes a link may hold as they are; the rest is written as %XX.
std::string PercentEncoded(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // isalnum needs the unsigned byte, as a negative char may be outside its range. The / is
        // not in the list because the input is a single path level; & and both quotes are encoded,
        // so that the result can stand inside an attribute. A space becomes %20.
        if (std::isalnum(byte) || std::string_view("-._~!$()*+,;=:@").find(c) != std::string::npos)
            encoded += c;
        else
            encoded += std::string("%") + hex[byte >> 4] + hex[byte & 15];
    }
    return encoded;
}

} // namespace

// Names are settled in three steps: a sort brings equal names together, the later ones get a
// number, and a second sort puts the numbered names in their place. The result has unique names in
// ascending order, while relativePath keeps the path as it is on disk.
std::vector<PageFile> CollectPages(const fs::path& folder, const std::vector<std::string>& excludes,
                                   const WalkRules& rules) {
    RequireBookFolder(folder.string());
    std::vector<PageFile> pages = FolderWalk(folder, excludes, rules).Walk();
    std::sort(pages.begin(), pages.end(), [](const PageFile& a, const PageFile& b) {
        return a.name != b.name ? a.name < b.name
                                : SwappedCase(a.relativePath) < SwappedCase(b.relativePath);
    });
    // Names equal in capitals: every file after the first gets a fresh one.
    std::unordered_set<std::string> taken;
    // The names of all pages go in before a fresh one is made, so that it cannot fall on a file
    // that comes later. With index.html, Index.html and INDEX_2.HTML in one folder, Index.html
    // becomes INDEX_3.HTML.
    for (const PageFile& page : pages)
        taken.insert(page.name);
    for (std::size_t i = 1; i < pages.size(); ++i) {
        // Goes back over the pages already renamed to the one that kept the name. Otherwise the
        // third of three equal names would be compared with the changed name of the second and be
        // missed. The first page is not renamed, so the search ends there at the latest.
        std::size_t first = i - 1;
        while (first > 0 && pages[first].renamed)
            --first;
        if (pages[i].name != pages[first].name)
            continue;
        int number = 2;
        while (taken.count(NumberedName(pages[i].name, number)))
            ++number;
        const std::string fresh = NumberedName(pages[i].name, number);
        if (const std::string problem = ProblemWithEntryName(fresh); !problem.empty())
            throw PackError("cannot pack " + pages[i].relativePath + ": in capitals its name " +
                            pages[i].name + " is that of " + pages[first].relativePath +
                            ", and the fresh name " + fresh + " " + problem);
        if (rules.note)
            rules.note("renamed " + pages[i].relativePath + " to " + fresh +
                       ": in capitals its name is that of " + pages[first].relativePath +
                       "; links to it in its exact letter case are rewritten");
        taken.insert(fresh);
        pages[i].name = fresh;
        pages[i].renamed = true;
    }
    std::sort(pages.begin(), pages.end(),
              [](const PageFile& a, const PageFile& b) { return a.name < b.name; });
    return pages;
}

// The key is the path on disk and the value the entry name, for renamed pages only. PackedContent
// looks up the path of a link under the same key, in its exact letter case.
Renames RenamesOf(const std::vector<PageFile>& pages) {
    Renames renames;
    for (const PageFile& page : pages)
        if (page.renamed)
            renames[page.relativePath] = page.name;
    return renames;
}

std::optional<BookEntry> RenamedPagesEntry(const Renames& renames) {
    if (renames.empty())
        return std::nullopt;
    return BookEntry{format::kRenamedPagesEntry, book::FormatRenamedPages(renames)};
}

// The bytes come back unchanged when nothing was renamed or the file is neither a page nor a style
// sheet. The list of renames is only read, which lets the threads of WriteBook share one.
std::string PackedContent(const PageFile& page, const Renames& renames, const std::string& bytes) {
    if (renames.empty())
        return bytes;
    const std::string extension = UpperCaseAscii(EntryExtension(page.name));
    std::vector<LinkField> fields;
    if (extension == ".HTM" || extension == ".HTML")
        fields = PageLinkFields(bytes);
    else if (extension == ".CSS")
        fields = StyleSheetLinkFields(bytes);
    else
        return bytes;
    return RewriteLinks(bytes, fields, [&](const std::string& link) -> std::optional<std::string> {
        const std::optional<std::string> path = LinkedPath(page.relativePath, link);
        const auto renamed = path ? renames.find(*path) : renames.end();
        if (renamed == renames.end())
            return std::nullopt;
        // The link's folder levels stay; its last level names the fresh file.
        const std::size_t end = link.find_first_of("?#");
        const std::size_t slash = link.substr(0, end).rfind('/');
        const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
        const std::string fileName = renamed->second.substr(renamed->second.rfind('/') + 1);
        return link.substr(0, begin) + PercentEncoded(fileName) +
               (end == std::string::npos ? "" : link.substr(end));
    });
}

std::string FindIndexPage(const std::vector<PageFile>& pages) {
    for (const char* candidate : {"INDEX.HTM", "INDEX.HTML", "DEFAULT.HTM", "DEFAULT.HTML"})
        for (const PageFile& page : pages)
            if (page.name == candidate)
                return page.name;
    return std::string();
}

static void CheckSettingsColours(const std::string& settings, const std::string& path) {
    // The reader reads the settings exactly this way; a colour it cannot
    // convert would stop its window set-up, so such a book is not made.
    format::TMemIniFile ini("settings.ini");
    ini.SetStrings(SplitEntryLines(settings));
    for (const char* key : {"bgColor", "txColor"}) {
        const std::string value = ini.ReadString("cTool", key, "");
        format::TColor colour = 0;
        if (!value.empty() && !format::TryStringToColor(value, colour))
            throw PackError("settings text " + path + ": [cTool] " + key + "=" + value +
                            " is neither a colour name nor an integer");
    }
}

// The author's settings as the book carries them: UTF-8 and marked so.
static std::vector<BookEntry> WithMarkedSettings(std::vector<BookEntry> entries) {
    for (BookEntry& entry : entries)
        if (entry.name == format::kSettingsEntry)
            entry.content = MarkedUtf8Settings(entry.content);
    return entries;
}

std::vector<BookEntry> ResourceEntries(const BookResources& resources) {
    std::vector<BookEntry> entries;
    auto add = [&](const std::string& name, const std::string& path, const char* what) {
        if (!path.empty())
            entries.push_back({name, ReadFileOrFail(path, what)});
    };
    add(format::kSettingsEntry, resources.settings, "settings text");
    // Works because the settings are added first: at this point entries holds them or nothing.
    if (!entries.empty())
        CheckSettingsColours(entries.back().content, resources.settings);
    add(format::kPageListEntry, resources.pageList, "page list");
    add(format::kSplashEntry, resources.splash, "splash picture");
    // The seconds are themselves the entry's content, not the path of a file. 3 passes; -1 and 1.5
    // are refused.
    if (!resources.splashSeconds.empty()) {
        if (resources.splashSeconds.find_first_not_of("0123456789") != std::string::npos)
            throw PackError("splash seconds \"" + resources.splashSeconds +
                            "\" must be decimal digits only");
        entries.push_back({format::kSplashSecondsEntry, resources.splashSeconds});
    }
    add(format::kLogoEntry, resources.logo, "logo picture");
    for (int number = 1; number <= format::kToolButtonCount; ++number)
        add(format::ButtonPictureEntry(number), resources.buttons[number - 1], "button picture");
    return entries;
}

namespace {

using BookSink = std::function<void(const std::string& bytes)>;

// Hands the book to a sink piece by piece: the stub, then one entry at a time.
class BookAssembler {
  public:
    // Hands the stub to the sink at once, so what the sink uses must be ready before the assembler
    // is made. The checks come first, so a refused stub puts nothing out.
    BookAssembler(std::string stub, bool noRelocate, BookSink sink) : sink_(std::move(sink)) {
        if (CountMarkers(stub) != 1)
            throw PackError("the reader stub holds the start marker " +
                            std::to_string(CountMarkers(stub)) +
                            " times; a reader holds it exactly once");
        if (noRelocate) {
            if (!IsWindowsProgram(stub))
                throw PackError("--no-relocate needs a Windows reader stub: on other systems the "
                                "byte at offset 2 belongs to the program's header");
            stub[2] = '\0';
        }
        // Only the stub's last bytes can join the first entry's marker into another.
        stubTail_ = stub.substr(stub.size() - std::min<std::size_t>(stub.size(), 3));
        sink_(stub);
    }

    void Add(const std::string& name, const std::string& content) {
        Check(name);
        sink_(EncodeEntry(name, content));
    }

    // Add, for an entry already encoded (EncodeEntry) elsewhere.
    void AddEncoded(const std::string& name, const std::string& entry) {
        Check(name);
        sink_(entry);
    }

  private:
    void Check(const std::string& name) {
        // Runs before the sink gets the entry, so a refused one leaves no bytes behind.
        std::string problem = ProblemWithEntryName(name);
        if (!problem.empty())
            throw PackError("cannot pack entry " + name + ": the name " + problem);
        // The constructor counted inside the stub alone; a marker made of its last bytes and the
        // entry's first ones shows only when both are joined. Later entries do not touch the stub,
        // so this is tested once.
        if (first_ && CountMarkers(stubTail_ + format::StartMarker()) != 1)
            throw PackError("the reader stub's last bytes form a start marker with the first "
                            "entry");
        first_ = false;
    }

    BookSink sink_;
    std::string stubTail_;
    bool first_ = true;
};

// The settings a book gets when it is built without a settings file.
std::string DefaultSettings(const BuildOptions& options, const std::vector<PageFile>& pages,
                            const BuildNote& note) {
    // The title comes from the first source that gives one: --title, the home page's title, then
    // the folder's name. A home page given by the author is put in capitals because it is compared
    // with entry names.
    SettingsChoices choices;
    choices.home = options.home.empty() ? FindIndexPage(pages) : UpperCaseAscii(options.home);
    choices.title = options.title;
    // A site names itself in its home page's title; its folder is often just
    // "html" or "doc".
    for (const PageFile& page : pages)
        if (choices.title.empty() && page.name == choices.home)
            choices.title = PageTitle(ReadFileOrFail(page.path.string(), "home page"));
    if (choices.title.empty())
        choices.title = fs::absolute(options.folder).lexically_normal().filename().string();
    // A path that ends in a slash has an empty last part: docs/html/ gives nothing above and html
    // here, through its parent path.
    if (choices.title.empty())
        choices.title =
            fs::absolute(options.folder).lexically_normal().parent_path().filename().string();
    choices.folderMode = options.folderMode;
    if (note)
        note("no --settings: writing default settings: title \"" + choices.title +
             "\", home page " + (choices.home.empty() ? "none (give --home)" : choices.home) +
             ", all nine buttons, Back/Next through the browser history, pages " +
             (choices.folderMode ? "from a folder" : "from memory") +
             " (every key: ebook-pack settings)");
    std::string text;
    for (char c : SettingsTemplate(choices)) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    return text;
}

ProgramIcon ReadIcon(const std::string& path) {
    // Looked at before the file is read, so that a huge one is not taken into memory. When the
    // size cannot be had, the read below words the error.
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (!error && size > kMaxIconFileSize)
        throw PackError("icon " + path + ": " + std::to_string(size) +
                        " bytes is too large for an icon (at most " +
                        std::to_string(kMaxIconFileSize / (1024 * 1024)) + " MB)");
    std::string bytes = ReadFileOrFail(path, "icon");
    if (IsPngPicture(bytes))
        bytes = IconFileOfPng(bytes, path);
    // Searched after a PNG has been converted, so that these are the bytes of the icon file and
    // not of the picture it came from.
    if (bytes.find(format::StartMarker()) != std::string::npos)
        throw PackError("icon " + path + " holds the bytes \"" + format::StartMarker() +
                        "\" of the start marker, which a book's reader may hold only once; "
                        "save the icon anew (another colour depth or compression changes its "
                        "bytes)");
    try {
        return ReadIconFile(bytes);
    } catch (const IconFileError& problem) {
        throw PackError("icon " + path + ": " + problem.what());
    }
}

// The reader with the author's icon and version information, when asked for.
std::string BrandedReader(const BuildOptions& options, std::string stub,
                          const std::string& settings) {
    if (!IsWindowsProgram(stub))
        throw PackError("--icon, --version and --copyright need a Windows reader; " +
                        options.readerStub + " is not one");
    VersionText text;
    if (!options.version.empty() && !ParseVersionNumber(options.version, text.version))
        throw PackError("--version \"" + options.version +
                        "\" is not a version number A.B.C.D (up to four numbers from 0 to 65535)");
    // Title and author are taken from the settings text, so generated settings must exist before
    // this is called. The fallback title covers settings that have none.
    format::TMemIniFile ini("settings.ini");
    ini.SetStrings(SplitEntryLines(settings));
    text.description = ini.ReadString("cInfo", "title", "KELVRA eBook");
    text.company = ini.ReadString("cInfo", "author", "");
    text.copyright = options.copyright;
    std::optional<ProgramIcon> icon;
    if (!options.icon.empty())
        icon = ReadIcon(options.icon);
    std::string branded = BrandReader(stub, options.readerStub, icon, text);
    // Counted again over the finished reader, because ReadIcon looks at the icon alone while the
    // texts go in too. BookAssembler would also refuse a second marker, but its message could not
    // point to the icon or the texts.
    if (CountMarkers(branded) != 1)
        throw PackError("the icon and version information would put the start marker \"" +
                        format::StartMarker() + "\" into the reader " + options.readerStub +
                        ", which may hold it only once; change the icon " +
                        (options.icon.empty() ? std::string("texts") : options.icon) +
                        " or the texts");
    return branded;
}

// Every book carries its reader: debug data left in it is carried by all.
void WarnOfDebugData(const std::string& stub, const std::string& path, const BuildNote& note) {
    const std::vector<std::string> sections = DebugSectionNames(stub);
    if (sections.empty() || !note)
        return;
    std::string names;
    for (std::size_t i = 0; i < sections.size() && i < 3; ++i)
        names += (i ? ", " : "") + sections[i];
    if (sections.size() > 3)
        names += ", ...";
    note("warning: the reader stub " + path + " still holds debug sections (" + names +
         "), which every book built with it carries; use a stripped reader (strip --strip-debug " +
         path + ")");
}

// Files too large for any reader to inflate are refused before anything is
// written, by their sizes alone.
void RefuseEntriesBeyond(const BookLimits& limits, const std::vector<PageFile>& pages) {
    for (const PageFile& page : pages) {
        std::error_code error;
        // A size that cannot be had counts as 0 here; reading the page later raises the real
        // cause.
        const std::uintmax_t size = fs::file_size(page.path, error);
        if (const std::string problem = EntrySizeProblem(error ? 0 : size, limits);
            !problem.empty())
            throw PackError("cannot pack " + page.relativePath + ": " + problem);
    }
}

// --strict: the settings' problems as one error.
void RefuseSettingsProblems(const std::string& text, const std::string& file) {
    const std::vector<SettingsProblem> problems = CheckSettingsText(text);
    if (problems.empty())
        return;
    std::string lines;
    for (const SettingsProblem& problem : problems)
        lines += "\n  " + file + ":" + std::to_string(problem.line) + ": " + problem.what;
    throw PackError("the settings " + file + " hold " + std::to_string(problems.size()) +
                    (problems.size() == 1 ? " problem" : " problems") +
                    " (--strict makes them errors):" + lines);
}

// Every file the build reads besides the pages, named as the options name it.
std::vector<NamedInput> BuildInputs(const BuildOptions& options) {
    // An option not given stands here with an empty path. WriteBook hands this list to
    // RefuseOutputOverInputs before it reads anything, so a new option that names an input file
    // belongs in it.
    std::vector<NamedInput> inputs = {{"the reader", options.readerStub},
                                      {"the settings", options.resources.settings},
                                      {"the page list", options.resources.pageList},
                                      {"the splash picture", options.resources.splash},
                                      {"the logo", options.resources.logo},
                                      {"the icon", options.icon},
                                      {"the contents", options.contents}};
    for (std::size_t i = 0; i < options.resources.buttons.size(); ++i)
        inputs.push_back(
            {"the picture of button " + std::to_string(i + 1), options.resources.buttons[i]});
    return inputs;
}

} // namespace

// Joins a finished list of entries in memory, in the order given. Progress is told after each
// entry, so an empty list makes no call.
std::string AssembleBook(std::string stub, const std::vector<BookEntry>& entries, bool noRelocate,
                         const PackProgress& progress) {
    std::string book;
    BookAssembler assembler(std::move(stub), noRelocate,
                            [&book](const std::string& bytes) { book += bytes; });
    std::size_t done = 0;
    for (const BookEntry& entry : entries) {
        assembler.Add(entry.name, entry.content);
        if (progress)
            progress(++done, entries.size());
    }
    return book;
}

// Makes the book in memory. Unlike WriteBook it adds no default settings, icon or version, applies
// no size limits and runs no checker. The entries come in the same order: resources, contents,
// renamed pages, then the pages by name.
std::string BuildBook(const BuildOptions& options) {
    std::string stub = ReadFileOrFail(options.readerStub, "reader stub");
    std::vector<BookEntry> entries = WithMarkedSettings(ResourceEntries(options.resources));
    WalkRules rules;
    rules.followOutsideLinks = options.followOutsideLinks;
    const std::vector<PageFile> pages = CollectPages(options.folder, options.excludes, rules);
    const Renames renames = RenamesOf(pages);
    std::vector<CheckProblem> contentsProblems;
    if (std::optional<BookEntry> contents =
            ContentsEntry(options, pages, renames, contentsProblems))
        entries.push_back(std::move(*contents));
    if (std::optional<BookEntry> renamed = RenamedPagesEntry(renames))
        entries.push_back(std::move(*renamed));
    for (const PageFile& page : pages)
        entries.push_back(
            {page.name, PackedContent(page, renames, ReadFileOrFail(page.path.string(), "page"))});
    return AssembleBook(std::move(stub), entries, options.noRelocate, options.progress);
}

// Settings, names, file sizes and branding are settled before the output is opened, so most
// mistakes cost no packing. After that a failure removes the partial file. What is returned are
// problems that did not stop the build.
std::vector<CheckProblem> WriteBook(const BuildOptions& options, const std::string& out,
                                    const BuildNote& note) {
    const bool makesSettings =
        !options.title.empty() || !options.home.empty() || options.folderMode;
    if (makesSettings && !options.resources.settings.empty())
        throw PackError("--title, --home and --folder-mode stand for a settings file; with "
                        "--settings " +
                        options.resources.settings + " set them there");
    RefuseOutputOverInputs(out, BuildInputs(options), options.folder);
    std::string stub = ReadFileOrFail(options.readerStub, "reader stub");
    WarnOfDebugData(stub, options.readerStub, note);
    WalkRules rules;
    rules.followOutsideLinks = options.followOutsideLinks;
    // The book may lie inside its own folder; without this an earlier book there would be packed
    // into the new one.
    rules.leaveOut = {out};
    rules.note = note;
    const std::vector<PageFile> pages = CollectPages(options.folder, options.excludes, rules);
    const BookLimits limits = options.limits ? *options.limits : LimitsOfReader(stub);
    RefuseEntriesBeyond(limits, pages);
    const Renames renames = RenamesOf(pages);
    std::vector<BookEntry> resources = WithMarkedSettings(ResourceEntries(options.resources));
    // Put first, where ResourceEntries places settings from a file, so that the order is the same
    // either way.
    if (options.resources.settings.empty())
        resources.insert(resources.begin(),
                         BookEntry{format::kSettingsEntry, DefaultSettings(options, pages, note)});
    // Problems of the contents file come first, as they are found.
    std::vector<CheckProblem> problems;
    if (std::optional<BookEntry> contents = ContentsEntry(options, pages, renames, problems))
        resources.push_back(std::move(*contents));
    if (std::optional<BookEntry> renamed = RenamedPagesEntry(renames))
        resources.push_back(std::move(*renamed));

    std::vector<std::string> names;
    for (const BookEntry& entry : resources)
        names.push_back(entry.name);
    for (const PageFile& page : pages)
        names.push_back(page.name);
    // The checker gets all names before the first content, because a page may link to one that is
    // packed after it.
    BookChecker checker(names);
    // The pointer leads into resources, which must not grow while it is used; resources.clear()
    // below ends its validity.
    auto resource = [&](const char* name) {
        for (const BookEntry& entry : resources)
            if (entry.name == name)
                return &entry.content;
        return static_cast<const std::string*>(nullptr);
    };
    const std::string* settings = resource(format::kSettingsEntry);
    checker.Settings(settings ? *settings : std::string(), settings != nullptr,
                     options.resources.settings);
    if (options.strictSettings && settings)
        RefuseSettingsProblems(*settings, options.resources.settings);
    const std::string* pageList = resource(format::kPageListEntry);
    checker.PageList(pageList ? *pageList : std::string(), pageList != nullptr,
                     options.resources.pageList);
    // A branded reader's header checksum covers the whole book; it is summed
    // as the book is written and set at the end.
    std::optional<PeChecksum> checksum;
    std::size_t checksumAt = 0;
    if (!options.icon.empty() || !options.version.empty() || !options.copyright.empty()) {
        // Branding changes the reader's bytes, so the checksum's place is looked up in the result.
        stub = BrandedReader(options, std::move(stub), settings ? *settings : std::string());
        checksumAt = PeChecksumOffset(stub);
        checksum.emplace(checksumAt);
    }

    // Beside the target, so that the rename at the end stays on one file system and an existing
    // book is kept until then.
    const FreshFile fresh = CreateFileBeside(out, "the book");
    const std::string& partial = fresh.path;
    std::FILE* file = fresh.file;
    bool written = true;
    int writeError = 0;
    try {
        std::uint64_t bookSize = 0;
        // A piece passes three steps: its size against the limits, the write and the checksum. The
        // size comes first so that the piece that goes too far is not written. After a failed
        // write the flag stops further ones, and errno is copied at once because later calls can
        // change it.
        BookAssembler assembler(std::move(stub), options.noRelocate, [&](const std::string& b) {
            bookSize += b.size();
            if (const std::string problem = BookSizeProblem(bookSize, limits); !problem.empty())
                throw PackError("cannot build " + out + ": " + problem);
            if (written && std::fwrite(b.data(), 1, b.size(), file) != b.size()) {
                written = false;
                writeError = errno;
            }
            if (checksum)
                checksum->Add(b);
        });
        const std::size_t total = resources.size() + pages.size();
        std::size_t done = 0;
        for (const BookEntry& entry : resources) {
            assembler.Add(entry.name, entry.content);
            checker.Entry(entry.name, entry.content);
            if (options.progress)
                options.progress(++done, total);
        }
        resources.clear();
        // Pages are read and compressed a batch at a time on a few threads,
        // and written in their order; a batch holds little, so memory stays
        // near the largest file's. What fails first in page order is raised,
        // after the pages before it are written, as one page at a time would.
        struct Packed {
            std::string content, entry;
            std::exception_ptr error;
        };
        // At most four threads: each keeps about 9 MB of encoder tables, and
        // with four a site's build stays within the memory other compilers
        // take (chmcmd, on the Python documentation) and a tenth of their
        // time; more threads would cost memory for little time.
        constexpr std::size_t kMostThreads = 4;
        constexpr std::size_t kBatchPages = 64;
        constexpr std::uintmax_t kBatchBytes = 4u << 20;
        // A batch ends at 64 pages or once its sum reaches 4 MB, tested before a page is added:
        // sizes of 3, 3 and 1 MB give a batch of the first two. A page larger than 4 MB is still
        // taken, because the test looks at the sum without it.
        for (std::size_t first = 0; first < pages.size();) {
            std::size_t end = first;
            std::uintmax_t bytes = 0;
            while (end < pages.size() && end - first < kBatchPages &&
                   (end == first || bytes < kBatchBytes)) {
                std::error_code sizeError;
                const std::uintmax_t size = fs::file_size(pages[end].path, sizeError);
                bytes += sizeError ? 0 : size;
                ++end;
            }
            std::vector<Packed> batch(end - first);
            // The counter hands out each index once, so a slot of the batch is filled by one
            // thread and needs no lock. The slots keep the page order, however the threads finish.
            std::atomic<std::size_t> next{0};
            sys::RunInParallel(
                std::min({sys::ParallelParts(), kMostThreads, batch.size()}), [&](std::size_t) {
                    for (std::size_t i = next++; i < batch.size(); i = next++) {
                        const PageFile& page = pages[first + i];
                        try {
                            batch[i].content = PackedContent(
                                page, renames, ReadFileOrFail(page.path.string(), "page"));
                            batch[i].entry = EncodeEntry(page.name, batch[i].content);
                        } catch (...) {
                            // Kept in the page's slot, so that the other pages of the batch still
                            // get done and the loop below can raise it at its turn.
                            batch[i].error = std::current_exception();
                        }
                    }
                });
            // The assembler, the checker and the progress callback are called from this loop,
            // outside the parallel part, so they need not be thread-safe.
            for (std::size_t i = 0; i < batch.size(); ++i) {
                const PageFile& page = pages[first + i];
                // No content: the page could not be read. With content, only
                // its compression failed: Add checks the name first, then
                // fails as it did.
                if (batch[i].error && batch[i].content.empty())
                    std::rethrow_exception(batch[i].error);
                // Link rewriting may have made the page larger than its file.
                if (const std::string problem = EntrySizeProblem(batch[i].content.size(), limits);
                    !problem.empty())
                    throw PackError("cannot pack " + page.relativePath + ": " + problem);
                if (batch[i].error)
                    assembler.Add(page.name, batch[i].content);
                else
                    assembler.AddEncoded(page.name, batch[i].entry);
                checker.Entry(page.name, batch[i].content);
                batch[i] = Packed();
                if (options.progress)
                    options.progress(++done, total);
            }
            first = end;
        }
        // The value is taken after the last entry has passed the sink. The four bytes go back over
        // the field in the header, which the PE format leaves out of the sum, so setting it does
        // not change the result.
        if (checksum) {
            std::string field(4, '\0');
            WriteU32(field, 0, checksum->Value());
            written = written && std::fseek(file, static_cast<long>(checksumAt), SEEK_SET) == 0 &&
                      std::fwrite(field.data(), 1, 4, file) == 4;
        }
        // Writes out what stdio still holds, so that a full disk shows here while errno tells the
        // cause.
        if (written && std::fflush(file) != 0) {
            written = false;
            writeError = errno;
        }
    } catch (...) {
        // A refused page, a broken limit or a read error ends here. The partial file is closed and
        // removed, the error goes on to the caller, and an existing book has not been touched.
        std::fclose(file);
        std::remove(partial.c_str());
        throw;
    }
    // fclose can fail as well, and a file it could not finish must not be renamed. An earlier
    // write error keeps its own cause.
    if (std::fclose(file) != 0 && written) {
        written = false;
        writeError = errno;
    }
    std::error_code error;
    if (written)
        fs::rename(partial, out, error);
    // Either failure leaves the partial file to be removed. When the writing went well the cause
    // is that of the rename.
    if (!written || error) {
        std::remove(partial.c_str());
        throw PackError("cannot write the book " + out + ": " +
                        (written ? error.message() : WriteFailureCause(writeError)));
    }
    problems.insert(problems.end(), checker.Problems().begin(), checker.Problems().end());
    // Runs after both lists are joined, so that it reaches the checker's problems too.
    NameResourceFiles(problems, options.resources);
    return problems;
}
