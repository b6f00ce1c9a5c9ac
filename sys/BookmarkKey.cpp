// The bookmark key's path, the same on every system.
#include "sys/Bookmark.h"

namespace sys {

std::string BookmarkKeyPath(const std::string& ebookKey) {
    std::string path;
    std::size_t begin = 0;
    while (begin <= ebookKey.size()) {
        std::size_t end = ebookKey.find('\\', begin);
        if (end == std::string::npos)
            end = ebookKey.size();
        const std::string part = ebookKey.substr(begin, end - begin);
        // "", ".", ".." and the like would name no key of its own, or a parent.
        if (part.find_first_not_of('.') != std::string::npos) {
            if (!path.empty())
                path += '\\';
            path += part;
        }
        begin = end + 1;
    }
    return path;
}

} // namespace sys
