/*
 * Holds the command table and makes two texts from it: the --help output and a bash completion
 * script. HelpText and BashCompletion walk the rows of CommandTable in order, so a row's place
 * decides where it appears in both. The table describes the commands but does not parse them: main
 * picks a command by its own comparisons, and a command such as RunSign reads its options itself,
 * so a new command or option needs a change there too. The target names come from ReaderTargets,
 * or as ready text from the caller of HelpText.
 */
#include "tools/ebook-pack/Usage.h"

#include "tools/pack/ReaderTargets.h"

namespace {

// Words joined by spaces.
void Append(std::string& list, const std::string& word) {
    // The first word gets no space before it. HelpText also calls this on a line already begun,
    // and there the space before the operands comes from here.
    if (!list.empty())
        list += ' ';
    list += word;
}

// Text broken into lines of at most `width` columns, each after `indent`
// spaces; the first line starts at `firstColumn` (already written).
std::string Wrapped(const std::string& text, std::size_t indent, std::size_t firstColumn,
                    std::size_t width = 79) {
    // column counts what already stands on the current line. Compared with indent it picks the
    // case below: past indent there is a word on the line, short of it the line still needs
    // padding, and equal to it the line is padded and waits for its first word.
    std::string out;
    std::size_t column = firstColumn;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the space before the word. With a width of 79, at column 70 a word of 8 letters
        // ends at 79 and stays, while one of 9 goes to the next line. A word longer than a line is
        // not split.
        if (column > indent && column + 1 + word.size() > width) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
        } else if (column > indent) {
            out += ' ';
            ++column;
        } else if (column < indent) {
            // Needed before the first word only: after the label "      --strict", 14 columns
            // wide, an indent of 30 takes 16 spaces. From then on column is at least indent.
            out += std::string(indent - column, ' ');
            column = indent;
        }
        out += word;
        column += word.size();
        start = end + 1;
    }
    return out + "\n";
}

// A switch has an empty string as its value, whose first character is the closing null, so the
// name stands alone as in --strict; otherwise both are joined, as in --out BOOK. The value is read
// here and must not be a null pointer.
std::string OptionLabel(const OptionHelp& option) {
    return *option.value ? std::string(option.name) + " " + option.value : option.name;
}

} // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// A field with nothing to say holds an empty string, not a null pointer, because HelpText and
// OptionLabel read its first character. The placeholder in an option's value also steers
// BashCompletion: after FILE or FOLDER it lets file names be offered, after T or PAGE nothing.
const std::vector<CommandHelp>& CommandTable() {
    static const std::vector<CommandHelp> commands = {
        {"new",
         "DIR",
         "Makes a book project in DIR: pages/INDEX.HTM (or the pages of --pages), settings.ini "
         "with every setting explained, pages.txt, contents.txt (the contents, an outline) and "
         "build.sh, which builds the book with "
         "paths relative to DIR, so the project can be moved or shared.",
         {
             {"--title", "T", "the book's title (default: the name of DIR)"},
             {"--pages", "FOLDER", "use the pages of FOLDER instead of a first page"},
             {"--target", "TARGET", "the reader build.sh builds with (default: windows)"},
             {"--reader", "STUB", "build.sh builds with this reader program instead"},
         }},
        {"build",
         "FOLDER",
         "Makes the eBook BOOK: a reader program followed by every file below FOLDER, named by "
         "its path with \"/\" between levels, in capitals. Links between pages may use any "
         "letter case. Ends with the warnings of check. Links to files and folders inside "
         "FOLDER are followed; a link leading outside it is refused, naming it, unless "
         "--follow-outside-links, and so is a folder link back into its own path. FIFOs, "
         "sockets and devices are named and skipped; a file or folder that cannot be read is "
         "named and stops the build; BOOK is never packed, even inside FOLDER. BOOK never "
         "replaces a file it is made from nor any file that is not an eBook, and a book too "
         "large for its reader (2 GiB for Windows, an entry of 2 GiB for all) is refused. "
         "Files whose "
         "names are equal in capitals are all packed: the first (small letters first) keeps "
         "the name, the others get a fresh one (INDEX_2.HTML), and links naming them in their "
         "exact letter case (href, src, srcset, CSS) are rewritten; build names every file it "
         "renames.",
         {
             {"--out", "BOOK", "the eBook file to write (required)"},
             {"--target", "TARGET",
              "the reader program found beside ebook-pack for TARGET: windows (32-bit, the "
              "default), windows64 or linux, as listed below"},
             {"--reader", "STUB", "this reader program instead of one found by --target"},
             {"--settings", "FILE", "settings text (XSE1.KELC); see ebook-pack settings"},
             {"--title", "T",
              "without --settings: the book's title (default: the home page's <title>, else "
              "the folder's name)"},
             {"--home", "PAGE",
              "without --settings: the home page (default: its INDEX.HTM or INDEX.HTML in any "
              "letter case)"},
             {"--folder-mode", "",
              "without --settings: pages from a temporary folder instead of memory; the other "
              "settings as ebook-pack settings shows as default"},
             {"--exclude", "PATTERN",
              "leave out files and folders whose path or name matches (* and ?), e.g. "
              "--exclude _sources"},
             {"--follow-outside-links", "", "pack what links outside FOLDER lead to, too"},
             {"--strict", "",
              "the settings' problems (sections and keys the reader does not read, values it "
              "ignores; named FILE:LINE) stop the build instead of being warnings"},
             {"--page-list", "FILE", "page list, one page name a line (XSE2.KELC)"},
             {"--contents", "FILE",
              "the book's contents (XSE3.KELC), from an outline: one item a line, two spaces "
              "of indentation a level, the title, a TAB, the page as a link from FOLDER "
              "(#fragment kept), '#' starting a comment; or from an HTML Help contents file "
              "(.hhc). An item whose page is no page of the book is a warning and left out. "
              "Default: one item for each page of --page-list, titled by its <title>"},
             {"--no-contents", "", "no contents, even with --page-list"},
             {"--splash", "FILE", "splash picture, a BMP file (XSE0.KELC)"},
             {"--splash-seconds", "N", "how long the splash picture stays (XSEI.KELC)"},
             {"--logo", "FILE", "toolbar logo, a BMP file (LOGO.KELC)"},
             {"--button", "N FILE", "picture of toolbar button N, 1 to 9 (BN.KELC)"},
             {"--no-relocate", "",
              "never copy the book off read-only media (writes 0 at offset 2; Windows readers "
              "only)"},
             {"--icon", "FILE.ico",
              "the book's program icon: an icon file, or a square PNG of at most 256 pixels, "
              "which Windows scales (Windows readers only)"},
             {"--version", "A.B.C.D", "the book's file and product version (default 1.0.0.0)"},
             {"--copyright", "TEXT",
              "the book's copyright line. Any of --icon, --version and --copyright also writes "
              "the version information Windows shows: description and product name from the "
              "title, company from the author of the settings"},
         }},
        {"sign",
         "BOOK",
         "Signs a book with a Windows reader (Authenticode, through osslsigncode), after all its "
         "entries. A book with no entries or a damaged one is refused, and so is a certificate "
         "that is expired or not yet valid, with its dates; a failure leaves the book as it was.",
         {
             {"--cert", "FILE.pfx", "the certificate and its key (required)"},
             {"--password-file", "FILE", "holds the certificate's password on its first line"},
             {"--timestamp", "URL", "a time-stamp server"},
             {"--allow-expired", "",
              "sign with a certificate that is expired or not yet valid all the same"},
         }},
        {"check",
         "BOOK",
         "One line per problem: home page, page list, contents items and links that name no entry, "
         "no DATA, "
         "colours and pictures the reader cannot use, damaged entries; exits 1 when there is "
         "any. Links are those of href, src and srcset, and url() and @import of style sheets, "
         "<style> and style=; links from the root (\"/x.htm\") fail in folder mode. A target "
         "many pages miss is one line.",
         {{"--json", "",
           "print the problems as JSON: {\"book\", \"problems\": [{\"where\", \"what\"}]}"}}},
        {"search",
         "BOOK QUERY",
         "The reader's full-text search: one line per hit, entry name, a tab, the title the "
         "search panel lists.",
         {{"--text", "",
           "the text search (what books with mode=text use): words of the pages' text in any "
           "letter case, every word, \"a phrase\" in quotes; ranked as the panel lists them: "
           "entry name, tab, count, tab, title"},
          {"--json", "", "with --text: an array of {entry, count, title}"}}},
        {"settings", "", "Every settings key, default, colour name and DATA position.", {}},
        {"list",
         "BOOK",
         "Entry names in image order, with their sizes; marks damaged entries and then exits 1.",
         {}},
        {"cat", "BOOK NAME", "Writes one entry's content to standard output.", {}},
        {"extract",
         "BOOK DIR",
         "Writes every page entry below DIR, which must be empty unless --force; names each "
         "entry passed over.",
         {{"--force", "", "write into a folder that already holds something"}}},
        {"--help", "", "This text, and the readers found for each target.", {}},
        {"--version", "", "The version of ebook-pack.", {}},
    };
    return commands;
}

// A command gives a usage line, its wrapped description and then its options. The command new
// differs: its options stand in the usage line, as in new [--title T] [--pages FOLDER] [--target
// TARGET] [--reader STUB] DIR, and no option list follows.
std::string HelpText(const std::string& targets) {
    std::string text = "usage: ebook-pack COMMAND ...\n\n";
    for (const CommandHelp& command : CommandTable()) {
        std::string line = "  ";
        line += command.name;
        for (const OptionHelp& option : command.options)
            if (std::string(command.name) == "new")
                line += " [" + OptionLabel(option) + "]";
        // --out is required, so it is spelled out before the operands: build --out BOOK [options]
        // FOLDER. The name is a char pointer; the std::string makes this compare letters, not
        // addresses.
        if (std::string(command.name) == "build")
            line += " --out BOOK [options]";
        if (*command.operands)
            Append(line, command.operands);
        text += line + "\n" + Wrapped(command.text, 6, 0);
        if (std::string(command.name) == "new")
            continue;
        for (const OptionHelp& option : command.options) {
            const std::string label = "      " + OptionLabel(option);
            text += label;
            // The option's text starts at column 30 with at least two spaces before it. The label
            // of --follow-outside-links is 28 wide and just fits; one of 29 would stand alone,
            // with the text starting from column 0 of the next line.
            if (label.size() + 2 > 30)
                text += '\n';
            text += Wrapped(option.text, 30, label.size() + 2 > 30 ? 0 : label.size());
        }
    }
    return text + "\n" + targets;
}

// Gathers the word lists from the table and ReaderTargets first and then sets them into the
// script, so an option is completed as soon as it has its row in the table.
std::string BashCompletion() {
    std::string commands, perCommand, targets;
    for (const ReaderTarget& target : ReaderTargets())
        Append(targets, target.name);
    for (const CommandHelp& command : CommandTable()) {
        Append(commands, command.name);
        // Such a command gets no case arm; the script's options variable stays empty and offers
        // nothing.
        if (command.options.empty())
            continue;
        std::string options;
        for (const OptionHelp& option : command.options)
            Append(options, option.name);
        perCommand += "    ";
        perCommand += command.name;
        perCommand += ") options=\"" + options + "\" ;;\n";
    }
    // Values that are words, not paths (FILE.ico and FILE.pfx are paths):
    // nothing to offer but the targets.
    const auto isPath = [](const std::string& value) {
        // FILE.ico passes by its start, while the "N FILE" of --button begins with N and counts as
        // words. TARGET is no path but is listed because the script has its own arm for --target.
        return value == "FILE" || value.starts_with("FILE.") || value == "FOLDER" ||
               value == "STUB" || value == "BOOK" || value == "DIR" || value == "TARGET";
    };
    std::string wordValues;
    for (const CommandHelp& command : CommandTable())
        for (const OptionHelp& option : command.options) {
            const std::string value = option.value;
            // The names are joined with | into one case pattern. An option that several commands
            // share is taken once: when --title of build comes up, "--title|" is already there
            // from new.
            if (!value.empty() && !isPath(value) &&
                wordValues.find(std::string(option.name) + "|") == std::string::npos)
                wordValues += std::string(option.name) + "|";
        }
    // Drops the | after the last name, where the pattern would expect another. The string must not
    // be empty here; options such as --title in the table see to that.
    wordValues.pop_back();
    // The order inside the script decides. The first word is completed from the commands; after
    // that the previous word may settle it, with the targets or with nothing for word values; then
    // the command counts. For the NAME of cat the script runs list on the book, passes over its
    // first line and strips the sizes, with IFS set to a newline so that names with spaces stay
    // whole. Otherwise a word starting with - gets the command's options and another word gets
    // file names.
    return "# bash completion for ebook-pack\n"
           "_ebook_pack() {\n"
           "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} options=\n"
           "  COMPREPLY=()\n"
           "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
           "    COMPREPLY=($(compgen -W \"" +
           commands +
           "\" -- \"$cur\"))\n"
           "    return\n"
           "  fi\n"
           "  case $prev in\n"
           "    --target) COMPREPLY=($(compgen -W \"" +
           targets +
           "\" -- \"$cur\")); return ;;\n"
           "    " +
           wordValues +
           ") return ;;\n"
           "  esac\n"
           "  case ${COMP_WORDS[1]} in\n" +
           perCommand +
           "  esac\n"
           "  # cat BOOK NAME: the book's entry names.\n"
           "  if [ \"${COMP_WORDS[1]}\" = cat ] && [ \"$COMP_CWORD\" -eq 3 ]; then\n"
           "    local IFS=$'\\n'\n"
           "    COMPREPLY=($(compgen -W \"$(\"${COMP_WORDS[0]}\" list \"${COMP_WORDS[2]}\" "
           "2>/dev/null | sed -n '2,$s/^ *[0-9?]*  //p')\" -- \"$cur\"))\n"
           "    return\n"
           "  fi\n"
           "  if [[ $cur == -* ]]; then\n"
           "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
           "  else\n"
           "    compopt -o filenames 2>/dev/null\n"
           "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
           "  fi\n"
           "}\n"
           "complete -F _ebook_pack ebook-pack\n";
}
