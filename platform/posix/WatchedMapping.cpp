// A book mapped read-only while other processes may truncate, extend or write
// its file. A read of a page that the file lost would end the program with
// SIGBUS; the handler here puts zeros in place of the lost pages instead, so
// the read goes on, and CheckFileImage then reports the change as a read
// error. A write in place shows in the mapping without a signal: the file's
// size and modification time, taken when it was mapped, tell that (Linux
// gives a file whose times were looked at a fresh time at its next change,
// so even a write right after the mapping shows).
#include "sys/Exception.h"
#include "sys/Files.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// One mapped book. The signal handler reads only `start`, `end` and writes
// only `lost`; the rest is set before `start` and read by CheckFileImage.
struct Watched {
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> lost{false};
    int fd = -1;
    struct stat seen {};
    std::string path; // as the messages name it
};

// A reader maps one book at a time; tools and tests a few.
constexpr std::size_t kMostWatched = 16;
Watched gWatched[kMostWatched];
std::mutex gClaims; // claiming and freeing slots
struct sigaction gPreviousHandler {};
std::uintptr_t gPageSize = 4096;

void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Watched& watched : gWatched) {
        const std::uintptr_t start = watched.start.load(std::memory_order_acquire);
        const std::uintptr_t end = watched.end.load(std::memory_order_acquire);
        if (start == 0 || address < start || address >= end)
            continue;
        // Zeros from the lost page to the end: the file ends there now.
        const std::uintptr_t page = address & ~(gPageSize - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            watched.lost.store(true, std::memory_order_release);
            return;
        }
    }
    // Not a book's page: what would have happened without this handler.
    if (gPreviousHandler.sa_flags & SA_SIGINFO) {
        gPreviousHandler.sa_sigaction(signal, info, context);
        return;
    }
    if (gPreviousHandler.sa_handler != SIG_DFL && gPreviousHandler.sa_handler != SIG_IGN) {
        gPreviousHandler.sa_handler(signal);
        return;
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(SIGBUS, &fallback, nullptr);
    ::raise(SIGBUS); // delivered when the handler returns
}

void InstallHandlerOnce() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        gPageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction handler {};
        handler.sa_sigaction = OnBusError;
        handler.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
        sigemptyset(&handler.sa_mask);
        ::sigaction(SIGBUS, &handler, &gPreviousHandler);
    });
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

Watched* WatchedAt(const char* data) {
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    for (Watched& watched : gWatched)
        if (watched.start.load(std::memory_order_acquire) == start)
            return &watched;
    return nullptr;
}

// Maps the open file as a watched image; an empty image for an empty file.
FileImage MapWatched(int fd, const std::string& path) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw EStreamError("Cannot open file " + path);
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    void* mapped = size == 0 ? MAP_FAILED : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    Watched* slot = nullptr;
    if (mapped != MAP_FAILED) {
        std::lock_guard<std::mutex> lock(gClaims);
        for (Watched& watched : gWatched)
            if (watched.fd < 0) {
                slot = &watched;
                break;
            }
        if (slot) {
            slot->fd = fd;
            slot->seen = info;
            slot->path = path;
            slot->lost.store(false);
            slot->end.store(reinterpret_cast<std::uintptr_t>(mapped) + size);
            slot->start.store(reinterpret_cast<std::uintptr_t>(mapped), std::memory_order_release);
        }
    }
    if (!slot) {
        // Empty, unmappable, or too many books at once: a copy of its own.
        if (mapped != MAP_FAILED)
            ::munmap(mapped, size);
        ::close(fd);
        return size == 0 ? FileImage() : ReadFileImage(path);
    }
    InstallHandlerOnce();
    std::shared_ptr<const void> owner(mapped, [slot, size](const void* at) {
        std::lock_guard<std::mutex> lock(gClaims);
        slot->start.store(0, std::memory_order_release);
        slot->end.store(0);
        ::munmap(const_cast<void*>(at), size);
        ::close(slot->fd);
        slot->fd = -1;
    });
    return FileImage(std::move(owner), static_cast<const char*>(mapped), size);
}

} // namespace

FileImage MapWatchedFileImage(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw EStreamError("Cannot open file " + path);
    return MapWatched(fd, path);
}

FileImage MapOwnExecutable() {
    // As ReadOwnExecutable: the very file the program runs from.
    const bool proc = ::access("/proc/self/exe", R_OK) == 0;
    const std::string path = ExecutablePath();
    const int fd = ::open(proc ? "/proc/self/exe" : path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw EStreamError("Cannot open file " + path);
    return MapWatched(fd, path);
}

void CheckFileImage(const FileImage& image) {
    const Watched* watched = WatchedAt(image.View().data());
    if (!watched || image.View().empty())
        return;
    if (watched->lost.load(std::memory_order_acquire))
        throw EStreamError("Stream read error\n" + watched->path + ": the file ended early");
    struct stat now {};
    const bool same = ::fstat(watched->fd, &now) == 0 && now.st_size == watched->seen.st_size &&
                      SameTime(now.st_mtim, watched->seen.st_mtim);
    if (!same)
        throw EStreamError("Stream read error\n" + watched->path +
                           ": the file was changed by another program");
}

} // namespace sys
