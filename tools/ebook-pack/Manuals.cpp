// The manual pages, made from the same tables as --help and ebook-pack
// settings.
#include "tools/ebook-pack/Usage.h"

#include "tools/pack/ReaderTargets.h"
#include "tools/pack/SettingsReference.h"

namespace {

// Text for man(7): backslashes and hyphens escaped, `code` in bold, and a
// line that would start with a control character kept as text.
std::string Roff(const std::string& text) {
    // For example, a-b in backquotes becomes \fBa\-b\fR. Backquotes are taken in turn, the first
    // opening bold and the next closing it, so they have to come in pairs for the text after them
    // to be plain again.
    std::string out;
    bool bold = false;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else if (c == '`') {
            out += bold ? "\\fR" : "\\fB";
            bold = !bold;
        } else
            out += c;
    }
    // man reads a line that starts with a dot or an apostrophe as a request and would not print
    // it. \& has no width, so it hides the character from that test without showing on the page.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

std::string Header(const char* name, const char* section, const std::string& version,
                   const char* manual) {
    // The third field of .TH, the date, is left empty. The name goes in without Roff, with only
    // the letters a to z raised: ebook-settings becomes EBOOK-SETTINGS.
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return ".TH " + upper + " " + section + " \"\" \"kelvra " + version + "\" \"" + manual + "\"\n";
}

// The cells of a table row "| a | b |".
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    // Starting at 1 skips the leading bar. In "| a | b |" the next bar is at 4, so the first cell
    // is cut from 1 to 3 and trimmed to "a", and the search goes on at 5. Text after the last bar
    // is dropped. For a cell of spaces the first erase empties it, and the second then starts at
    // npos + 1, which is 0, and does nothing.
    std::size_t start = 1;
    while (start < row.size()) {
        std::size_t end = row.find('|', start);
        if (end == std::string::npos)
            break;
        std::string cell = row.substr(start, end - start);
        cell.erase(0, cell.find_first_not_of(' '));
        cell.erase(cell.find_last_not_of(' ') + 1);
        cells.push_back(cell);
        start = end + 1;
    }
    return cells;
}

} // namespace

std::string EbookPackManual(const std::string& version) {
    std::string page = Header("ebook-pack", "1", version, "Kelvra eBook reader");
    page += ".SH NAME\n"
            "ebook\\-pack \\- make eBooks from a reader program and a folder of pages\n"
            ".SH SYNOPSIS\n";
    // .br ends the line of each command; without it man would run the whole synopsis together as
    // one paragraph.
    for (const CommandHelp& command : CommandTable()) {
        page += ".B ebook\\-pack\n";
        page += Roff(command.name);
        if (!command.options.empty())
            page += " [\\fIoptions\\fR]";
        if (*command.operands)
            page += " \\fI";
        page += Roff(command.operands);
        page += "\\fR";
        page += "\n.br\n";
    }
    page += ".SH DESCRIPTION\n"
            "An eBook is one program file: a reader program followed by the book's pages, "
            "pictures and texts as named, zlib\\-compressed entries.\n"
            ".B ebook\\-pack\n"
            "makes such books and looks into them with the reader's own archive code.\n"
            ".SH COMMANDS\n";
    for (const CommandHelp& command : CommandTable()) {
        page += ".TP\n\\fB";
        page += Roff(command.name);
        page += "\\fR";
        if (*command.operands)
            page += " \\fI";
        page += Roff(command.operands);
        page += "\\fR";
        page += "\n";
        page += Roff(command.text);
        page += "\n";
        // .RS and .RE have to stay paired, as they indent the options below their command. A
        // command without options moves on before either is written.
        if (command.options.empty())
            continue;
        page += ".RS\n";
        for (const OptionHelp& option : command.options) {
            page += ".TP\n\\fB";
            page += Roff(option.name);
            page += "\\fR";
            if (*option.value)
                page += " \\fI";
            page += Roff(option.value);
            page += "\\fR";
            page += "\n";
            page += Roff(option.text);
            page += "\n";
        }
        page += ".RE\n";
    }
    page += ".SH READERS\n"
            "Each target's reader program is looked for beside\n"
            ".BR ebook\\-pack :\n"
            "first in\n"
            ".IR PREFIX /lib/kelvra/readers/ BUILD / FILE\n"
            "when ebook\\-pack is\n"
            ".IR PREFIX /bin/ebook\\-pack\n"
            "(installed or an unpacked package), then in\n"
            ".IR BUILDS / BUILD /app/ FILE\n"
            "when it is\n"
            ".IR BUILDS /linux/tools/ebook\\-pack\n"
            "(a build tree).\n"
            ".B ebook\\-pack \\-\\-help\n"
            "lists what it finds.\n";
    for (const ReaderTarget& target : ReaderTargets())
        page += std::string(".TP\n\\fB") + Roff(target.name) + "\\fR\n" + Roff(target.description) +
                "; BUILD " + Roff(target.build) + ", FILE " + Roff(target.file) + "\n";
    // Scripts rely on these codes. The 1 for check and list comes from the return values of
    // RunCheck and RunList, so a change there has to be made here too.
    page +=
        ".SH EXIT STATUS\n"
        "0 on success, 1 when the work failed or check or list found a problem, 2 for a "
        "command line that makes no sense.\n"
        ".SH EXAMPLES\n"
        ".nf\n"
        "ebook\\-pack new MyBook \\-\\-title \"My Book\"\n"
        "MyBook/build.sh\n"
        "ebook\\-pack build \\-\\-target linux \\-\\-out site.book \\-\\-exclude _sources site/\n"
        "ebook\\-pack check MyBook/book.exe\n"
        ".fi\n"
        ".SH SEE ALSO\n"
        ".BR ebook\\-settings (5)\n";
    return page;
}

std::string EbookSettingsManual(const std::string& version) {
    std::string page = Header("ebook-settings", "5", version, "Kelvra eBook reader");
    page += ".SH NAME\n"
            "ebook\\-settings \\- the settings text of an eBook made with ebook\\-pack\n";
    const std::string reference = SettingsReferenceText();
    // A paragraph break goes before text that follows a blank line or a
    // table, but not right after a heading.
    bool inTable = false, needBreak = false, afterHeading = false;
    std::vector<std::string> columns;
    std::size_t start = 0;
    // A last line without a newline is taken up to the end of the text; start then passes the
    // size, which ends the loop.
    while (start < reference.size()) {
        std::size_t end = reference.find('\n', start);
        if (end == std::string::npos)
            end = reference.size();
        const std::string line = reference.substr(start, end - start);
        start = end + 1;
        if (line.starts_with("#")) {
            // Two hashes and a space give the section its own title, so "## Window" becomes
            // WINDOW. Any other heading, such as one with a single hash, becomes DESCRIPTION.
            std::string title = line.starts_with("## ") ? line.substr(3) : "DESCRIPTION";
            for (char& c : title)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            page += ".SH ";
            page += Roff(title);
            page += "\n";
            inTable = needBreak = false;
            afterHeading = true;
        } else if (line.starts_with("|")) {
            // The first row names the columns; each further row is a tagged
            // paragraph: every cell but the last as the tag (in bold, but a
            // "default" column after it as "(default: ...)"), the last as text.
            afterHeading = false;
            needBreak = true;
            // The first row of a table is kept for its column names and prints nothing. The ruler
            // below it is known only by its start, |---, with no space after the bar.
            if (!inTable) {
                inTable = true;
                columns = Cells(line);
                continue;
            }
            if (line.starts_with("|---"))
                continue;
            const std::vector<std::string> cells = Cells(line);
            std::string tag, defaultValue;
            // With the columns name, default and meaning, the row "| Width | 640 | Window width |"
            // gives the tag Width, then (default: 640), then the text Window width. The loop stops
            // before the last cell because that one is the text. A default of (empty) is printed
            // as the word empty, while a blank cell prints no default at all.
            for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
                if (i < columns.size() && columns[i] == "default")
                    defaultValue = cells[i] == "(empty)" ? "empty" : cells[i];
                else
                    tag += tag.empty() ? cells[i] : " " + cells[i];
            }
            page += ".TP\n\\fB";
            page += Roff(tag);
            page += "\\fR";
            if (!defaultValue.empty()) {
                page += " (default: ";
                page += Roff(defaultValue);
                page += ")";
            }
            page += "\n";
            page += Roff(cells.back());
            page += "\n";
        } else if (line.empty()) {
            // afterHeading stays set over blank lines, so however many follow a heading, they ask
            // for no break: .SH already starts a paragraph. A blank line also ends a table, and a
            // row after it is read as new column names.
            needBreak = !afterHeading;
            inTable = false;
        } else {
            if (needBreak)
                page += ".PP\n";
            // With needBreak cleared, the next lines of prose run on in the same paragraph, and
            // .PP is written only before its first line.
            needBreak = afterHeading = inTable = false;
            page += Roff(line) + "\n";
        }
    }
    page += ".SH SEE ALSO\n"
            ".BR ebook\\-pack (1)\n";
    return page;
}

std::string KelvraReaderManual(const std::string& version) {
    // Fixed text apart from the version. It does not pass through Roff, so hyphens and other
    // special characters have to be escaped by hand here.
    std::string page = Header("kelvra-reader", "1", version, "Kelvra eBook reader");
    page += ".SH NAME\n"
            "kelvra\\-reader \\- the Linux reader program of Kelvra eBooks\n"
            ".SH SYNOPSIS\n"
            ".I BOOK\n"
            ".SH DESCRIPTION\n"
            "An eBook made with\n"
            ".B ebook\\-pack build \\-\\-target linux\n"
            "is a copy of this program followed by the book's pages, and is started as a "
            "program of its own. It reads its own file, configures its window from the book's "
            "settings and shows the pages with WebKitGTK. Started as\n"
            ".B kelvra\\-reader\n"
            "itself, it holds no book.\n"
            ".SH FILES\n"
            ".TP\n"
            ".IR $XDG_CONFIG_HOME /kelvra\\-ebook/bookmarks\n"
            "the last page read of each book that keeps a bookmark (default folder\n"
            ".IR ~/.config ).\n"
            ".SH SEE ALSO\n"
            ".BR ebook\\-pack (1),\n"
            ".BR ebook\\-settings (5)\n";
    return page;
}
