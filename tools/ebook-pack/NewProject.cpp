// ebook-pack new: a book project that builds as it stands.
#include "tools/ebook-pack/Commands.h"

#include "book/EntryLines.h"
#include "sys/Files.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/BookContents.h"
#include "tools/pack/ReaderTargets.h"
#include "tools/pack/SettingsReference.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Used as a printf format with two places for the title, so a percent sign added to the page has
// to be doubled, and another %s needs another argument.
const char kFirstPage[] =
    "<!DOCTYPE html>\n"
    "<html>\n"
    "<head><meta charset=\"utf-8\"><title>%s</title></head>\n"
    "<body>\n"
    "<h1>%s</h1>\n"
    "<p>The first page of this eBook. Put more pages beside it and link\n"
    "them by their file names, e.g. <a href=\"INDEX.HTM\">INDEX.HTM</a>.</p>\n"
    "</body>\n"
    "</html>\n";

// Quoted for a POSIX shell, whatever the text holds.
std::string ShellQuoted(const std::string& text) {
    // Within single quotes the shell takes everything as it is except the quote itself. That one
    // ends the quoting, is given with a backslash, and the quoting starts again: it's becomes
    // 'it'\''s'. An empty text gives '' and so stays a word of its own.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// How build.sh names ebook-pack: by its name when that finds this very
// program on PATH (an installed package), else by its full path; EBOOK_PACK
// overrides either.
std::string ToolForScript() {
    const fs::path self = sys::ExecutablePath();
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::size_t start = 0;
    // The first ebook-pack on PATH decides, because the shell would run that one; if it is a
    // different file, the full path is needed. Empty folders in the list are skipped. The
    // error_code forms keep a failed lookup from throwing, and a failed comparison gives the full
    // path.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / "ebook-pack";
        std::error_code error;
        if (end > start && fs::exists(candidate, error))
            return fs::equivalent(candidate, self, error) ? "ebook-pack" : self.string();
        start = end + 1;
    }
    return self.string();
}

// A path as build.sh gives it, relative to the project folder.
std::string FromProject(const fs::path& project, const fs::path& path) {
    // Works on the text of the paths and does not follow links. In /w, the project demo with
    // demo/pages gives pages, and with site gives ../site. The result is empty when no relative
    // path exists, and the absolute path is used then.
    const fs::path relative = fs::absolute(path).lexically_normal().lexically_relative(
        fs::absolute(project).lexically_normal());
    return relative.empty() ? fs::absolute(path).string() : relative.string();
}

void WriteText(const fs::path& path, const std::string& text) {
    sys::WriteWholeFile(path.string(), text);
}

// contents.txt: the pages of the page list as top items, titled by their
// <title>, under comments that show how to nest items and name a place.
std::string ContentsOutline(const std::vector<PageFile>& files, const std::string& pageList) {
    std::string text =
        "# The book's contents, shown beside its pages: one item a line, two spaces of\n"
        "# indentation a level, the title, a TAB, then the page as linked from the\n"
        "# pages folder (any letter case; #name opens a place in the page). Lines\n"
        "# starting with '#' are comments. For example, a section under its page:\n"
        "#   Getting started<TAB>INDEX.HTM#start\n";
    for (const std::string& line : SplitEntryLines(pageList)) {
        if (line.empty())
            continue;
        // The title is read from the page file whose name equals the line. When it is empty the
        // file name stands in, and also when it starts with '#', since that line would be read as
        // a comment. A page titled Welcome gives Welcome, a TAB and INDEX.HTM.
        std::string title;
        for (const PageFile& file : files)
            if (file.name == line)
                title = PageTitleUtf8(sys::ReadWholeFile(file.path.string()));
        text += (title.empty() || title[0] == '#' ? line : title) + "\t" + line + "\n";
    }
    return text;
}

} // namespace

int RunNew(const std::vector<std::string>& args) {
    std::string dir, title, pagesFrom, reader, target = ReaderTargets().front().name;
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError{args[i] + " needs a value"};
            return args[++i];
        };
        if (args[i] == "--title")
            title = value();
        else if (args[i] == "--pages")
            pagesFrom = value();
        else if (args[i] == "--target")
            target = value();
        else if (args[i] == "--reader")
            reader = value();
        else if (args[i].starts_with("--"))
            throw UsageError{"unknown option " + args[i]};
        else if (dir.empty())
            dir = args[i];
        else
            throw UsageError{"new takes one DIR"};
    }
    if (dir.empty())
        throw UsageError{"new needs the project's DIR"};
    std::error_code error;
    // The folder may be absent or empty. A file of that name or a folder with content is refused,
    // so the writes below do not land on existing work.
    if (fs::exists(dir, error) && !(fs::is_directory(dir, error) && fs::is_empty(dir, error)))
        throw std::runtime_error(dir + " already holds something; new makes a fresh project");
    if (title.empty())
        title = fs::absolute(dir).lexically_normal().filename().string();
    // A path ending in a slash, or a plain dot, has an empty last part after lexically_normal: in
    // /w/demo, "." becomes /w/demo/. The parent path then ends in demo, which becomes the title.
    if (title.empty())
        title = fs::absolute(dir).lexically_normal().parent_path().filename().string();
    // Checked before the first folder is made, so a wrong target name leaves nothing behind.
    const ReaderTarget& readerTarget = TargetNamed(target);

    fs::create_directories(dir);
    std::string pages = (fs::path(dir) / "pages").string();
    if (pagesFrom.empty()) {
        fs::create_directories(pages);
        // Large enough for both titles, as sizeof counts the two %s and the closing zero too.
        // snprintf returns the length without that zero, and resize cuts the string to it, so no
        // zero bytes reach the file.
        std::string page(sizeof kFirstPage + 2 * title.size(), '\0');
        page.resize(static_cast<std::size_t>(
            std::snprintf(page.data(), page.size(), kFirstPage, title.c_str(), title.c_str())));
        WriteText(fs::path(pages) / "INDEX.HTM", page);
    } else {
        // A folder given with --pages is used where it stands and not copied; build.sh points to
        // it.
        pages = pagesFrom;
    }
    // The page list: the index page first, then every other HTML page.
    const std::vector<PageFile> files = CollectPages(pages);
    const std::string home = FindIndexPage(files);
    std::string pageList = home.empty() ? "" : home + "\n";
    // The home page is left out here because it already heads the list. The extension is compared
    // in upper case only, so a name ending in .htm would not be listed.
    for (const PageFile& file : files) {
        const std::string extension = fs::path(file.name).extension().string();
        if (file.name != home && (extension == ".HTM" || extension == ".HTML"))
            pageList += file.name + "\n";
    }
    SettingsChoices choices;
    choices.title = title;
    choices.home = home;
    WriteText(fs::path(dir) / "settings.ini", SettingsTemplate(choices));
    WriteText(fs::path(dir) / "pages.txt", pageList);
    WriteText(fs::path(dir) / "contents.txt", ContentsOutline(files, pageList));

    // build.sh runs in the project folder and names everything in it
    // relative to it, so the project can be moved or shared.
    const std::string readerChoice =
        reader.empty()
            ? std::string("--target ") + readerTarget.name
            : "--reader " + ShellQuoted(fs::absolute(reader).lexically_normal().string());
    // The output name follows the reader that will be used, so a --reader file decides over the
    // target: book.exe if its name ends in .exe, otherwise book.
    const bool windowsBook = reader.empty() ? std::string(readerTarget.file).ends_with(".exe")
                                            : reader.ends_with(".exe");
    const std::string book = windowsBook ? "book.exe" : "book";
    // In the script this reads, for example, EBOOK_PACK=${EBOOK_PACK:-'ebook-pack'}: a value from
    // the environment is kept, and an unset or empty one gets the default.
    const std::string toolLine = "EBOOK_PACK=${EBOOK_PACK:-" + ShellQuoted(ToolForScript()) + "}";
    // Plain file names work because the script first changes into its own folder. A --reader path
    // was made absolute above, as it was given relative to the folder where new ran.
    const std::string buildLine =
        "\"$EBOOK_PACK\" build " + readerChoice + " --out " + book +
        " --settings settings.ini --page-list pages.txt --contents contents.txt " +
        ShellQuoted(FromProject(dir, pages));
    WriteText(fs::path(dir) / "build.sh", "#!/bin/sh\n"
                                          "# Builds this eBook as " +
                                              book +
                                              " beside this script (EBOOK_PACK: another "
                                              "ebook-pack).\n"
                                              "cd \"$(dirname \"$0\")\" || exit 1\n" +
                                              toolLine + "\n" + buildLine + "\n");
    fs::permissions(fs::path(dir) / "build.sh", fs::perms::owner_exec | fs::perms::group_exec,
                    fs::perm_options::add);
    std::printf("made the book project %s:\n"
                "  %s  the pages%s\n"
                "  %s  every setting with its default (ebook-pack settings explains them)\n"
                "  %s  the page list for Back and Next (used with DATA position 19 = 1)\n"
                "  %s  the contents shown beside the pages\n"
                "build it with %s, which runs in %s:\n  %s\n",
                dir.c_str(), pages.c_str(), pagesFrom.empty() ? " (INDEX.HTM to start with)" : "",
                (fs::path(dir) / "settings.ini").c_str(), (fs::path(dir) / "pages.txt").c_str(),
                (fs::path(dir) / "contents.txt").c_str(), (fs::path(dir) / "build.sh").c_str(),
                dir.c_str(), buildLine.c_str());
    // A missing reader is only mentioned, since the project is already written and does not need
    // it yet; RunBuild is where it is required.
    if (reader.empty() && FindReader(sys::ExecutableFolder(), readerTarget).empty())
        std::printf("(no reader for --target %s beside ebook-pack yet: see ebook-pack --help)\n",
                    readerTarget.name);
    return 0;
}
