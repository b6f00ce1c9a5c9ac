// The bookmark on Linux: one file, "kelvra-ebook/bookmarks" in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config), one line per eBook
// key: the full key path, "=", the address. Other values of an eBook's key
// (Bookmark.h) take a line of their own: the key path, a tab, the value's
// name, "=", the value. Bytes that would break the line format (a tab among
// them) are written as %XX, so a raw tab only ever ends a key path. The file holds every eBook's
// bookmark, so it is never written in place: a new file replaces it whole, and a lock on
// "bookmarks.lock" beside it keeps two closing eBooks from losing an update.
#include "sys/Bookmark.h"

#include "sys/Exception.h"
#include "sys/Files.h"
#include "sys/Text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <unistd.h>

namespace sys {

namespace {

std::string StoreFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && *config) {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            throw Exception("No folder for the bookmark store");
        folder = std::string(home) + "/.config";
    }
    return folder + "/kelvra-ebook";
}

// The key's full path below the user's store, as the registry would name it.
std::string FullKey(const std::string& ebookKey) {
    const std::string product = "Software\\KELVRA eBook";
    const std::string path = BookmarkKeyPath(ebookKey);
    return path.empty() ? product : product + "\\" + path;
}

// Holds the store's lock from the reading of the file to its replacement.
class StoreLock {
  public:
    explicit StoreLock(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ < 0)
            throw Exception("Cannot create file " + path);
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock() { ::close(fd_); }

  private:
    int fd_;
};

std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '%' || c == '=') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

constexpr const char* kBookmarkName = "bookmark";

// (full key path, value name) -> value.
using Entries = std::map<std::pair<std::string, std::string>, std::string>;

Entries Load(const std::string& file) {
    Entries entries;
    if (!FileExists(file))
        return entries;
    const std::string text = ReadWholeFile(file);
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(begin, end - begin);
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            const std::string name = line.substr(0, equals);
            const std::size_t tab = name.find('\t');
            const std::string key = tab == std::string::npos ? name : name.substr(0, tab);
            const std::string valueName =
                tab == std::string::npos ? kBookmarkName : name.substr(tab + 1);
            entries[{PercentDecoded(key), PercentDecoded(valueName)}] =
                PercentDecoded(line.substr(equals + 1));
        }
        begin = end + 1;
    }
    return entries;
}

} // namespace

std::string ReadBookValue(const std::string& ebookKey, const std::string& name) {
    const auto entries = Load(StoreFolder() + "/bookmarks");
    const auto found = entries.find({FullKey(ebookKey), name});
    return found == entries.end() ? std::string() : found->second;
}

void WriteBookValue(const std::string& ebookKey, const std::string& name,
                    const std::string& address) {
    const std::string folder = StoreFolder();
    const std::string file = folder + "/bookmarks";
    const std::size_t parent = folder.rfind('/');
    if (parent != std::string::npos && parent > 0 && !FolderExists(folder.substr(0, parent)))
        CreateFolder(folder.substr(0, parent));
    if (!FolderExists(folder))
        CreateFolder(folder);
    const StoreLock lock(file + ".lock");
    auto entries = Load(file);
    entries[{FullKey(ebookKey), name}] = address;
    std::string text;
    for (const auto& [key, value] : entries) {
        text += Escape(key.first);
        if (key.second != kBookmarkName)
            text += "\t" + Escape(key.second);
        text += "=" + Escape(value) + "\n";
    }
    WriteFileReplacing(file, text);
}

std::string ReadBookmark(const std::string& ebookKey) {
    return ReadBookValue(ebookKey, kBookmarkName);
}

void WriteBookmark(const std::string& ebookKey, const std::string& address) {
    WriteBookValue(ebookKey, kBookmarkName, address);
}

} // namespace sys
