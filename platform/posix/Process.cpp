// Facts about the running program on Linux, and the start of other programs.
#include "sys/Process.h"

#include "platform/posix/StartDetached.h"
#include "sys/Files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The ELF header as the loader mapped it; the linker defines this symbol.
extern "C" const unsigned char __ehdr_start[];

namespace sys {

std::string FirstParameter() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t programEnd = all.find('\0');
    if (programEnd == std::string::npos || programEnd + 1 >= all.size())
        return std::string();
    return std::string(all.c_str() + programEnd + 1);
}

unsigned char ImageHeaderByte(unsigned offset) {
    return __ehdr_start[offset];
}

std::string RelocationRoot() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string root;
    if (data && *data == '/') {
        root = data;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || *home != '/')
            return TempFolder();
        root = std::string(home) + "/.local/share";
    }
    // The data folder may not exist yet on a fresh account.
    for (std::size_t slash = root.find('/', 1); slash != std::string::npos;
         slash = root.find('/', slash + 1))
        CreateFolder(root.substr(0, slash));
    CreateFolder(root);
    return root + '/';
}

void HoldOwnExecutable() {
    // Opened once and kept open (without passing it on to started programs):
    // the shared lock lasts exactly as long as this process.
    static const int held = [] {
        int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            fd = ::open(ExecutablePath().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            ::flock(fd, LOCK_SH);
        return fd;
    }();
    (void)held;
}

void MarkExecutable(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return;
    const mode_t readable = info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH);
    ::chmod(path.c_str(), (info.st_mode & 07777) | (readable >> 2));
}

void StartDetached(char* const arguments[], bool searchPath) {
    const pid_t child = fork();
    if (child < 0)
        return;
    if (child == 0) {
        if (fork() == 0) {
            if (searchPath)
                execvp(arguments[0], arguments);
            else
                execv(arguments[0], arguments);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

void StartProgram(const std::string& path, const std::string& parameters) {
    char* const arguments[] = {
        const_cast<char*>(path.c_str()),
        parameters.empty() ? nullptr : const_cast<char*>(parameters.c_str()), nullptr};
    StartDetached(arguments, false);
}

} // namespace sys
