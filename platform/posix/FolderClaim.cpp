// The extraction folder's claim on Linux: flock on the marker, which the
// kernel drops with the process however it ends.
#include "sys/FolderClaim.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// What the marker holds, so that an empty file (a marker created but not yet
// locked and written) never counts as left behind.
constexpr std::string_view kClaimText = "Kelvra eBook reader extraction folder\n";

int gClaim = -1;

} // namespace

bool ClaimFolder(const std::string& folder) {
    ReleaseFolderClaim();
    const std::string marker = folder + kClaimFileName;
    const int fd = ::open(marker.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::write(fd, kClaimText.data(), kClaimText.size()) !=
                                                   static_cast<ssize_t>(kClaimText.size())) {
        ::close(fd);
        return false;
    }
    gClaim = fd;
    return true;
}

void ReleaseFolderClaim() {
    if (gClaim >= 0)
        ::close(gClaim);
    gClaim = -1;
}

bool FolderIsAbandoned(const std::string& folder) {
    struct stat info;
    if (folder.empty() || ::lstat(folder.substr(0, folder.size() - 1).c_str(), &info) != 0 ||
        !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    const std::string marker = folder + kClaimFileName;
    const int fd = ::open(marker.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool abandoned = false;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        char text[64] = {};
        const ssize_t n = ::read(fd, text, sizeof text);
        abandoned = n == static_cast<ssize_t>(kClaimText.size()) &&
                    std::string_view(text, static_cast<std::size_t>(n)) == kClaimText;
    }
    ::close(fd);
    return abandoned;
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return names;
    while (const dirent* item = ::readdir(listing)) {
        if (std::strcmp(item->d_name, ".") != 0 && std::strcmp(item->d_name, "..") != 0)
            names.emplace_back(item->d_name);
    }
    ::closedir(listing);
    return names;
}

} // namespace sys
