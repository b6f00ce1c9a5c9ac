#include "tools/pack/BookCheck.h"

#include "archive/BookImage.h"
#include "archive/EntryNames.h"
#include "book/BookFormat.h"
#include "book/EntryLines.h"
#include "sys/Text.h"
#include "tools/pack/NameRules.h"
#include "tools/pack/PageLinks.h"
#include "ui/Bitmap.h"
#include "ui/Colors.h"
#include "ui/IniFile.h"

#include <algorithm>

namespace {

bool IsHtmlPage(const std::string& name) {
    const std::string extension = UpperCaseAscii(EntryExtension(name));
    return extension == ".HTM" || extension == ".HTML";
}

bool IsPictureEntry(const std::string& name) {
    if (name == book::kSplashEntry || name == book::kLogoEntry)
        return true;
    for (int number = 1; number <= book::kToolButtonCount; ++number)
        if (name == book::ButtonPictureEntry(number))
            return true;
    return false;
}

} // namespace

BookChecker::BookChecker(const std::vector<std::string>& entryNames)
    : names_(entryNames.begin(), entryNames.end()) {}

bool BookChecker::IsEntry(const std::string& capitals) const {
    return names_.count(capitals) != 0;
}

void BookChecker::Add(const std::string& where, const std::string& what) {
    problems_.push_back({NameForMessage(where), what});
}

void BookChecker::Settings(const std::string& text, bool present) {
    if (!present) {
        Add("settings", std::string("the book has no settings text (") + book::kSettingsEntry +
                            "): no buttons and no page would show");
        return;
    }
    ui::TMemIniFile ini("settings.ini");
    ini.SetStrings(SplitEntryLines(text));
    const std::string flags = ini.ReadString("cSettings", "DATA", "");
    if (flags.empty())
        Add("settings", "[cSettings] has no DATA: no buttons and no page would show");
    pageListMode_ = flags.size() > book::PageListMode && flags[book::PageListMode] == '1';
    const std::string home = ini.ReadString("cSettings", "home", "");
    if (home.empty()) {
        Add("settings", "[cSettings] has no home page");
    } else {
        const LinkTarget target =
            ResolveLink("", home, [this](const std::string& n) { return IsEntry(n); });
        if (target.kind != LinkTarget::Entry && target.kind != LinkTarget::Outside)
            Add("settings", "home page " + NameForMessage(home) + " is no entry of the book");
    }
    if (flags.size() > book::LogoMode && flags[book::LogoMode] == '1' && !IsEntry(book::kLogoEntry))
        Add("settings", "DATA position " + std::to_string(book::LogoMode) + " asks for the logo " +
                            book::kLogoEntry + ", which the book lacks");
    for (const char* key : {"bgColor", "txColor"}) {
        const std::string value = ini.ReadString("cTool", key, "");
        ui::TColor colour = 0;
        if (!value.empty() && !ui::TryStringToColor(value, colour))
            Add("settings", std::string("[cTool] ") + key + "=" + value +
                                " is neither a colour name nor a number");
    }
}

void BookChecker::PageList(const std::string& text, bool present) {
    if (!present) {
        if (pageListMode_)
            Add("settings", "DATA position " + std::to_string(book::PageListMode) +
                                " asks for page-list mode, but the book has no page list");
        return;
    }
    for (const std::string& line : SplitEntryLines(text)) {
        const std::string name = Trim(line);
        if (name.empty())
            continue;
        const LinkTarget target =
            ResolveLink("", name, [this](const std::string& n) { return IsEntry(n); });
        if (target.kind != LinkTarget::Entry && target.kind != LinkTarget::Outside)
            Add("page list", NameForMessage(name) + " is no entry of the book");
    }
}

void BookChecker::Entry(const std::string& name, const std::string& content) {
    if (IsPictureEntry(name)) {
        try {
            ui::TBitmap picture;
            picture.LoadFromBytes(content);
        } catch (const std::exception& error) {
            Add(name, std::string("the picture cannot be shown: ") + error.what());
        }
        return;
    }
    if (!IsHtmlPage(name))
        return;
    std::unordered_set<std::string> reported;
    for (const std::string& link : PageLinks(content)) {
        const LinkTarget target =
            ResolveLink(name, link, [this](const std::string& n) { return IsEntry(n); });
        // One line for each missing target of a page, however many links name it.
        if (target.kind == LinkTarget::Missing && reported.insert(target.name).second)
            Add(name, "link " + NameForMessage(link) + ": no entry " + NameForMessage(target.name));
        else if (target.kind == LinkTarget::Escapes && reported.insert(link).second)
            Add(name, "link " + NameForMessage(link) + " leads outside the book");
    }
}

void BookChecker::Damaged(const std::string& name, const std::string& error) {
    Add(name, "does not inflate: " + error);
}

std::vector<CheckProblem> CheckLoadedBook() {
    const std::vector<std::string> names = ScanEntryNames(ArchiveImage());
    BookChecker checker(names);
    auto read = [&](const std::string& name, std::string& content) {
        try {
            content = ReadEntry(name);
            return true;
        } catch (const std::exception& error) {
            checker.Damaged(name, error.what());
            return false;
        }
    };
    auto has = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::string text;
    if (!has(book::kSettingsEntry) || read(book::kSettingsEntry, text))
        checker.Settings(text, has(book::kSettingsEntry));
    text.clear();
    if (!has(book::kPageListEntry) || read(book::kPageListEntry, text))
        checker.PageList(text, has(book::kPageListEntry));
    std::unordered_set<std::string> seen{book::kSettingsEntry, book::kPageListEntry};
    for (const std::string& name : names) {
        if (!seen.insert(name).second)
            continue;
        std::string content;
        if (read(name, content))
            checker.Entry(name, content);
    }
    return checker.Problems();
}
