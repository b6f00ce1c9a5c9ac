#pragma once
// Files, folders and process facts, one implementation per operating system
// (platform/win32, platform/posix).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sys {

// The separator between folder levels of this system's paths.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Reads a whole file in one read while letting other processes read and write
// it. Throws EStreamError "Cannot open file <path>" or "Stream read error".
std::string ReadWholeFile(const std::string& path);

// A file's bytes in memory, read-only: read into a buffer of their own, or
// mapped. Copies share the bytes, which go when the last copy goes.
class FileImage {
  public:
    FileImage() = default;
    // Holds `bytes` as they are (tests, and images made in memory).
    explicit FileImage(std::string bytes) {
        auto held = std::make_shared<const std::string>(std::move(bytes));
        data_ = held->data();
        size_ = held->size();
        owner_ = std::move(held);
    }
    // Holds `size` bytes at `data`; `owner` keeps them alive.
    FileImage(std::shared_ptr<const void> owner, const char* data, std::size_t size)
        : owner_(std::move(owner)), data_(data), size_(size) {}

    std::string_view View() const { return std::string_view(data_, size_); }

  private:
    std::shared_ptr<const void> owner_;
    const char* data_ = "";
    std::size_t size_ = 0;
};

// ReadWholeFile into a buffer that is not filled before the read: one pass
// over the memory instead of two.
FileImage ReadFileImage(const std::string& path);

#ifndef _WIN32
// The whole file mapped read-only: nothing is read until used, and the pages
// stay the file system's, so a tool can look through a large book without
// holding it. Changes to the file meanwhile may show. Throws "Cannot open
// file <path>".
FileImage MapFileImage(const std::string& path);

// MapFileImage for a reader, while other processes may truncate, extend or
// write the file: a read of a page the file has lost gets zeros instead of
// the signal that would end the program, and CheckFileImage then tells of the
// change. Nothing is held but the file system's pages. Throws "Cannot open
// file <path>".
FileImage MapWatchedFileImage(const std::string& path);
// The running executable mapped as MapWatchedFileImage maps, from the file
// ReadOwnExecutable reads; errors name ExecutablePath().
FileImage MapOwnExecutable();
// Throws EStreamError "Stream read error" naming the file when the file of an
// image from MapWatchedFileImage has lost pages under a read or changed its
// size or modification time since it was mapped; nothing for other images.
void CheckFileImage(const FileImage& image);
#else
// Windows images are copies of their own: nothing can change them.
inline void CheckFileImage(const FileImage&) {}
#endif

// Creates (or replaces) a file holding all bytes. Windows shares it with no
// one while it is written; Linux has no such open, and an advisory lock held
// only during the write would guard nothing, so none is taken.
// Throws EStreamError "Cannot create file <path>" or "Stream write error".
void WriteWholeFile(const std::string& path, std::string_view bytes);

// Writes the bytes to a new file of its own beside `path` (same folder, a
// name derived from it) and returns that file's path. Nothing is left behind
// when the write fails, and the error (as WriteWholeFile's) names `path`.
// `executable` lets the file be started as a program.
std::string WriteFileBeside(const std::string& path, std::string_view bytes,
                            bool executable = false);

// Puts the file `from` in place of `to` in one step, replacing what is there.
// False, with nothing changed, while `to` is in use by a running program (on
// Linux: a program that holds its own file, see HoldOwnExecutable) or cannot
// be replaced (read-only on Windows).
bool MoveFileOver(const std::string& from, const std::string& to);

// WriteFileBeside, then MoveFileOver: `path` holds either its old content or
// all of the new bytes, never a part. Throws as WriteWholeFile, and
// EStreamError "Cannot create file <path>" when the replacement fails.
void WriteFileReplacing(const std::string& path, std::string_view bytes, bool executable = false);

// Full path of the running executable, and its folder (without a trailing separator).
std::string ExecutablePath();
// The running executable's bytes, even when its file has meanwhile been
// deleted or replaced (Linux allows both), read as ReadFileImage reads. Errors
// as ReadWholeFile's, naming ExecutablePath().
FileImage ReadOwnExecutable();
std::string ExecutableFolder();

// The process's current directory.
bool SetCurrentFolder(const std::string& path);
std::string CurrentFolder();

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// Creates one folder level; false when it could not be created.
bool CreateFolder(const std::string& path);
// False when the file cannot be deleted, also while a running program holds
// it (Windows refuses to delete a running program's file; on Linux the program
// holds a lock on it, see HoldOwnExecutable).
bool RemoveFile(const std::string& path);

// The name of the regular file in `folder` whose name equals `name` ignoring
// ASCII letter case, the exact name preferred, else the first in byte order;
// `name` itself when there is none.
// Windows names ignore letter case already, so there it is always `name`.
std::string FileNamedIgnoringCase(const std::string& folder, const std::string& name);

// File attributes, numbered as Windows does. On Linux the read-only bit stands
// for a file that cannot be written: no write permission of the owner, or a
// file system that refuses writing (a read-only mount); only the owner's
// permission can be changed.
inline constexpr std::uint32_t kReadOnlyAttribute = 0x01;
inline constexpr std::uint32_t kFolderAttribute = 0x10;
inline constexpr std::uint32_t kInvalidFileAttributes = 0xFFFFFFFF;
// kInvalidFileAttributes when the path names nothing.
std::uint32_t ReadFileAttributes(const std::string& path);
// False when the system refuses the change (a read-only medium, no right).
bool ChangeFileAttributes(const std::string& path, std::uint32_t attributes);

// True when both paths name the same existing file.
bool SameFile(const std::string& first, const std::string& second);

// The folder for temporary files, ending with a separator.
std::string TempFolder();

// The shell's file operations and their flags, numbered as Windows does.
inline constexpr unsigned kFileOpMove = 1;
inline constexpr unsigned kFileOpCopy = 2;
inline constexpr unsigned kFileOpDelete = 3;
inline constexpr unsigned kFileOpRename = 4;
inline constexpr unsigned kFileOpSilent = 0x0004;
inline constexpr unsigned kFileOpRenameOnCollision = 0x0008;
inline constexpr unsigned kFileOpNoConfirmation = 0x0010;
inline constexpr unsigned kFileOpSimpleProgress = 0x0100;

// Runs one file operation of the shell. `from` and `to` are lists of paths,
// each path ending with a zero byte and the list with one more. True when the
// operation reports success. On Windows this is SHFileOperationW; elsewhere the
// same results for one source path: a recursive delete, a rename or a copy.
bool ShellFileOperation(unsigned operation, const char* from, const char* to, unsigned flags);

// Milliseconds since some fixed moment, wrapping at 32 bits.
std::uint32_t TickCount();

} // namespace sys
