/*
 * Turns a --target name into the path of a reader program. A fixed table gives each target its
 * folder and file name, from which two candidate paths are built relative to the tool's own
 * folder. The first candidate that is a regular file wins; when neither is, the caller gets an
 * empty path or an exception, depending on the function it called.
 */
#include "tools/pack/ReaderTargets.h"

#include <stdexcept>

namespace fs = std::filesystem;

const std::vector<ReaderTarget>& ReaderTargets() {
    static const std::vector<ReaderTarget> targets = {
        {"windows", "win32", "kelvra-reader.exe", "32-bit Windows (the default)"},
        {"windows64", "win64", "kelvra-reader.exe", "64-bit Windows"},
        {"linux", "linux", "kelvra-reader", "Linux with GTK 3 and WebKitGTK 4.1"},
    };
    return targets;
}

const ReaderTarget& ReaderTargetNamed(const std::string& name) {
    std::string known;
    for (const ReaderTarget& target : ReaderTargets()) {
        // The match is exact, letter case included. The list of known names grows as the loop
        // passes them, so it is complete only when nothing matched and the message below needs it.
        if (name == target.name)
            return target;
        known += known.empty() ? "" : ", ";
        known += target.name;
    }
    throw std::invalid_argument("unknown target \"" + name + "\" (targets: " + known + ")");
}

std::vector<fs::path> ReaderPlaces(const fs::path& toolFolder, const ReaderTarget& target) {
    // From PREFIX/bin this is PREFIX; from build/linux/tools it is build/linux, whose parent is
    // build. toolFolder must not end in a slash, as parent_path would then drop only the slash.
    const fs::path prefix = toolFolder.parent_path();
    return {
        (prefix / "lib" / "kelvra" / "readers" / target.build / target.file).lexically_normal(),
        (prefix.parent_path() / target.build / "app" / target.file).lexically_normal(),
    };
}

fs::path FindReader(const fs::path& toolFolder, const ReaderTarget& target) {
    for (const fs::path& place : ReaderPlaces(toolFolder, target)) {
        // With an error code given, a missing or unreadable place counts as no file instead of
        // throwing, so the search goes on.
        std::error_code error;
        if (fs::is_regular_file(place, error))
            return place;
    }
    return fs::path();
}

fs::path RequireReader(const fs::path& toolFolder, const ReaderTarget& target) {
    fs::path found = FindReader(toolFolder, target);
    if (!found.empty())
        return found;
    std::string places;
    for (const fs::path& place : ReaderPlaces(toolFolder, target))
        places += "\n  " + place.string();
    throw std::runtime_error(
        std::string("no reader program for --target ") + target.name + "; looked for:" + places +
        "\n(give its path with --reader, or build the " + target.build + " preset)");
}
