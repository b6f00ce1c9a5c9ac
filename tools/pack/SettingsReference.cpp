/*
 * Holds the tables of settings keys and DATA positions and renders them in two forms: a commented
 * settings file for a new book and a Markdown reference. Both texts are generated from the same
 * tables, so a key or position added there shows up in both. The settings check uses the key table
 * as well, to decide which names are known. Values that depend on the book come in through
 * SettingsChoices, and the default DATA string is built in one function that both texts call.
 */
#include "tools/pack/SettingsReference.h"

#include "format/BookFormat.h"
#include "format/Colors.h"

#include <cstdio>

namespace {

// Captions written for BL1 to BL9 in a new book, in the order of the buttons; SettingsTemplate
// finds them by the digit in the key name.
const char* const kButtonNames[9] = {"Back",   "Next",  "Reload", "Home", "Stop",
                                     "Search", "Print", "About",  "Exit"};

// Fills up with blanks on the right. A text that is already as wide or wider comes back whole,
// never cut.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

// A single position gives one number such as 9, a range gives both ends, such as 11-14.
std::string PositionLabel(const FlagPosition& flag) {
    std::string label = std::to_string(flag.first);
    if (flag.last != flag.first) {
        label += '-';
        label += std::to_string(flag.last);
    }
    return label;
}

// Two comment lines that number the DATA positions above its value.
std::string PositionRuler(std::size_t length) {
    // The five characters of this start are as wide as "DATA=", so each digit stands right above
    // the character it numbers on the line that follows.
    std::string tens = ";    ", units = ";    ";
    for (std::size_t i = 0; i < length; ++i) {
        // The tens row has a digit only at every tenth position: 1 above position 10, 2 above
        // position 20. Between them only the units row changes.
        tens += i % 10 == 0 && i > 0 ? static_cast<char>('0' + i / 10 % 10) : ' ';
        units += static_cast<char>('0' + i % 10);
    }
    // Removes trailing blanks from the tens row. The loop needs no check for an empty string,
    // because the leading semicolon stops it.
    while (tens.back() == ' ')
        tens.pop_back();
    return tens + "\n" + units + "\n";
}

} // namespace

const std::vector<SettingKey>& SettingKeys() {
    // Keys of one section must stay together: SettingsTemplate writes a header whenever the
    // section changes, so a key placed apart would open its section a second time. Each row gives
    // section, key, default and meaning. The meaning goes into a table row of the reference and
    // into a one-line comment of the template, so it must hold neither a line break nor a vertical
    // bar.
    static const std::vector<SettingKey> keys = {
        {"cSettings", "DATA", "", "feature switches, one character a position (see DATA below)"},
        {"cSettings", "home", "", "home page: entry name of the first page, e.g. INDEX.HTM"},
        {"cEve", "start", "", "message shown once at start (none when empty)"},
        {"cEve", "close", "", "message shown when the window closes (none when empty)"},
        {"cEve", "max", "0", "1 opens the window maximised"},
        {"cEve", "width", "640", "window width in pixels (when not maximised)"},
        {"cEve", "height", "480", "window height in pixels (when not maximised)"},
        {"cEve", "resize", "1", "1: the window can be resized; 0: fixed size"},
        {"cEve", "bookmark", "0", "1: reopen the last page read at the next start"},
        {"cInfo", "title", "KELVRA eBook", "window caption and the book's name"},
        {"cInfo", "enumber", "", "the book's number, shown in the About box"},
        {"cInfo", "author", "", "author, shown in the About box"},
        {"cInfo", "email", "", "author's e-mail address, shown in the About box"},
        {"cInfo", "web", "", "web address, shown in the About box"},
        {"cInfo", "about", "", "text of the About box"},
        {"cTool", "logoURL", "", "address opened by a click on the toolbar logo"},
        {"cTool", "bgColor", "", "toolbar background: a colour name or a number"},
        {"cTool", "txColor", "",
         "caption colour of the toolbar buttons: a colour name or a number"},
        {"cTool", "BL1", "", "caption of button 1, Back"},
        {"cTool", "BL2", "", "caption of button 2, Next"},
        {"cTool", "BL3", "", "caption of button 3, Reload"},
        {"cTool", "BL4", "", "caption of button 4, Home"},
        {"cTool", "BL5", "", "caption of button 5, Stop"},
        {"cTool", "BL6", "", "caption of button 6, Search (also the search panel's button)"},
        {"cTool", "BL7", "", "caption of button 7, Print"},
        {"cTool", "BL8", "", "caption of button 8, About (also the About box's title)"},
        {"cTool", "BL9", "", "caption of button 9, Exit"},
        {"search", "1", "Search current page:", "search panel: label above the page search"},
        {"search", "2", "Search this page", "search panel: page search button"},
        {"search", "3", "Search all pages for:", "search panel: label above the book search"},
        {"search", "4", "Search results:", "search panel: label above the results"},
        {"search", "5", "Close", "search panel: close button hint and About box button"},
        {"search", "mode", "",
         "text: the text search (words of the pages' text in any letter case, every word, "
         "\"phrases\" in quotes, ranked hits with counts); else the plain search of the "
         "pages' bytes"},
        {"search", "highlight", "1",
         "with mode=text: 1 marks every occurrence on a hit opened from the results; 0: none"},
        {"search", "codepage", "0",
         "with mode=text: code page of pages that name no charset, e.g. 1251, or 65001 for "
         "UTF-8; 0: Windows-1252"},
        {"text", "charset", "",
         "utf-8: the texts above are UTF-8 (build adds it to a UTF-8 file); else the system's "
         "ANSI code page"},
    };
    return keys;
}

const std::vector<FlagPosition>& FlagPositions() {
    // Each row gives the first and last position, both included, and the meaning. Most positions
    // from 10 on come from the format constants, but the words "with 1 at 15" are typed out, as is
    // "position 17" in the reference text below; both have to be adapted by hand if those
    // constants change.
    static const std::vector<FlagPosition> flags = {
        {0, 0, "1: Back button shown; else hidden"},
        {1, 1, "1: Next button shown; else hidden"},
        {2, 2, "1: Reload button shown; else hidden"},
        {3, 3, "1: Home button shown; else hidden"},
        {4, 4, "1: Stop button shown; else hidden"},
        {5, 5, "1: Search button shown; else hidden"},
        {6, 6, "1: Print button shown; else hidden"},
        {7, 7, "1: About button shown; else hidden"},
        {8, 8, "1: Exit button shown; else hidden"},
        {9, 9, "unused"},
        {format::ContextMenuMode, format::ContextMenuMode,
         "1: the browser's context menu is suppressed; else shown"},
        {11, 14, "unused"},
        {format::LogoMode, format::LogoMode,
         "1: toolbar logo from --logo (LOGO.KELC); 2: no logo; else the built-in logo"},
        {format::LogoStretchMode, format::LogoStretchMode,
         "1 (with 1 at 15): the logo is stretched to its place; else drawn as it is"},
        {format::FolderMode, format::FolderMode,
         "1: folder mode, pages written to a temporary folder; else served from memory"},
        {format::ToolbarHiddenMode, format::ToolbarHiddenMode,
         "1: the whole toolbar hidden; else shown"},
        {format::PageListMode, format::PageListMode,
         "1: Back/Next step through the page list; 0: browser history, buttons "
         "enabled as it allows; else browser history, buttons always enabled"},
    };
    return flags;
}

std::string DefaultFeatureFlags(bool folderMode) {
    // Everything starts as off, which by the table above means the context menu, the toolbar and
    // the built-in logo are shown and Back/Next follow the browser history.
    std::string flags(format::kDataLength, '0');
    // Replaces as many characters as it puts in, so the length stays kDataLength and the later
    // positions do not move.
    flags.replace(format::FirstButtonMode, format::kToolButtonCount,
                  std::string(format::kToolButtonCount, '1'));
    flags[format::FolderMode] = folderMode ? '1' : '0';
    return flags;
}

// Writes every key of the table with a comment above it. The comment names the default that
// applies when the key is missing, while the line itself may carry another value meant for a new
// book: width is described with the default 640 but written with kWrittenWindowWidth.
std::string SettingsTemplate(const SettingsChoices& choices) {
    std::string text = "; Settings of this eBook (ebook-pack build --settings). A line starting\n"
                       "; with ';' is a comment; a missing key takes the default named above it.\n"
                       "; Every key and value: ebook-pack settings\n";
    std::string section;
    for (const SettingKey& key : SettingKeys()) {
        // Relies on the table being grouped by section; the first key always differs from the
        // empty start value and so opens the first section.
        if (key.section != section) {
            section = key.section;
            text += "\n[" + section + "]\n";
        }
        const std::string name = key.key;
        std::string value = key.defaultValue;
        // DATA gets a list of its positions and a ruler in place of the usual comment with meaning
        // and default. The ruler has to be the last thing before the value line, or its digits
        // would not stand directly above the characters.
        if (name == "DATA") {
            value = DefaultFeatureFlags(choices.folderMode);
            text += "; DATA: one switch a position, counted from 0:\n";
            // The width of 6 leaves at least one blank after the longest label in the table,
            // 11-14, and keeps the meanings in one column.
            for (const FlagPosition& flag : FlagPositions())
                text += ";  " + Padded(PositionLabel(flag), 6) + flag.meaning + "\n";
            text += PositionRuler(value.size());
        } else {
            text += "; " + std::string(key.meaning) +
                    " (default: " + (value.empty() ? std::string("empty") : value) + ")\n";
        }
        // Keys are recognised by name alone, without their section, so a new key that shares one
        // of these names in another section would be given the same value. A key that matches none
        // of them keeps the value set above, which is the default or, for DATA, the feature flags.
        if (name == "home")
            value = choices.home;
        else if (name == "title")
            value = choices.title;
        else if (name.size() == 3 && name.starts_with("BL"))
            value = kButtonNames[name[2] - '1'];
        else if (name == "charset")
            value = format::kUtf8Charset; // what editors save and build marks
        else if (name == "mode")
            value = "text"; // new books use the text search
        else if (name == "width")
            value = std::to_string(kWrittenWindowWidth);

        text += name + "=" + value + "\n";
    }
    return text;
}

// Builds the reference from fixed prose and generated tables. The DATA string and the window width
// in the prose are inserted from the same sources the template uses, but the other values it
// lists, such as mode=text, are plain words and must follow any change made in SettingsTemplate.
std::string SettingsReferenceText() {
    std::string text =
        "# eBook settings\n"
        "\n"
        "The settings text is an INI file given to `ebook-pack build --settings FILE`\n"
        "(`ebook-pack new` writes one with every key). Lines starting with \";\" are\n"
        "comments; a comment after a value belongs to the value. Section and key\n"
        "names ignore letter case. A missing key takes its default; a key present\n"
        "with nothing after \"=\" is empty. Numbers are decimal or hexadecimal\n"
        "($1F, 0x1F); a yes/no value is 1 or 0 (a word such as true is not a number\n"
        "and gives the default).\n"
        "\n"
        "Without --settings, build writes DATA=" +
        DefaultFeatureFlags(false) +
        ", home = the folder's\n"
        "index page, title = that page's title (else the folder's name), captions for\n"
        "the nine buttons, charset=utf-8, mode=text (the text search) and width=" +
        std::to_string(kWrittenWindowWidth) +
        ", at which\n"
        "every button shows beside the built-in logo; --title, --home and\n"
        "--folder-mode set those keys. ebook-pack new writes the same.\n"
        "\n"
        "build and check name, by file and line, sections and keys the reader does\n"
        "not read (with the nearest one it does: \"titel: did you mean title?\") and\n"
        "values it ignores (a width that is no number, a switch that is no 1 or 0);\n"
        "build warns of them, and with --strict refuses to build.\n"
        "\n"
        "## Keys\n"
        "\n"
        "| section | key | default | meaning |\n"
        "|---|---|---|---|\n";
    // An empty default is shown as "(empty)", since a blank table cell could be taken for a
    // forgotten one.
    for (const SettingKey& key : SettingKeys())
        text += std::string("| ") + key.section + " | " + key.key + " | " +
                (*key.defaultValue ? key.defaultValue : "(empty)") + " | " + key.meaning + " |\n";
    text += "\n"
            "## DATA, position by position\n"
            "\n"
            "Positions count from 0. A position beyond the end of the text is off, so\n"
            "DATA must be present: without it the window has no buttons and no page.\n"
            "Folder mode is position 17.\n"
            "\n"
            "| position | switch |\n"
            "|---|---|\n";
    // Uses the labels of the template's list, so a range such as 11-14 takes a single row here
    // too.
    for (const FlagPosition& flag : FlagPositions())
        text += "| " + PositionLabel(flag) + " | " + flag.meaning + " |\n";
    // Entry names are inserted from the format constants, so the table follows a renamed entry.
    // Starting from a std::string makes each + join text even where the next operand is a plain
    // character pointer.
    text +=
        std::string("\n"
                    "## The book's own entries\n"
                    "\n"
                    "Besides its pages a book holds these entries, each from a build option\n"
                    "or written by build.\n"
                    "\n"
                    "| entry | what it holds |\n"
                    "|---|---|\n"
                    "| ") +
        format::kSettingsEntry + " | this settings text (--settings, else written by build) |\n| " +
        format::kPageListEntry + " | the page list, one page name a line (--page-list) |\n| " +
        format::kContentsEntry +
        " | the contents beside the pages: one item a line, depth, TAB, title, TAB, page "
        "(--contents FILE, an outline or an .hhc file; else made from the page list, one "
        "item a page; none with --no-contents) |\n| " +
        format::kRenamedPagesEntry +
        " | the pages build renamed for a letter-case clash, one a line: the path as on "
        "disk, TAB, the entry name; protocol mode serves a request for that exact path "
        "from the renamed page (only in books where build renamed one) |\n| " +
        format::kSplashEntry + " | the splash picture (--splash) |\n| " +
        format::kSplashSecondsEntry + " | how long it shows, in seconds (--splash-seconds) |\n| " +
        format::kLogoEntry + " | the toolbar logo (--logo) |\n| " + format::ButtonPictureEntry(1) +
        " to " + format::ButtonPictureEntry(9) +
        " | the toolbar buttons' pictures (--button N FILE) |\n";
    text += "\n"
            "## Colours\n"
            "\n"
            "bgColor and txColor take a colour name (any letter case) or a number:\n"
            "$BBGGRR in hexadecimal, so $0000FF is red and $FF0000 blue. \"#RRGGBB\" is\n"
            "neither, and ebook-pack refuses it. Colour names:\n"
            "\n";
    // Collects colour names until the next one would not fit, then starts a new line.
    std::string line;
    for (const std::string& name : format::ColorNames()) {
        // The 2 leaves room for the joining blank and one spare column, so a line of several names
        // has at most 75 characters: at 70, a name of 4 still fits (76 is not above 76), while one
        // of 5 begins the next line.
        if (line.size() + name.size() + 2 > 76) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + name;
    }
    // The loop writes a line only when the next name does not fit, so the last one is still
    // waiting here.
    text += line + "\n";
    return text;
}
