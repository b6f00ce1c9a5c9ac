/*
 * Turns the words after an ebook-pack command into library calls, and their outcome into output
 * and an exit code. Arguments are sorted first, and UsageError is thrown for a bad command line
 * before a book is opened or written. Commands that look into a book then call LoadBook, which
 * installs it as the process-wide archive image. ReadEntry, CheckLoadedBook and the searches take
 * no book argument and work on that image, so LoadBook has to come before them. Results go to
 * standard output, while warnings and closing summaries go to standard error, so the output can be
 * piped.
 */
#include "tools/ebook-pack/Commands.h"
#include "tools/ebook-pack/TerminalProgress.h"

#include "archive/BookImage.h"
#include "archive/EntryNames.h"
#include "archive/Extract.h"
#include "sys/Files.h"
#include "sys/Text.h"
#include "tools/pack/AuthorMessages.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/BookCheck.h"
#include "tools/pack/BookSearch.h"
#include "tools/pack/NameRules.h"
#include "tools/pack/ReaderTargets.h"
#include "tools/pack/SettingsReference.h"
#include "tools/pack/Unpack.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Moves i on to the value, so that the caller's loop steps past both words: for --out b.exe at i =
// 0 it returns args[1] and leaves i at 1, and the loop goes on at 2.
const std::string& Value(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size())
        throw UsageError{args[i] + " needs a value"};
    return args[++i];
}

// The book is mapped, not read: looking through a large book then holds only
// the pages in use, and nothing of it is copied.
void LoadBook(const std::string& path) {
    SetArchiveImagePath(path);
    SetArchiveImage(sys::MapFileImage(path));
    // A file can be mapped and still be no book, for instance a bare reader program. Failing here
    // gives a clear message instead of an empty list.
    if (ArchiveEntryNames().empty())
        throw std::runtime_error(path + " is not an eBook: it holds no entries after a reader "
                                        "(ebook-pack build makes books)");
}

} // namespace

// Only the exception type changes: the invalid_argument becomes a UsageError with the same text.
// UsageError is not derived from std::exception, so a handler for std::exception does not catch
// it.
const ReaderTarget& TargetNamed(const std::string& name) {
    try {
        return ReaderTargetNamed(name);
    } catch (const std::invalid_argument& error) {
        throw UsageError{error.what()};
    }
}

int RunBuild(const std::vector<std::string>& args) {
    BuildOptions options;
    // The first row of ReaderTargets() is the default target, so reordering that table changes
    // what a build without --target makes.
    std::string out, target = ReaderTargets().front().name;
    // Exact option names are tried first, then any other word with two leading dashes is refused,
    // and only then is a word taken as the folder. A new option therefore has to go above the
    // starts_with test.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--reader")
            options.readerStub = Value(args, i);
        else if (arg == "--target")
            target = Value(args, i);
        else if (arg == "--out")
            out = Value(args, i);
        else if (arg == "--settings")
            options.resources.settings = Value(args, i);
        else if (arg == "--page-list")
            options.resources.pageList = Value(args, i);
        else if (arg == "--splash")
            options.resources.splash = Value(args, i);
        else if (arg == "--splash-seconds")
            options.resources.splashSeconds = Value(args, i);
        else if (arg == "--logo")
            options.resources.logo = Value(args, i);
        else if (arg == "--button") {
            // --button takes two words, its number and then its value, so Value runs twice. The
            // number is checked before it becomes an index: one digit from 1 to 9 maps to slots 0
            // to 8, so "3" fills buttons[2], while "0", "10" or an empty word is refused.
            const std::string number = Value(args, i);
            if (number.size() != 1 || number[0] < '1' || number[0] > '9')
                throw UsageError{"--button takes a number from 1 to 9, not \"" + number + "\""};
            options.resources.buttons[number[0] - '1'] = Value(args, i);
        } else if (arg == "--no-relocate")
            options.noRelocate = true;
        else if (arg == "--title")
            options.title = Value(args, i);
        else if (arg == "--home")
            options.home = Value(args, i);
        else if (arg == "--folder-mode")
            options.folderMode = true;
        else if (arg == "--exclude")
            options.excludes.push_back(Value(args, i));
        else if (arg == "--icon")
            options.icon = Value(args, i);
        else if (arg == "--version")
            options.version = Value(args, i);
        else if (arg == "--copyright")
            options.copyright = Value(args, i);
        else if (arg == "--contents")
            options.contents = Value(args, i);
        else if (arg == "--no-contents")
            options.noContents = true;
        else if (arg == "--follow-outside-links")
            options.followOutsideLinks = true;
        else if (arg == "--strict")
            options.strictSettings = true;
        else if (arg.starts_with("--"))
            throw UsageError{"unknown option " + arg};
        else if (options.folder.empty())
            options.folder = arg;
        else
            throw UsageError{"more than one book folder: " + options.folder + " and " + arg};
    }
    // Looked up even when --reader is given, so a misspelt --target is reported and not quietly
    // ignored.
    const ReaderTarget& readerTarget = TargetNamed(target);
    if (options.noContents && !options.contents.empty())
        throw UsageError{"--contents and --no-contents ask for opposites: give one"};
    if (out.empty())
        throw UsageError{"build needs --out BOOK"};
    if (options.folder.empty())
        throw UsageError{"build needs the book's FOLDER"};
    if (options.readerStub.empty())
        options.readerStub = RequireReader(sys::ExecutableFolder(), readerTarget).string();
    options.progress = TerminalProgress("packing");
    // Messages during the build are printed at once through the callback; the problems are
    // returned and printed after the book is written. They stay warnings, and the exit code is 0
    // with or without them.
    const std::vector<CheckProblem> problems = WriteBook(options, out, [](const std::string& text) {
        std::fprintf(stderr, "ebook-pack build: %s\n", text.c_str());
    });
    // The book is started as a program itself, so it needs the execute bits; the other permission
    // bits stay as they are.
    fs::permissions(out, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
    for (const CheckProblem& problem : problems)
        std::fprintf(stderr, "ebook-pack build: warning: %s: %s\n",
                     CutForReading(problem.where).c_str(), CutForReading(problem.what).c_str());
    if (!problems.empty())
        std::fprintf(stderr, "ebook-pack build: %s built with %zu warning%s\n", out.c_str(),
                     problems.size(), problems.size() == 1 ? "" : "s");
    return 0;
}

namespace {

// A JSON string: quotes, backslashes and control bytes escaped; other bytes
// as they are (names and texts are the book's own bytes).
std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            json += escape;
        } else {
            json += c;
        }
    }
    return json + '"';
}

} // namespace

int RunCheck(const std::vector<std::string>& args) {
    bool json = false;
    std::vector<std::string> operands;
    for (const std::string& arg : args) {
        if (arg == "--json")
            json = true;
        else if (arg.starts_with("--"))
            throw UsageError{"unknown option " + arg};
        else
            operands.push_back(arg);
    }
    if (operands.size() != 1)
        throw UsageError{"check takes one BOOK"};
    const std::string& book = operands[0];
    LoadBook(book);
    const std::vector<CheckProblem> problems = CheckLoadedBook(TerminalProgress("checking", json));
    if (json) {
        // A comma goes before each problem but the first, and a newline before the closing bracket
        // only when something was listed. The JSON form gives the texts whole, while the plain
        // form passes them through CutForReading.
        std::printf("{\"book\": %s, \"problems\": [", JsonString(book).c_str());
        for (std::size_t i = 0; i < problems.size(); ++i)
            std::printf("%s\n  {\"where\": %s, \"what\": %s}", i ? "," : "",
                        JsonString(problems[i].where).c_str(),
                        JsonString(problems[i].what).c_str());
        std::printf("%s]}\n", problems.empty() ? "" : "\n");
    } else {
        for (const CheckProblem& problem : problems)
            std::printf("%s: %s\n", CutForReading(problem.where).c_str(),
                        CutForReading(problem.what).c_str());
    }
    std::fflush(stdout);
    if (problems.empty()) {
        std::fprintf(stderr, "ebook-pack check: %s: no problems found\n", book.c_str());
        return 0;
    }
    std::fprintf(stderr, "ebook-pack check: %s: %zu problem%s\n", book.c_str(), problems.size(),
                 problems.size() == 1 ? "" : "s");
    return 1;
}

int RunSearch(const std::vector<std::string>& args) {
    bool text = false;
    bool json = false;
    std::vector<std::string> operands;
    // Words other than the two flags are operands here, even with leading dashes, so a query may
    // itself start with dashes.
    for (const std::string& arg : args) {
        if (arg == "--text")
            text = true;
        else if (arg == "--json")
            json = true;
        else
            operands.push_back(arg);
    }
    if (operands.size() != 2)
        throw UsageError{"search takes a BOOK and a QUERY"};
    if (json && !text)
        throw UsageError{"search --json lists the text search's hits: give --text as well"};
    LoadBook(operands[0]);
    if (text) {
        const std::vector<TextHit> hits = SearchLoadedBookText(operands[1]);
        std::fputs((json ? TextHitsAsJson(hits) : TextHitsAsLines(hits)).c_str(), stdout);
        std::fflush(stdout);
        std::fprintf(stderr, "%zu Pages found\n", hits.size());
        return 0;
    }
    const std::vector<BookSearchHit> hits = SearchLoadedBook(operands[1]);
    for (const BookSearchHit& hit : hits)
        std::printf("%s\t%s\n", hit.name.c_str(), hit.line.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "%zu Pages found\n", hits.size());
    return 0;
}

int RunSettings(const std::vector<std::string>& args) {
    if (!args.empty())
        throw UsageError{"settings takes nothing"};
    std::fputs(SettingsReferenceText().c_str(), stdout);
    return 0;
}

int RunList(const std::vector<std::string>& args) {
    if (args.size() != 1)
        throw UsageError{"list takes one BOOK"};
    LoadBook(args[0]);
    std::printf("%10s  %s\n", "size", "name");
    std::size_t damaged = 0;
    for (const std::string& name : ArchiveEntryNames()) {
        // Each entry is inflated to learn its size, which also tests it. The catch sits inside the
        // loop, so a damaged entry gets a ? for its size and the rest are still listed; the count
        // then makes the exit code 1.
        try {
            const std::string content = ReadEntry(name);
            std::printf("%10zu  %s\n", content.size(), name.c_str());
        } catch (const std::exception& error) {
            ++damaged;
            std::printf("%10s  %s  (damaged: %s)\n", "?", name.c_str(), error.what());
            std::fprintf(stderr, "ebook-pack list: entry %s does not inflate: %s\n",
                         NameForMessage(name).c_str(), error.what());
        }
    }
    if (damaged == 0)
        return 0;
    std::fflush(stdout);
    std::fprintf(stderr, "ebook-pack list: %zu %s not inflate\n", damaged,
                 damaged == 1 ? "entry does" : "entries do");
    return 1;
}

int RunCat(const std::vector<std::string>& args) {
    if (args.size() != 2)
        throw UsageError{"cat takes a BOOK and an entry NAME"};
    // "cat BOOK NAME >> BOOK" would write the book into itself as it is read.
    if (sys::SameFile("/dev/stdout", args[0]))
        throw std::runtime_error("the standard output is the book " + args[0] +
                                 " itself, which is never written over; send it to another file");
    LoadBook(args[0]);
    std::string content;
    try {
        content = ReadEntry(args[1]);
    } catch (const std::exception& error) {
        throw std::runtime_error("entry " + NameForMessage(args[1]) +
                                 " does not inflate: " + error.what());
    }
    // An empty result does not by itself show that the entry exists, so the name is looked up
    // before empty output counts as success. The upper-case form of the argument is compared, so
    // index.htm finds INDEX.HTM.
    if (content.empty()) {
        const std::vector<std::string> names = ArchiveEntryNames();
        if (std::find(names.begin(), names.end(), UpperCaseAscii(args[1])) == names.end())
            throw std::runtime_error("no entry " + NameForMessage(args[1]) + " in " + args[0]);
    }
    // The flush is part of the test: output is buffered, so a full disk may show up only there.
    if (std::fwrite(content.data(), 1, content.size(), stdout) != content.size() ||
        std::fflush(stdout) != 0)
        throw std::runtime_error("cannot write to standard output");
    return 0;
}

int RunExtract(const std::vector<std::string>& args) {
    bool force = false;
    std::vector<std::string> operands;
    for (const std::string& arg : args) {
        if (arg == "--force")
            force = true;
        else if (arg.starts_with("--"))
            throw UsageError{"unknown option " + arg};
        else
            operands.push_back(arg);
    }
    if (operands.size() != 2)
        throw UsageError{"extract takes a BOOK and a DIR"};
    LoadBook(operands[0]);
    // The callback's prefix returns to the start of the line and erases it. In a log file those
    // control bytes would be noise, so isatty leaves them out. A returned count above zero makes
    // the exit code 1.
    const std::size_t problems = UnpackPages(
        operands[1], force,
        [](const std::string& message) {
            // On a terminal the progress line gives way first.
            std::fprintf(stderr, "%sebook-pack extract: %s\n",
                         ::isatty(STDERR_FILENO) ? "\r\033[K" : "", message.c_str());
        },
        operands[0], TerminalProgress("extracting"));
    return problems == 0 ? 0 : 1;
}
