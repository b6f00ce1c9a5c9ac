/*
 * Reads the author's files and words the errors about them so that they name a cause the author
 * can act on. ReadAuthorFile and RequireBookFolder test for the plain mistakes first and let
 * Missing find the folder at fault; what else goes wrong in reading is told in the words of the
 * failure itself. NameResourceFiles works later, on finished check problems, and puts file names
 * where entry names stood.
 */
#include "tools/pack/AuthorMessages.h"

#include "format/BookFormat.h"
#include "sys/Files.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/BookCheck.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Why `path` is not there: it, or the first folder on its way that is missing.
std::string Missing(const fs::path& path, const char* kind) {
    std::error_code error;
    fs::path folder = path.parent_path();
    fs::path missing;
    // Climbs towards the root and keeps the outermost missing folder: for a/b/c.txt with neither a
    // nor b there, the answer is a. A root is its own parent, which ends the climb.
    while (!folder.empty() && !fs::exists(folder, error) && folder != folder.parent_path()) {
        missing = folder;
        folder = folder.parent_path();
    }
    if (missing.empty())
        return std::string("there is no such ") + kind;
    return "there is no folder " + missing.string();
}

} // namespace

std::string ReadAuthorFile(const std::string& path, const std::string& what) {
    std::error_code error;
    if (fs::is_directory(path, error))
        throw PackError(what + " " + path + ": it is a folder, not a file");
    // symlink_status does not follow a link, so a link to nothing counts as present here and the
    // read below gives the cause.
    if (!fs::exists(fs::symlink_status(path, error)))
        throw PackError(what + " " + path + ": " + Missing(path, "file"));
    try {
        return sys::ReadWholeFile(path);
    } catch (const std::exception& failure) {
        throw PackError(what + " " + path + ": " + failure.what());
    }
}

void RequireBookFolder(const std::string& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error))
        return;
    if (fs::exists(folder, error))
        throw PackError("the book folder " + folder +
                        ": it is a file, not a folder; give the folder that holds the pages");
    throw PackError("the book folder " + folder + ": " + Missing(folder, "folder"));
}

void NameResourceFiles(std::vector<CheckProblem>& problems, const BookResources& resources) {
    std::vector<std::pair<std::string, std::string>> files = {
        {format::kSplashEntry, "the splash picture " + resources.splash},
        {format::kLogoEntry, "the logo " + resources.logo}};
    for (int number = 1; number <= format::kToolButtonCount; ++number)
        files.push_back({format::ButtonPictureEntry(number), "the picture of button " +
                                                               std::to_string(number) + " " +
                                                               resources.buttons[number - 1]});
    for (CheckProblem& problem : problems)
        for (const auto& [entry, file] : files)
            if (problem.where == entry)
                problem.where = file + " (" + entry + ")";
}

std::string CutForReading(const std::string& text, std::size_t most) {
    if (text.size() <= most)
        return text;
    // With the default limit, a text of 5000 bytes gives its first 1000 and then "... (5000
    // bytes)", so the result is a little longer than the limit.
    return text.substr(0, most) + "... (" + std::to_string(text.size()) + " bytes)";
}
