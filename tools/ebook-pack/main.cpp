// ebook-pack: makes eBooks from a reader program and a folder of pages, and
// looks into them with the reader's own archive code.
#include "tools/ebook-pack/Commands.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

const char kHelp[] =
    "usage: ebook-pack COMMAND ...\n"
    "\n"
    "  new DIR [--title T] [--pages FOLDER] [--reader STUB]\n"
    "      Makes a book project in DIR: pages/INDEX.HTM (or uses the pages of\n"
    "      FOLDER), settings.ini with every setting explained, pages.txt, and\n"
    "      build.sh with the build line for it.\n"
    "  build --reader STUB --out BOOK FOLDER [options]\n"
    "      Makes the eBook BOOK: the reader program STUB followed by every file\n"
    "      below FOLDER, named by its path with \"/\" between levels, in capitals.\n"
    "      Links between pages may use any letter case. Ends with the warnings\n"
    "      of check.\n"
    "      --settings FILE         settings text (XSE1.KELC); see ebook-pack settings\n"
    "      --title T, --home PAGE, --folder-mode\n"
    "                              without --settings: the book's title (default:\n"
    "                              the folder's name), home page (default: its\n"
    "                              INDEX.HTM or INDEX.HTML in any letter case), and\n"
    "                              pages from a temporary folder instead of memory;\n"
    "                              the rest as ebook-pack settings shows as default\n"
    "      --exclude PATTERN       leave out files and folders whose path or name\n"
    "                              matches (* and ?), e.g. --exclude _sources\n"
    "      --page-list FILE        page list, one page name a line (XSE2.KELC)\n"
    "      --splash FILE           splash picture, a BMP file (XSE0.KELC)\n"
    "      --splash-seconds N      how long the splash picture stays (XSEI.KELC)\n"
    "      --logo FILE             toolbar logo, a BMP file (LOGO.KELC)\n"
    "      --button N FILE         picture of toolbar button N, 1 to 9 (BN.KELC)\n"
    "      --no-relocate           never copy the book off read-only media\n"
    "                              (writes 0 at offset 2; Windows readers only)\n"
    "  check BOOK                one line per problem: home page, page list and\n"
    "                            links that name no entry, no DATA, colours and\n"
    "                            pictures the reader cannot use, damaged entries;\n"
    "                            exits 1 when there is any\n"
    "  search BOOK QUERY         the reader's full-text search: one line per hit,\n"
    "                            entry name, a tab, the title the search panel lists\n"
    "  search --text [--json] BOOK QUERY\n"
    "                            the text search (what books with mode=text use):\n"
    "                            words of the pages' text in any letter case, every\n"
    "                            word, \"a phrase\" in quotes; ranked as the panel\n"
    "                            lists them: entry name, tab, count, tab, title;\n"
    "                            --json: an array of {entry, count, title}\n"
    "  settings                  every settings key, default, colour name and DATA\n"
    "                            position\n"
    "  list BOOK                 entry names in image order, with their sizes;\n"
    "                            marks damaged entries and then exits 1\n"
    "  cat BOOK NAME             writes one entry's content to standard output\n"
    "  extract [--force] BOOK DIR\n"
    "                            writes every page entry below DIR, which must be\n"
    "                            empty unless --force; names each entry passed over\n"
    "  --help                    this text\n";

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::fputs(kHelp, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const std::string command = args[0];
    args.erase(args.begin());
    try {
        if (command == "build")
            return RunBuild(args);
        if (command == "list")
            return RunList(args);
        if (command == "cat")
            return RunCat(args);
        if (command == "extract")
            return RunExtract(args);
        if (command == "check")
            return RunCheck(args);
        if (command == "search")
            return RunSearch(args);
        if (command == "settings")
            return RunSettings(args);
        if (command == "new")
            return RunNew(args);
        throw UsageError{"unknown command \"" + command + "\""};
    } catch (const UsageError& error) {
        std::fprintf(stderr, "ebook-pack: %s\n(see ebook-pack --help)\n", error.message.c_str());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ebook-pack %s: %s\n", command.c_str(), error.what());
        return 1;
    }
}
