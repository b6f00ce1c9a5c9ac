/*
 * Decides whether a book may be written to a path, and opens the temporary file it can be written
 * to first. The check works from the path outwards: what kind of thing is there, whether its
 * folder exists, whether it is one of the inputs, and last whether an existing file already holds
 * entries. File creation is separate and relies on the system to refuse names that are taken.
 * Failures are thrown as PackError, with system error codes put into words.
 */
#include "tools/pack/OutputGuard.h"

#include "format/Marker.h"
#include "sys/Files.h"
#include "tools/pack/BookBuilder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The weak form also works for a file that does not exist yet: links are followed in the part of
// the path that exists. If that fails, the path is only tidied as text.
fs::path Resolved(const std::string& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::absolute(path).lexically_normal() : resolved;
}

// True when `path` is `folder` or lies below it (both resolved).
bool IsWithin(const fs::path& path, const fs::path& folder) {
    // Compares whole path levels, not characters, so "/bookshop/a" does not count as lying in
    // "/book".
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end() && path != folder;
}

const char kAdvice[] = "ebook-pack never writes over a file it did not make; give the book "
                       "another name";

} // namespace

bool HoldsEntries(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string marker = format::StartMarker();
    std::string carry;
    std::vector<char> chunk(1 << 16);
    int found = 0;
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        std::string window =
            carry + std::string(chunk.data(), static_cast<std::size_t>(in.gcount()));
        for (std::size_t at = window.find(marker); at != std::string::npos;
             at = window.find(marker, at + 1))
            if (++found == 2)
                return true;
        // Keeps the last 3 bytes, one fewer than the marker has. A marker split as "#1" and "!#"
        // between two chunks is then found in the next window, while one already counted cannot be
        // counted again.
        carry = window.substr(window.size() - std::min<std::size_t>(window.size(), 3));
    }
    return false;
}

void RefuseOutputOverInputs(const std::string& out, const std::vector<NamedInput>& inputs,
                            const std::string& pageFolder) {
    std::error_code error;
    const fs::path resolved = Resolved(out);
    const bool exists = fs::exists(out, error);
    if (fs::is_directory(out, error))
        throw PackError("the book " + out + " is a folder; name the book's file in it (e.g. " +
                        (fs::path(out) / "book.exe").generic_string() + ")");
    const fs::path folder = fs::path(out).parent_path();
    // A bare file name has no parent path and goes to the current folder, which needs no test.
    if (!folder.empty() && !fs::is_directory(folder, error))
        throw PackError("cannot write the book " + out + ": the folder " + folder.string() +
                        (fs::exists(folder, error) ? " is not a folder" : " does not exist") +
                        " (make it first, or give --out a path in a folder that exists)");
    // Runs before the older-book exception below; otherwise an input that is itself a book would
    // pass as replaceable.
    for (const NamedInput& input : inputs) {
        if (input.path.empty())
            continue;
        // An existing file is compared by identity, which also catches another spelling or a hard
        // link. Before it exists, only the resolved paths can be compared.
        const bool same =
            exists ? sys::SameFile(out, input.path) : Resolved(input.path) == resolved;
        if (same)
            throw PackError("the book " + out + " would be written over " + input.what + " " +
                            input.path + ", which it is made from; " + kAdvice);
    }
    // An empty file (mktemp's) holds nothing to lose.
    if (!exists || fs::file_size(out, error) == 0 || HoldsEntries(out))
        return;
    if (!pageFolder.empty() && IsWithin(resolved, Resolved(pageFolder)))
        throw PackError("the book " + out + " would be written over the page " +
                        resolved.lexically_relative(Resolved(pageFolder)).generic_string() +
                        " of the book's folder " + pageFolder + "; " + kAdvice);
    throw PackError("the book " + out + " would be written over a file that is not an eBook; " +
                    kAdvice + " (or remove the file)");
}

FreshFile CreateFileBeside(const std::string& path, const std::string& what) {
    for (int number = 1; number < 1000; ++number) {
        // For book.exe the names tried are book.exe.partial, book.exe.2.partial and so on up to
        // 999.
        const std::string fresh =
            path + (number == 1 ? std::string() : "." + std::to_string(number)) + ".partial";
#ifdef _WIN32
        const int fd = ::_open(fresh.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                               _S_IREAD | _S_IWRITE);
#else
        // O_EXCL makes the test for an existing file and the creation one step, so a file that
        // appears in between is not opened.
        const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
        if (fd < 0 && errno == EEXIST)
            continue;
        // Only a taken name is worth another try; other errors end the search at once.
        if (fd < 0)
            throw PackError("cannot create " + what + " " + path + ": " + WriteFailureCause(errno));
#ifdef _WIN32
        std::FILE* file = ::_fdopen(fd, "wb");
#else
        std::FILE* file = ::fdopen(fd, "wb");
#endif
        if (!file) {
            // Saved first because closing and removing may change errno.
            const int cause = errno;
#ifdef _WIN32
            ::_close(fd);
#else
            ::close(fd);
#endif
            std::remove(fresh.c_str());
            throw PackError("cannot create " + what + " " + path + ": " + WriteFailureCause(cause));
        }
        // The caller now owns the open stream and the file on disk; nothing here closes or removes
        // them.
        return {file, fresh};
    }
    throw PackError("cannot create " + what + " " + path + ": " + path +
                    ".partial and 998 numbered names beside it are taken");
}

std::string WriteFailureCause(int error) {
    switch (error) {
    case ENOSPC:
        return "the disk is full";
#ifdef EDQUOT
    case EDQUOT:
        return "the disk quota is used up";
#endif
    case EROFS:
        return "the disk is read-only";
    case EACCES:
    case EPERM:
        return "access is denied";
    default:
        return std::strerror(error);
    }
}
