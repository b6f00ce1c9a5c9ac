#pragma once
// Files, folders and process facts, one implementation per operating system
// (platform/win32, platform/posix).
#include <cstdint>
#include <string>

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

// Creates (or replaces) a file, holding it exclusively while writing all bytes.
// Throws EStreamError "Cannot create file <path>" or "Stream write error".
void WriteWholeFile(const std::string& path, const std::string& bytes);

// Full path of the running executable, and its folder (without a trailing separator).
std::string ExecutablePath();
std::string ExecutableFolder();

// The process's current directory.
bool SetCurrentFolder(const std::string& path);
std::string CurrentFolder();

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// Creates one folder level; false when it could not be created.
bool CreateFolder(const std::string& path);
bool RemoveFile(const std::string& path);

// The folder for temporary files, ending with a separator.
std::string TempFolder();

// Milliseconds since some fixed moment, wrapping at 32 bits.
std::uint32_t TickCount();

} // namespace sys
