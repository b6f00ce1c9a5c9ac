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
    "  build --reader STUB --out BOOK FOLDER [options]\n"
    "      Makes the eBook BOOK: the reader program STUB followed by every file\n"
    "      below FOLDER, named by its path with \"/\" between levels, in capitals.\n"
    "      --settings FILE         settings text (XSE1.KELC)\n"
    "      --page-list FILE        page list, one page name a line (XSE2.KELC)\n"
    "      --splash FILE           splash picture, a BMP file (XSE0.KELC)\n"
    "      --splash-seconds N      how long the splash picture stays (XSEI.KELC)\n"
    "      --logo FILE             toolbar logo, a BMP file (LOGO.KELC)\n"
    "      --button N FILE         picture of toolbar button N, 1 to 9 (BN.KELC)\n"
    "      --no-relocate           never copy the book off read-only media\n"
    "                              (writes 0 at offset 2; Windows readers only)\n"
    "  list BOOK                 entry names in image order, with their sizes\n"
    "  cat BOOK NAME             writes one entry's content to standard output\n"
    "  extract BOOK DIR          writes every page entry below DIR\n"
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
        throw UsageError{"unknown command \"" + command + "\""};
    } catch (const UsageError& error) {
        std::fprintf(stderr, "ebook-pack: %s\n(see ebook-pack --help)\n", error.message.c_str());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ebook-pack %s: %s\n", command.c_str(), error.what());
        return 1;
    }
}
