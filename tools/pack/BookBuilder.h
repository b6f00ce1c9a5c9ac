#pragma once
// Builds an eBook: the reader stub followed by one entry per page file and per
// resource (settings, page list, splash, logo, button pictures).
#include "tools/pack/BookLimits.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Every refusal of the packer; the message names the file or option at fault.
class PackError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct BookEntry {
    std::string name;    // as stored: capitals, "/" between levels
    std::string content; // the file's bytes, compressed when written
};

// A page file found in the book's folder.
struct PageFile {
    std::string name;           // entry name
    std::string relativePath;   // as on disk, for messages
    std::filesystem::path path; // where to read it
    bool renamed = false;       // its name in capitals was another file's: `name` is fresh
};

// Tells the user something on the way (a file skipped, a file renamed).
using BuildNote = std::function<void(const std::string& text)>;

// How the walk through the book's folder treats what is not a plain file.
struct WalkRules {
    // Links to files or folders outside the book's folder are packed too
    // instead of refused.
    bool followOutsideLinks = false;
    // Files never packed (the book being written, when it lies in the folder).
    std::vector<std::filesystem::path> leaveOut;
    BuildNote note; // FIFOs, sockets, devices skipped; files renamed
};

// Files given for the resource entries; an empty path leaves the entry out.
struct BookResources {
    std::string settings;               // XSE1.KELC
    std::string pageList;               // XSE2.KELC
    std::string splash;                 // XSE0.KELC
    std::string splashSeconds;          // XSEI.KELC, decimal digits (the text itself, not a file)
    std::string logo;                   // LOGO.KELC
    std::array<std::string, 9> buttons; // B1.KELC .. B9.KELC
};

// Called after each entry is written: entries done, entries in all.
using PackProgress = std::function<void(std::size_t done, std::size_t total)>;

struct BuildOptions {
    std::string readerStub; // path of the reader program
    std::string folder;     // the book's pages
    BookResources resources;
    bool noRelocate = false; // write 0 at file offset 2 (Windows readers only)
    PackProgress progress;
    std::vector<std::string> excludes; // patterns of files left out (see CollectPages)
    bool followOutsideLinks = false;   // see WalkRules
    // Without resources.settings: the choices for the settings written instead.
    std::string title; // empty: the folder's name
    std::string home;  // empty: the folder's index page
    bool folderMode = false;
    // Windows readers: the author's icon file and version information. Any of
    // them writes the version information (title and author from the
    // settings); the book's header checksum is then set as well.
    std::string icon;
    std::string version; // "A.B.C.D"
    std::string copyright;
    // The contents entry: from this outline or .hhc file; without it, made
    // from the page list unless noContents (see BookContents.h).
    std::string contents;
    bool noContents = false;
    // What the readers can hold; empty: the limits of the reader stub's
    // readers (tests give smaller ones).
    std::optional<BookLimits> limits;
    // Problems of the settings file (SettingsCheck.h) stop the build instead
    // of being warnings.
    bool strictSettings = false;
};

// Every regular file below `folder`, sorted by entry name, except those an
// exclude pattern matches ("*" any run of bytes, "?" one byte): a pattern
// matches a file or folder by its path relative to `folder` ("/" between
// levels) or by its own name, and a matched folder leaves out all below it.
// A link to a file or folder inside `folder` is followed; one leading outside
// is refused unless the rules allow it, and so is a folder link that leads
// back into its own path. FIFOs, sockets and devices are named and skipped.
// Files whose names are equal in capitals are all packed: the first in
// order (small letters before capitals) keeps the name, the others get a
// fresh one ("INDEX_2.HTML") and are named. Throws PackError naming the file
// when a name is unsafe or ends in .KELC, or a folder cannot be read.
std::vector<PageFile> CollectPages(const std::filesystem::path& folder,
                                   const std::vector<std::string>& excludes = {},
                                   const WalkRules& rules = {});

// The renamed files: their paths as on disk, and their fresh entry names.
using Renames = std::map<std::string, std::string>;
Renames RenamesOf(const std::vector<PageFile>& pages);

// The book's map of the renamed files (format::kRenamedPagesEntry, read by
// the readers through book/RenamedPages.h); nothing when none was renamed.
std::optional<BookEntry> RenamedPagesEntry(const Renames& renames);

// The page's bytes as packed: in pages and style sheets, links that name a
// renamed file in its exact letter case lead to its fresh name.
std::string PackedContent(const PageFile& page, const Renames& renames, const std::string& bytes);

// True when `pattern` ("*" and "?" wildcards) matches all of `text`.
bool MatchesPattern(const std::string& pattern, const std::string& text);

// The index page among the page names: INDEX.HTM, INDEX.HTML, DEFAULT.HTM or
// DEFAULT.HTML at the top level, the first found in that order; empty if none.
std::string FindIndexPage(const std::vector<PageFile>& pages);

// Writes the book to `out`, one entry at a time (memory holds one file, not
// the folder), under a temporary name renamed into place when complete.
// Refuses (see OutputGuard.h) an `out` that is one of its inputs or a file
// it did not make, and a book or entry larger than its readers can hold.
// Without a settings file it writes default settings and tells `note` what
// it chose. Returns what the book check finds (no home page, broken links,
// ...), for the caller to show as warnings.
struct CheckProblem;
std::vector<CheckProblem> WriteBook(const BuildOptions& options, const std::string& out,
                                    const BuildNote& note);

// The resource entries for the given files, in the order the list above gives.
std::vector<BookEntry> ResourceEntries(const BookResources& resources);

// The stub with the entries appended. Throws PackError when the stub does not
// hold the start marker exactly once, when --no-relocate meets a stub that is
// not a Windows program, or when a name is unsafe.
std::string AssembleBook(std::string stub, const std::vector<BookEntry>& entries, bool noRelocate,
                         const PackProgress& progress = {});

// Everything together: resources, then pages, read from disk.
std::string BuildBook(const BuildOptions& options);

// True when the bytes are a Windows (PE) program: "MZ" and the "PE\0\0"
// signature at the offset stored at 0x3C.
bool IsWindowsProgram(const std::string& bytes);
