// Opening an address with the desktop's handler on Linux: xdg-open, started
// directly (no shell reads the path) in a detached grandchild so that no
// zombie is left and the reader never waits for the handler.
#include "sys/Shell.h"

#include "platform/posix/StartDetached.h"

namespace sys {

void OpenWithShell(const std::string& path, void* /*ownerWindow*/) {
    if (path.empty())
        return;
    char program[] = "xdg-open";
    char* const arguments[] = {program, const_cast<char*>(path.c_str()), nullptr};
    StartDetached(arguments, true);
}

} // namespace sys
