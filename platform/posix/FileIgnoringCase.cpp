/*
 * Walks a relative path one level at a time, building the result from the names found on disk. A
 * folder is listed only when the exact name fails. Each choice is final: if the folder picked for
 * one level lacks the next, its other spellings are not tried.
 */
#include "platform/posix/FileIgnoringCase.h"

#include "sys/Text.h"

#include <dirent.h>
#include <sys/stat.h>

namespace sys {

namespace {

bool Exists(const std::string& path, bool folder) {
    struct stat info;
    // stat follows symbolic links, so a link counts as whatever it points to.
    if (stat(path.c_str(), &info) != 0)
        return false;
    return folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

// The name in `folder` that equals `name` but for ASCII letter case.
std::optional<std::string> MatchIgnoringCase(const std::string& folder, const std::string& name,
                                             bool wantFolder) {
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* item = readdir(listing)) {
        const std::string candidate = item->d_name;
        if (!SameIgnoringAsciiCase(candidate, name) || !Exists(folder + candidate, wantFolder))
            continue;
        // readdir promises no order; keeping the smallest name makes the result repeatable:
        // "README" beats "Readme".
        if (!found || candidate < *found)
            found = candidate;
    }
    closedir(listing);
    return found;
}

} // namespace

std::optional<std::string> FindFileIgnoringCase(const std::string& folder,
                                                const std::string& relative) {
    // The system reads a path up to its first NUL: "A.TXT\0.htm" is no file.
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string::npos)
        return std::nullopt;
    std::string path = folder;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = relative.find('/', start);
        const bool last = slash == std::string::npos;
        const std::string name = relative.substr(start, last ? std::string::npos : slash - start);
        // A trailing slash fails here too: "a/" leaves an empty last name.
        if (name.empty() || name == "." || name == "..")
            return std::nullopt;
        // Every level but the last must be a folder; an exact name of the wrong kind still leads
        // to the listing.
        if (Exists(path + name, !last)) {
            path += name;
        } else {
            const std::optional<std::string> match = MatchIgnoringCase(path, name, !last);
            if (!match)
                return std::nullopt;
            path += *match;
        }
        if (last)
            return path;
        path += '/';
        start = slash + 1;
    }
}

} // namespace sys
