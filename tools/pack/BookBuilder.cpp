#include "tools/pack/BookBuilder.h"

#include "archive/EntryNames.h"
#include "archive/Marker.h"
#include "sys/Files.h"
#include "tools/pack/EntryWriter.h"
#include "tools/pack/NameRules.h"
#include "ui/Colors.h"
#include "ui/IniFile.h"
#include "window/EntryLines.h"

#include <algorithm>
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

std::vector<PageFile> CollectPages(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw PackError("the book folder " + folder.string() + " is not a folder");
    std::vector<PageFile> pages;
    for (auto it = fs::recursive_directory_iterator(folder);
         it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file())
            continue;
        PageFile page;
        page.path = it->path();
        page.relativePath = it->path().lexically_relative(folder).generic_string();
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
    add("XSE1.KELC", resources.settings, "settings text");
    if (!entries.empty())
        CheckSettingsColours(entries.back().content, resources.settings);
    add("XSE2.KELC", resources.pageList, "page list");
    add("XSE0.KELC", resources.splash, "splash picture");
    if (!resources.splashSeconds.empty()) {
        if (resources.splashSeconds.find_first_not_of("0123456789") != std::string::npos)
            throw PackError("splash seconds \"" + resources.splashSeconds +
                            "\" must be decimal digits only");
        entries.push_back({"XSEI.KELC", resources.splashSeconds});
    }
    add("LOGO.KELC", resources.logo, "logo picture");
    for (int i = 0; i < 9; ++i) {
        std::string name = "B1.KELC";
        name[1] = static_cast<char>('1' + i);
        add(name, resources.buttons[i], "button picture");
    }
    return entries;
}

std::string AssembleBook(std::string stub, const std::vector<BookEntry>& entries, bool noRelocate,
                         const PackProgress& progress) {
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
    std::string book = std::move(stub);
    std::size_t done = 0;
    for (const BookEntry& entry : entries) {
        std::string problem = ProblemWithEntryName(entry.name);
        if (!problem.empty())
            throw PackError("cannot pack entry " + entry.name + ": the name " + problem);
        book += EncodeEntry(entry.name, entry.content);
        if (progress)
            progress(++done, entries.size());
    }
    // The stub's last bytes could still join the first marker into another one.
    if (CountMarkers(book) != entries.size() + 1)
        throw PackError("the reader stub's last bytes form a start marker with the first entry");
    return book;
}

std::string BuildBook(const BuildOptions& options) {
    std::string stub = ReadFileOrFail(options.readerStub, "reader stub");
    std::vector<BookEntry> entries = ResourceEntries(options.resources);
    for (const PageFile& page : CollectPages(options.folder))
        entries.push_back({page.name, ReadFileOrFail(page.path.string(), "page")});
    return AssembleBook(std::move(stub), entries, options.noRelocate, options.progress);
}
