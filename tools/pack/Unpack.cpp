#include "tools/pack/Unpack.h"

#include "archive/BookImage.h"
#include "archive/EntryNames.h"
#include "tools/pack/NameRules.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An open folder, closed when it goes out of scope.
class FolderHandle {
  public:
    explicit FolderHandle(int fd) : fd_(fd) {}
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int fd() const { return fd_; }

  private:
    int fd_;
};

std::vector<std::string> Levels(const std::string& name) {
    std::vector<std::string> levels;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = name.find('/', begin);
        levels.push_back(name.substr(begin, end == std::string::npos ? end : end - begin));
        if (end == std::string::npos)
            return levels;
        begin = end + 1;
    }
}

std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Opens (creating when missing) one folder level inside `parent`; a symbolic
// link there is refused, not followed.
int OpenLevel(int parent, const std::string& level) {
    if (::mkdirat(parent, level.c_str(), 0777) != 0 && errno != EEXIST)
        return -1;
    return ::openat(parent, level.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Writes one entry below the folder open as `root`; the empty text when
// written, otherwise why not.
std::string WriteEntry(int root, const std::string& name, const std::string& content) {
    const std::vector<std::string> levels = Levels(name);
    for (const std::string& level : levels)
        if (level.empty() || level == "." || level == "..")
            return "its name would leave the folder";
    std::vector<std::unique_ptr<FolderHandle>> opened;
    int folder = root;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        opened.push_back(std::make_unique<FolderHandle>(OpenLevel(folder, levels[i])));
        folder = opened.back()->fd();
        if (folder < 0)
            return SystemError("folder level \"" + levels[i] +
                               "\" (a symbolic link is never followed)");
    }
    const int file = ::openat(folder, levels.back().c_str(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0)
        return SystemError("cannot create the file (a symbolic link is never followed)");
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(file, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const std::string problem = SystemError("cannot write the file");
            ::close(file);
            return problem;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(file) != 0)
        return SystemError("cannot write the file");
    return std::string();
}

} // namespace

std::size_t UnpackPages(const std::string& folder, bool force, const UnpackProblem& onProblem) {
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error))
        throw std::runtime_error(folder + " is not a folder");
    if (!force && fs::is_directory(folder, error) && !fs::is_empty(folder, error))
        throw std::runtime_error("the folder " + folder +
                                 " is not empty; --force writes into it all the same");
    fs::create_directories(folder);
    FolderHandle root(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.fd() < 0)
        throw std::runtime_error(SystemError("cannot open the folder " + folder));
    std::set<std::string> done;
    std::size_t problems = 0;
    for (const std::string& name : ScanEntryNames(ArchiveImage())) {
        if (IsResourceName(name) || !done.insert(name).second)
            continue;
        std::string problem;
        if (!StaysInsideFolder(name)) {
            problem = "its name would leave the folder";
        } else {
            try {
                problem = WriteEntry(root.fd(), name, ReadEntry(name));
            } catch (const std::exception& inflate) {
                problem = std::string("does not inflate: ") + inflate.what();
            }
        }
        if (!problem.empty()) {
            ++problems;
            onProblem("entry " + NameForMessage(name) + " not written: " + problem);
        }
    }
    return problems;
}
