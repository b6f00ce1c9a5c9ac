// ebook-pack: makes eBooks from a reader program and a folder of pages, and
// looks into them with the reader's own archive code.
#include "tools/ebook-pack/Commands.h"
#include "tools/ebook-pack/Usage.h"

#include "sys/Files.h"
#include "tools/pack/AuthorMessages.h"
#include "tools/pack/ReaderTargets.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The closing part of --help: where each target's reader was found.
std::string TargetsFound() {
    std::string text = "targets of --target, with the reader found for each:\n";
    const std::filesystem::path toolFolder = sys::ExecutableFolder();
    for (const ReaderTarget& target : ReaderTargets()) {
        // An empty path stands for a reader that was not found; the help says so and goes on.
        const std::filesystem::path reader = FindReader(toolFolder, target);
        std::string line = "  ";
        line += target.name;
        // Pads the name to column 14, where the second line starts too: "  windows" is 9 wide and
        // gets 5 spaces. A line of 14 or more gets one space; the test is needed because the
        // unsigned subtraction would wrap around.
        line.append(line.size() < 14 ? 14 - line.size() : 1, ' ');
        text += line + target.description + "\n              " +
                (reader.empty() ? std::string("(not found)") : reader.string()) + "\n";
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        // Help that was asked for goes to standard output with exit code 0. A call without
        // arguments is a usage error, so the same text goes to standard error with 2.
        std::fputs(HelpText(TargetsFound()).c_str(), args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        std::printf("ebook-pack %s\n", KELVRA_VERSION);
        return 0;
    }
    // A copy, because the erase below removes args[0] so that the commands get their own arguments
    // only.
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
        if (command == "sign")
            return RunSign(args);
        throw UsageError{"unknown command \"" + command + "\""};
    } catch (const UsageError& error) {
        // Mistakes in the command line end with 2 and point to --help, while the failures caught
        // below end with 1. The message may quote a huge argument, hence the cut.
        std::fprintf(stderr, "ebook-pack: %s\n(see ebook-pack --help)\n",
                     CutForReading(error.message).c_str());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ebook-pack %s: %s\n", command.c_str(),
                     CutForReading(error.what()).c_str());
        return 1;
    }
}
