// Files and folders on Linux.
#include "sys/Files.h"

#include "platform/posix/FileIgnoringCase.h"
#include "sys/Exception.h"
#include "sys/Parallel.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace sys {

namespace {

// Closes the descriptor on every way out, exceptions included. A negative fd is skipped, so a
// failed open needs no special case.
struct FileHandle {
    int fd;
    ~FileHandle() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads data[0, size) from offset `at` of the file (0 for a whole file);
// false with errno set (0 when the file ended first) on failure.
bool ReadFullyAt(int fd, char* data, std::size_t size, off_t at) {
    while (size > 0) {
        ssize_t n = ::pread(fd, data, size, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = 0; // the file is shorter than it was
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        at += n;
    }
    return true;
}

// A short write is continued from where it stopped; an interrupted one is tried again.
bool WriteFully(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// True while a running program holds the file (HoldOwnExecutable): deleting
// or replacing it then waits, as Windows makes it wait for a running program.
bool HeldByRunningProgram(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting when the path names a FIFO with no writer.
    FileHandle file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0)
        return false;
    // An exclusive lock cannot be had while another descriptor holds the shared one. If it is
    // granted here, it goes again as the file closes on return. Any other failure, like a file
    // that cannot be opened, counts as not held.
    return ::flock(file.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// Memory for `size` bytes that the caller writes first: nothing is filled in
// advance. A large buffer gets memory of its own in huge pages where the
// system grants them, which makes the read fault in 2 MiB at a time instead
// of 4 KiB, and a later walk over the bytes miss the address cache less.
std::shared_ptr<char> FreshBuffer(std::size_t size) {
    constexpr std::size_t kHugePage = 2u << 20;
    if (size >= kHugePage) {
        const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
        const std::size_t length = rounded + kHugePage; // room to align
        void* base =
            ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base != MAP_FAILED) {
            const auto address = reinterpret_cast<std::uintptr_t>(base);
            char* aligned = reinterpret_cast<char*>((address + kHugePage - 1) & ~(kHugePage - 1));
            ::madvise(aligned, rounded, MADV_HUGEPAGE); // a hint: ignored where not granted
            return std::shared_ptr<char>(aligned,
                                         [base, length](char*) { ::munmap(base, length); });
        }
    }
    // new char[] leaves the bytes as they are: the read is their first write.
    return std::shared_ptr<char>(new char[size > 0 ? size : 1], std::default_delete<char[]>());
}

// Has the system make the pages of data[0, size) now, by a write to each: a
// page first touched by this thread is made holding only its own memory
// area, where one the read finds missing is made holding the lock of the
// whole address space, and the thread that starts the windows meanwhile
// waits at each of its own memory requests.
void GiveMemory(char* data, std::size_t size) {
    constexpr std::size_t kPage = 4096;
    volatile char* const bytes = data;
    for (std::size_t at = 0; at < size; at += kPage)
        bytes[at] = 0;
}

// Reads the whole file into `data`. A big file is read in parts by a few
// threads at once: most of a big read is the kernel making fresh pages for
// the buffer, and that goes as much faster as processors share it. Every byte
// is still read once, and all is read when this returns.
bool ReadWholeInto(int fd, char* data, std::size_t size) {
    constexpr std::size_t kLeastPart = 8u << 20;
    const std::size_t parts = std::min(ParallelParts(), size / kLeastPart);
    if (parts < 2)
        return ReadFullyAt(fd, data, size, 0);
    // Parts end on 2 MiB boundaries, so that no two threads share a huge page.
    constexpr std::size_t kAlign = 2u << 20;
    const std::size_t part = (size / parts + kAlign - 1) / kAlign * kAlign;
    std::vector<int> errors(parts, -1); // -1: read in full
    RunInParallel(parts, [&](std::size_t i) {
        const std::size_t start = std::min(size, i * part);
        const std::size_t end = i + 1 == parts ? size : std::min(size, start + part);
        GiveMemory(data + start, end - start);
        if (!ReadFullyAt(fd, data + start, end - start, static_cast<off_t>(start)))
            errors[i] = errno;
    });
    for (const int error : errors)
        if (error != -1) {
            errno = error;
            return false;
        }
    return true;
}

// The second line of a failure's message: the file, and why in words.
std::string FileAndCause(const std::string& path, int error) {
    const char* cause = nullptr;
    switch (error) {
    case 0:
        cause = "the file ended early";
        break;
    case ENOSPC:
        cause = "the disk is full";
        break;
    case EDQUOT:
        cause = "the disk quota is used up";
        break;
    case EROFS:
        cause = "the disk is read-only";
        break;
    case EACCES:
    case EPERM:
        cause = "access is denied";
        break;
    case EIO:
        cause = "the disk reported an error";
        break;
    default:
        cause = std::strerror(error);
    }
    return "\n" + path + ": " + cause;
}

} // namespace

std::string ReadWholeFile(const std::string& path) {
    FileHandle file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw EStreamError("Cannot open file " + path);
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    if (!ReadFullyAt(file.fd, bytes.data(), bytes.size(), 0))
        throw EStreamError("Stream read error" + FileAndCause(path, errno));
    return bytes;
}

FileImage ReadFileImage(const std::string& path) {
    FileHandle file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw EStreamError("Cannot open file " + path);
    const auto size = static_cast<std::size_t>(info.st_size);
    std::shared_ptr<char> bytes = FreshBuffer(size);
    if (!ReadWholeInto(file.fd, bytes.get(), size))
        throw EStreamError("Stream read error" + FileAndCause(path, errno));
    const char* data = bytes.get();
    return FileImage(std::move(bytes), data, size);
}

FileImage MapFileImage(const std::string& path) {
    FileHandle file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw EStreamError("Cannot open file " + path);
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size == 0)
        return FileImage();
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd, 0);
    if (mapped == MAP_FAILED)
        throw EStreamError("Cannot open file " + path);
    // Read front to back, mostly once: let the kernel read ahead.
    ::madvise(mapped, size, MADV_SEQUENTIAL);
    std::shared_ptr<const void> owner(
        mapped, [size](const void* at) { ::munmap(const_cast<void*>(at), size); });
    return FileImage(std::move(owner), static_cast<const char*>(mapped), size);
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    FileHandle file{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (file.fd < 0)
        throw EStreamError("Cannot create file " + path);
    if (!WriteFully(file.fd, bytes.data(), bytes.size()))
        throw EStreamError("Stream write error" + FileAndCause(path, errno));
}

std::string WriteFileBeside(const std::string& path, std::string_view bytes, bool executable) {
    std::string fresh = path + ".XXXXXX";
    FileHandle file{::mkostemp(fresh.data(), O_CLOEXEC)};
    if (file.fd < 0)
        throw EStreamError("Cannot create file " + path);
    // Complete on disk before anyone can find it under the real name.
    const bool written = ::fchmod(file.fd, executable ? 0755 : 0644) == 0 &&
                         WriteFully(file.fd, bytes.data(), bytes.size()) && ::fsync(file.fd) == 0 &&
                         ::close(file.fd) == 0;
    const int error = errno;
    file.fd = -1;
    if (!written) {
        ::unlink(fresh.c_str());
        throw EStreamError("Stream write error" + FileAndCause(path, error));
    }
    return fresh;
}

// rename swaps the name in one step: whoever opens it gets the old file or the new one, never a
// mixture. On false the source file is still there, and cleaning it up is left to the caller.
bool MoveFileOver(const std::string& from, const std::string& to) {
    if (HeldByRunningProgram(to))
        return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void WriteFileReplacing(const std::string& path, std::string_view bytes, bool executable) {
    const std::string fresh = WriteFileBeside(path, bytes, executable);
    if (!MoveFileOver(fresh, path)) {
        ::unlink(fresh.c_str());
        throw EStreamError("Cannot create file " + path);
    }
}

std::string ExecutablePath() {
    char buffer[PATH_MAX];
    // readlink adds no terminating null, so the length comes from its result.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    // The kernel marks a file deleted since the start; the name stays the one
    // the program was started under.
    const std::string deleted = " (deleted)";
    // "/opt/book (deleted)" becomes "/opt/book". A path that is nothing but the suffix is left
    // alone.
    if (path.size() > deleted.size() &&
        path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        path.resize(path.size() - deleted.size());
    return path;
}

FileImage ReadOwnExecutable() {
    // /proc/self/exe opens the very file the program runs from, whatever has
    // happened to its name since; without /proc the path is all there is.
    if (::access("/proc/self/exe", R_OK) != 0)
        return ReadFileImage(ExecutablePath());
    return ReadFileImage("/proc/self/exe");
}

std::string ExecutableFolder() {
    std::string path = ExecutablePath();
    std::size_t slash = path.rfind('/');
    // "/opt/book" gives "/opt"; for "/book" the slash is at 0 and one character is kept, giving
    // "/" instead of an empty string.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
}

bool SetCurrentFolder(const std::string& path) {
    return ::chdir(path.c_str()) == 0;
}

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// Anything that is not a folder counts, devices and pipes too, so true does not mean ReadWholeFile
// will accept it. A dangling symbolic link counts as absent.
bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates one level only, so the parent must exist. False also comes back when the folder is
// already there.
bool CreateFolder(const std::string& path) {
    return ::mkdir(path.c_str(), 0700) == 0;
}

bool RemoveFile(const std::string& path) {
    // Linux itself would let a running program's file be unlinked, so the refusal is made here,
    // with errno set for callers that look at it.
    if (HeldByRunningProgram(path)) {
        errno = ETXTBSY;
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}

std::string FileNamedIgnoringCase(const std::string& folder, const std::string& name) {
    // The search needs a base ending in "/"; the same base is cut off again below, so the result
    // is relative to the folder, as the name was.
    const std::string base = folder.empty() ? "./" : folder + "/";
    const std::optional<std::string> found = FindFileIgnoringCase(base, name);
    // With no match the name comes back unchanged, so a result does not prove that the file
    // exists.
    return found ? found->substr(base.size()) : name;
}

std::uint32_t ReadFileAttributes(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return kInvalidFileAttributes;
    std::uint32_t attributes = S_ISDIR(info.st_mode) ? kFolderAttribute : 0;
    // The owner's permission alone says nothing of a read-only mount (nor, for
    // another user, of a file they may not write); ask the file system too.
    // A running program may not be written either (ETXTBSY), but it is no
    // read-only file.
    const bool refused = ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
                         (errno == EROFS || errno == EACCES || errno == EPERM);
    // Both tests are needed: root passes the access check even on a file of mode 0444, which the
    // missing owner bit still marks read-only.
    if (!(info.st_mode & S_IWUSR) || refused)
        attributes |= kReadOnlyAttribute;
    return attributes;
}

bool ChangeFileAttributes(const std::string& path, std::uint32_t attributes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    mode_t mode = info.st_mode & 07777;
    // Only the owner's write bit changes: 0644 becomes 0444 and back, while 0664 becomes 0464 and
    // stays writable for the group.
    mode = (attributes & kReadOnlyAttribute) ? (mode & ~mode_t(S_IWUSR)) : (mode | S_IWUSR);
    return ::chmod(path.c_str(), mode) == 0;
}

// Device and inode together identify a file, so hard links and symbolic links to it compare equal.
// If either path cannot be examined, the answer is false.
bool SameFile(const std::string& first, const std::string& second) {
    struct stat a {
    }, b{};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string TempFolder() {
    const char* dir = std::getenv("TMPDIR");
    std::string folder = dir && *dir ? dir : "/tmp";
    // Callers can append a name directly, whether or not TMPDIR ended in a slash.
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::uint32_t TickCount() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // 5 s and 250000000 ns give 5250. The sum is made in 64 bits and then cut to 32, so it wraps
    // to 0 after about 49.7 days; intervals come out right across the wrap when subtracted as
    // unsigned 32-bit values.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

} // namespace sys
