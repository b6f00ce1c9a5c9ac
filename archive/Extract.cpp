#include "archive/Extract.h"

#include "archive/BookImage.h"
#include "archive/EntryNames.h"
#include "sys/Files.h"
#include "sys/FolderClaim.h"
#include "sys/Text.h"
#include "sys/WideText.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <set>

namespace {

// The request buffers hold 256 characters; a path needs two zero bytes after it
// to form the shell's one-path list.
constexpr std::size_t kShellPathBuffer = 256;

std::string WithSystemSeparators(std::string path) {
    std::replace(path.begin(), path.end(), '/', sys::kPathSeparator);
    return path;
}

unsigned OperationCode(const std::string& word) {
    const std::string upper = UpperCaseAscii(word);
    if (upper == "COPY")
        return sys::kFileOpCopy;
    if (upper == "DELETE")
        return sys::kFileOpDelete;
    if (upper == "MOVE")
        return sys::kFileOpMove;
    if (upper == "RENAME")
        return sys::kFileOpRename;
    return 0;
}

} // namespace

void CreateFolderPath(const std::string& name, const std::string& root) {
    const std::string path = WithSystemSeparators(name);
    for (std::size_t at = path.find(sys::kPathSeparator); at != std::string::npos;
         at = path.find(sys::kPathSeparator, at + 1)) {
        const std::string folder = root + path.substr(0, at + 1);
        if (!sys::FolderExists(folder))
            sys::CreateFolder(folder);
    }
}

void ExtractEntriesTo(const std::string& folder) {
    std::string content;               // storage reused from entry to entry
    std::set<std::string> madeFolders; // folder parts whose levels are made
    bool inProgramFolder = false;
    // The names come from the lookup's index, so the image is walked once.
    for (const std::string& name : ArchiveEntryNames()) {
        if (IsResourceName(name))
            continue;
        // An empty name targets the folder itself; its write fails as it always did.
        if (!name.empty() && !StaysInsideFolder(name))
            continue;
        // The name is a text of the book; the folder is a path.
        const std::string relative = sys::TextToPath(name);
        // Each folder is made once, however its entries are spread.
        const std::string folderPart = relative.substr(0, relative.find_last_of("/\\") + 1);
        if (!folderPart.empty() && madeFolders.insert(folderPart).second)
            CreateFolderPath(relative, folder);
        // The lookup keeps its rules (first of equal names, letter case).
        const std::string_view bytes = ReadEntryView(name, content);
        if (bytes.empty())
            continue;
        // As SaveBytesToFile does, once: nothing else moves the current folder meanwhile.
        if (!inProgramFolder) {
            sys::SetCurrentFolder(sys::ExecutableFolder());
            inProgramFolder = true;
        }
        sys::WriteWholeFile(folder + WithSystemSeparators(relative), bytes);
    }
}

std::string CreateFreshFolder(const std::string& parent, const RandomBelow& randomBelow) {
    for (;;) {
        const int r1 = randomBelow(30000);
        const int r2 = randomBelow(20000);
        const std::string path = parent + "TMP" + std::to_string(r1) + "-" + std::to_string(r2);
        if (sys::CreateFolder(path))
            return path;
        // Taken by a folder or file of another run: never share it.
        if (!sys::FolderExists(path) && !sys::FileExists(path))
            return path;
    }
}

namespace {

// "TMP" + digits + "-" + digits: a name CreateFreshFolder gives.
bool IsExtractionFolderName(const std::string& name) {
    if (name.compare(0, 3, "TMP") != 0)
        return false;
    const std::size_t dash = name.find('-', 3);
    if (dash == std::string::npos || dash == 3 || dash + 1 == name.size())
        return false;
    for (std::size_t i = 3; i < name.size(); ++i)
        if (i != dash && (name[i] < '0' || name[i] > '9'))
            return false;
    return true;
}

} // namespace

void RemoveAbandonedFolders(const std::string& parent) {
    for (const std::string& name : sys::FolderNames(parent))
        if (IsExtractionFolderName(name) &&
            sys::FolderIsAbandoned(parent + name + sys::kPathSeparator))
            ShellFileOperation("DELETE", false, true, true, false, parent + name, "");
}

std::string ExtractToTempFolder(const FolderCreated& onFolderCreated) {
    std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    const RandomBelow randomBelow = [&generator](int limit) {
        return static_cast<int>(generator() % static_cast<unsigned>(limit));
    };
    RemoveAbandonedFolders(sys::TempFolder());
    const std::string folder =
        CreateFreshFolder(sys::TempFolder(), randomBelow) + sys::kPathSeparator;
    // Without a claim the folder is only left behind if this run is killed.
    sys::ClaimFolder(folder);
    std::string address = folder;
    std::replace(address.begin(), address.end(), '\\', '/');
    if (onFolderCreated)
        onFolderCreated(address);
    ExtractEntriesTo(folder);
    return address;
}

bool ShellFileOperation(const std::string& word, bool renameOnCollision, bool noConfirmation,
                        bool silent, bool simpleProgress, const std::string& source,
                        const std::string& destination) {
    try {
        if (!sys::FolderExists(source))
            return false;
        // A longer path would lose its closing zeros or be cut short, and a cut
        // path may name a parent folder: refuse instead of deleting that.
        if (source.size() + 2 > kShellPathBuffer || destination.size() + 2 > kShellPathBuffer)
            return false;
        char from[kShellPathBuffer] = {};
        char to[kShellPathBuffer] = {};
        std::memcpy(from, source.data(), source.size());
        std::memcpy(to, destination.data(), destination.size());
        unsigned flags = 0;
        if (renameOnCollision)
            flags |= sys::kFileOpRenameOnCollision;
        if (noConfirmation)
            flags |= sys::kFileOpNoConfirmation;
        if (silent)
            flags |= sys::kFileOpSilent;
        if (simpleProgress)
            flags |= sys::kFileOpSimpleProgress;
        return sys::ShellFileOperation(OperationCode(word), from, to, flags);
    } catch (...) {
        return false;
    }
}

bool DeleteFolderTree(const std::string& folder) {
    sys::ReleaseFolderClaim();
    return ShellFileOperation("DELETE", false, true, true, false, folder, "");
}
