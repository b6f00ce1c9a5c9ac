#include "tools/pack/Unpack.h"

#include "archive/BookImage.h"
#include "archive/EntryNames.h"
#include "tools/pack/NameRules.h"
#include "tools/pack/OutputGuard.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An open folder, closed when it goes out of scope.
class FolderHandle {
  public:
    // Takes over the descriptor, even a negative one from a failed open; the owner checks `fd()`,
    // and the destructor skips it.
    explicit FolderHandle(int fd) : fd_(fd) {}
    // A copy would close the same descriptor a second time.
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
    return what + ": " + WriteFailureCause(errno);
}

// Opens (creating when missing) one folder level inside `parent`; a symbolic
// link there is refused, not followed.
int OpenLevel(int parent, const std::string& level) {
    // EEXIST is no failure here, as the level may be left from an earlier entry. If something
    // other than a folder has that name, the open below fails.
    if (::mkdirat(parent, level.c_str(), 0777) != 0 && errno != EEXIST)
        return -1;
    return ::openat(parent, level.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The folder levels of the entry written last, open from the root down: the
// next entry in the same folder, or below it, makes and opens only what is
// new. Entries come mostly folder by folder, so each folder is made and opened
// once.
class OpenFolders {
  public:
    explicit OpenFolders(int root) : root_(root) {}

    // The folder made of the first `count` levels, made when missing and
    // opened; -1 (errno set) when a level fails, which is named in `failed`.
    int Open(const std::vector<std::string>& levels, std::size_t count, std::string& failed) {
        std::size_t same = 0;
        while (same < names_.size() && same < count && names_[same] == levels[same])
            ++same;
        names_.resize(same);
        handles_.resize(same);
        for (std::size_t i = same; i < count; ++i) {
            const int fd = OpenLevel(i == 0 ? root_ : handles_.back()->fd(), levels[i]);
            if (fd < 0) {
                failed = levels[i];
                return -1;
            }
            names_.push_back(levels[i]);
            handles_.push_back(std::make_unique<FolderHandle>(fd));
        }
        return count == 0 ? root_ : handles_.back()->fd();
    }

  private:
    int root_;
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<FolderHandle>> handles_;
};

// The book being read, which no entry may be written over.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
};

FileIdentity IdentityOf(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return {};
    return {status.st_dev, status.st_ino, true};
}

// Writes one entry below the folders' root; the empty text when written,
// otherwise why not. What a failed write leaves of the file is removed.
std::string WriteEntry(OpenFolders& folders, const std::string& name, std::string_view content,
                       const FileIdentity& book) {
    const std::vector<std::string> levels = Levels(name);
    for (const std::string& level : levels)
        if (level.empty() || level == "." || level == "..")
            return "its name would leave the folder";
    std::string failed;
    const int folder = folders.Open(levels, levels.size() - 1, failed);
    if (folder < 0)
        return SystemError("folder level \"" + failed + "\" (a symbolic link is never followed)");
    const char* leaf = levels.back().c_str();
    // Not truncated on opening: the file may be the book itself, which is read
    // while it is written.
    const int file = ::openat(folder, leaf, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0)
        return SystemError("cannot create the file (a symbolic link is never followed)");
    struct stat status {};
    if (book.known && ::fstat(file, &status) == 0 && status.st_dev == book.device &&
        status.st_ino == book.inode) {
        ::close(file);
        return "the file there is the book being read, which is never written over";
    }
    const auto writeFailed = [&](const char* what) {
        const std::string problem = SystemError(what);
        ::close(file);
        ::unlinkat(folder, leaf, 0);
        return problem;
    };
    if (::ftruncate(file, 0) != 0)
        return writeFailed("cannot write the file");
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(file, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return writeFailed("cannot write the file");
        written += static_cast<std::size_t>(n);
    }
    if (::close(file) != 0) {
        const std::string problem = SystemError("cannot write the file");
        ::unlinkat(folder, leaf, 0);
        return problem;
    }
    return std::string();
}

} // namespace

std::size_t UnpackPages(const std::string& folder, bool force, const UnpackProblem& onProblem,
                        const std::string& book,
                        const std::function<void(std::size_t, std::size_t)>& progress) {
    const FileIdentity bookFile = IdentityOf(book);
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
    OpenFolders folders(root.fd());
    std::string content; // storage reused from entry to entry
    const std::vector<std::string> names = ArchiveEntryNames();
    std::size_t passed = 0;
    for (const std::string& name : names) {
        if (progress)
            progress(++passed, names.size());
        if (IsResourceName(name) || !done.insert(name).second)
            continue;
        std::string problem;
        if (!StaysInsideFolder(name)) {
            problem = "its name would leave the folder";
        } else {
            try {
                problem = WriteEntry(folders, name, ReadEntryView(name, content), bookFile);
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
