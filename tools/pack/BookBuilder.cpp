#include "tools/pack/BookBuilder.h"
#include "book/BookFormat.h"

#include "archive/EntryNames.h"
#include "archive/Marker.h"
#include "book/EntryLines.h"
#include "sys/Files.h"
#include "sys/Text.h"
#include "tools/pack/BookCheck.h"
#include "tools/pack/EntryWriter.h"
#include "tools/pack/NameRules.h"
#include "tools/pack/SettingsReference.h"
#include "ui/Colors.h"
#include "ui/IniFile.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace fs = std::filesystem;

namespace {

std::size_t CountMarkers(const std::string& bytes) {
    const std::string marker = StartMarker();
    std::size_t count = 0;
    for (std::size_t at = bytes.find(marker); at != std::string::npos;
         at = bytes.find(marker, at + 1))
        ++count;
    return count;
}

std::string ReadFileOrFail(const std::string& path, const std::string& what) {
    try {
        return sys::ReadWholeFile(path);
    } catch (const std::exception& error) {
        throw PackError(what + " " + path + ": " + error.what());
    }
}

} // namespace

bool IsWindowsProgram(const std::string& bytes) {
    if (bytes.size() < 0x40 || bytes[0] != 'M' || bytes[1] != 'Z')
        return false;
    std::size_t offset = 0;
    for (int i = 3; i >= 0; --i)
        offset = offset * 256 + static_cast<unsigned char>(bytes[0x3C + i]);
    return offset + 4 <= bytes.size() && bytes.compare(offset, 4, std::string("PE\0\0", 4)) == 0;
}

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

std::vector<PageFile> CollectPages(const fs::path& folder,
                                   const std::vector<std::string>& excludes) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw PackError("the book folder " + folder.string() + " is not a folder");
    std::vector<PageFile> pages;
    for (auto it = fs::recursive_directory_iterator(folder);
         it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = it->path().lexically_relative(folder).generic_string();
        const std::string own = it->path().filename().generic_string();
        const bool excluded = std::any_of(excludes.begin(), excludes.end(), [&](const auto& p) {
            return MatchesPattern(p, relative) || MatchesPattern(p, own);
        });
        if (excluded) {
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file())
            continue;
        PageFile page;
        page.path = it->path();
        page.relativePath = relative;
        page.name = EntryNameForPath(page.relativePath);
        std::string problem = ProblemWithEntryName(page.name);
        if (problem.empty() && IsResourceName(page.name))
            problem = "ends in .KELC, which is kept for the reader's own entries";
        if (!problem.empty())
            throw PackError("cannot pack " + page.relativePath + ": the name " + problem);
        pages.push_back(std::move(page));
    }
    std::sort(pages.begin(), pages.end(),
              [](const PageFile& a, const PageFile& b) { return a.name < b.name; });
    for (std::size_t i = 1; i < pages.size(); ++i)
        if (pages[i].name == pages[i - 1].name)
            throw PackError("cannot pack " + pages[i].relativePath + ": in capitals its name " +
                            pages[i].name + " is that of " + pages[i - 1].relativePath);
    return pages;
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
    ui::TMemIniFile ini("settings.ini");
    ini.SetStrings(SplitEntryLines(settings));
    for (const char* key : {"bgColor", "txColor"}) {
        const std::string value = ini.ReadString("cTool", key, "");
        ui::TColor colour = 0;
        if (!value.empty() && !ui::TryStringToColor(value, colour))
            throw PackError("settings text " + path + ": [cTool] " + key + "=" + value +
                            " is neither a colour name nor an integer");
    }
}

std::vector<BookEntry> ResourceEntries(const BookResources& resources) {
    std::vector<BookEntry> entries;
    auto add = [&](const std::string& name, const std::string& path, const char* what) {
        if (!path.empty())
            entries.push_back({name, ReadFileOrFail(path, what)});
    };
    add(book::kSettingsEntry, resources.settings, "settings text");
    if (!entries.empty())
        CheckSettingsColours(entries.back().content, resources.settings);
    add(book::kPageListEntry, resources.pageList, "page list");
    add(book::kSplashEntry, resources.splash, "splash picture");
    if (!resources.splashSeconds.empty()) {
        if (resources.splashSeconds.find_first_not_of("0123456789") != std::string::npos)
            throw PackError("splash seconds \"" + resources.splashSeconds +
                            "\" must be decimal digits only");
        entries.push_back({book::kSplashSecondsEntry, resources.splashSeconds});
    }
    add(book::kLogoEntry, resources.logo, "logo picture");
    for (int number = 1; number <= book::kToolButtonCount; ++number)
        add(book::ButtonPictureEntry(number), resources.buttons[number - 1], "button picture");
    return entries;
}

namespace {

using BookSink = std::function<void(const std::string& bytes)>;

// Hands the book to a sink piece by piece: the stub, then one entry at a time.
class BookAssembler {
  public:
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
        std::string problem = ProblemWithEntryName(name);
        if (!problem.empty())
            throw PackError("cannot pack entry " + name + ": the name " + problem);
        if (first_ && CountMarkers(stubTail_ + StartMarker()) != 1)
            throw PackError("the reader stub's last bytes form a start marker with the first "
                            "entry");
        first_ = false;
        sink_(EncodeEntry(name, content));
    }

  private:
    BookSink sink_;
    std::string stubTail_;
    bool first_ = true;
};

// The settings a book gets when it is built without a settings file.
std::string DefaultSettings(const BuildOptions& options, const std::vector<PageFile>& pages,
                            const BuildNote& note) {
    SettingsChoices choices;
    choices.title = options.title;
    if (choices.title.empty())
        choices.title = fs::absolute(options.folder).lexically_normal().filename().string();
    if (choices.title.empty())
        choices.title =
            fs::absolute(options.folder).lexically_normal().parent_path().filename().string();
    choices.home = options.home.empty() ? FindIndexPage(pages) : UpperCaseAscii(options.home);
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

} // namespace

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

std::string BuildBook(const BuildOptions& options) {
    std::string stub = ReadFileOrFail(options.readerStub, "reader stub");
    std::vector<BookEntry> entries = ResourceEntries(options.resources);
    for (const PageFile& page : CollectPages(options.folder, options.excludes))
        entries.push_back({page.name, ReadFileOrFail(page.path.string(), "page")});
    return AssembleBook(std::move(stub), entries, options.noRelocate, options.progress);
}

std::vector<CheckProblem> WriteBook(const BuildOptions& options, const std::string& out,
                                    const BuildNote& note) {
    const bool makesSettings =
        !options.title.empty() || !options.home.empty() || options.folderMode;
    if (makesSettings && !options.resources.settings.empty())
        throw PackError("--title, --home and --folder-mode stand for a settings file; with "
                        "--settings " +
                        options.resources.settings + " set them there");
    std::string stub = ReadFileOrFail(options.readerStub, "reader stub");
    const std::vector<PageFile> pages = CollectPages(options.folder, options.excludes);
    std::vector<BookEntry> resources = ResourceEntries(options.resources);
    if (options.resources.settings.empty())
        resources.insert(resources.begin(),
                         BookEntry{book::kSettingsEntry, DefaultSettings(options, pages, note)});

    std::vector<std::string> names;
    for (const BookEntry& entry : resources)
        names.push_back(entry.name);
    for (const PageFile& page : pages)
        names.push_back(page.name);
    BookChecker checker(names);
    auto resource = [&](const char* name) {
        for (const BookEntry& entry : resources)
            if (entry.name == name)
                return &entry.content;
        return static_cast<const std::string*>(nullptr);
    };
    const std::string* settings = resource(book::kSettingsEntry);
    checker.Settings(settings ? *settings : std::string(), settings != nullptr);
    const std::string* pageList = resource(book::kPageListEntry);
    checker.PageList(pageList ? *pageList : std::string(), pageList != nullptr);

    const std::string partial = out + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file)
        throw PackError("Cannot create file " + out);
    bool written = true;
    try {
        BookAssembler assembler(std::move(stub), options.noRelocate, [&](const std::string& b) {
            written = written && std::fwrite(b.data(), 1, b.size(), file) == b.size();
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
        for (const PageFile& page : pages) {
            const std::string content = ReadFileOrFail(page.path.string(), "page");
            assembler.Add(page.name, content);
            checker.Entry(page.name, content);
            if (options.progress)
                options.progress(++done, total);
        }
    } catch (...) {
        std::fclose(file);
        std::remove(partial.c_str());
        throw;
    }
    written = std::fclose(file) == 0 && written;
    std::error_code error;
    if (written)
        fs::rename(partial, out, error);
    if (!written || error) {
        std::remove(partial.c_str());
        throw PackError("Stream write error: " + out);
    }
    return checker.Problems();
}
