// The shell's file operations on Linux, for one source path: what Windows'
// shell does for a folder, without dialogs (there are none to suppress).
#include "sys/Files.h"

#include <filesystem>

namespace sys {

bool ShellFileOperation(unsigned operation, const char* from, const char* to, unsigned flags) {
    namespace fs = std::filesystem;
    const fs::path source(from);
    const fs::path target(to);
    std::error_code error;
    if (source.empty())
        return false;
    switch (operation) {
    case kFileOpDelete:
        fs::remove_all(source, error);
        return !error;
    case kFileOpMove:
    case kFileOpRename:
        fs::rename(source, target, error);
        return !error;
    case kFileOpCopy:
        fs::copy(source, target, fs::copy_options::recursive, error);
        return !error;
    default:
        return false;
    }
}

} // namespace sys
