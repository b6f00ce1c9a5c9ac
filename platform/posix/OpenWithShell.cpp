// Opening an address with the desktop's handler on Linux: xdg-open, started
// directly (no shell reads the path) in a detached grandchild so that no
// zombie is left and the reader never waits for the handler.
#include "sys/Shell.h"

#include <cerrno>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sys {

void OpenWithShell(const std::string& path, void* /*ownerWindow*/) {
    if (path.empty())
        return;
    const pid_t child = fork();
    if (child < 0)
        return;
    if (child == 0) {
        if (fork() == 0) {
            char program[] = "xdg-open";
            char* const arguments[] = {program, const_cast<char*>(path.c_str()), nullptr};
            execvp(program, arguments);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace sys
