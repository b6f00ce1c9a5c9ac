// Files and folders on Windows, through the wide functions of kernel32: paths
// are UTF-8 byte strings (sys/WideText.h), converted here.
#include "sys/Files.h"

#include "sys/Exception.h"
#include "sys/WideText.h"

#include <windows.h>

namespace sys {

namespace {

struct FileHandle {
    HANDLE handle;
    ~FileHandle() {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};

} // namespace

std::string ReadWholeFile(const std::string& path) {
    // Deny nothing: other processes may read and write the file meanwhile.
    FileHandle file{CreateFileW(PathToWide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)};
    LARGE_INTEGER size{};
    if (file.handle == INVALID_HANDLE_VALUE || !GetFileSizeEx(file.handle, &size))
        throw EStreamError("Cannot open file " + path);
    if (size.QuadPart > 0x7FFFFFFF)
        throw EStreamError("Stream read error");
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() &&
        (!ReadFile(file.handle, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
         read != bytes.size()))
        throw EStreamError("Stream read error");
    return bytes;
}

FileImage ReadFileImage(const std::string& path) {
    FileHandle file{CreateFileW(PathToWide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)};
    LARGE_INTEGER size{};
    if (file.handle == INVALID_HANDLE_VALUE || !GetFileSizeEx(file.handle, &size))
        throw EStreamError("Cannot open file " + path);
    if (size.QuadPart > 0x7FFFFFFF)
        throw EStreamError("Stream read error");
    const auto count = static_cast<std::size_t>(size.QuadPart);
    // new char[] leaves the bytes as they are: the read is their first write.
    std::shared_ptr<char[]> bytes(new char[count > 0 ? count : 1]);
    DWORD read = 0;
    if (count > 0 &&
        (!ReadFile(file.handle, bytes.get(), static_cast<DWORD>(count), &read, nullptr) ||
         read != count))
        throw EStreamError("Stream read error");
    const char* data = bytes.get();
    return FileImage(std::move(bytes), data, count);
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    FileHandle file{CreateFileW(PathToWide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE)
        throw EStreamError("Cannot create file " + path);
    DWORD written = 0;
    if (!bytes.empty() && (!WriteFile(file.handle, bytes.data(), static_cast<DWORD>(bytes.size()),
                                      &written, nullptr) ||
                           written != bytes.size()))
        throw EStreamError("Stream write error");
}

std::string WriteFileBeside(const std::string& path, std::string_view bytes, bool) {
    // A name of this process's own; a number already taken is passed over.
    std::string fresh;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (unsigned n = 0; handle == INVALID_HANDLE_VALUE && n < 100; ++n) {
        fresh = path + ".~" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(n);
        handle = CreateFileW(PathToWide(fresh).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (handle == INVALID_HANDLE_VALUE)
        throw EStreamError("Cannot create file " + path);
    DWORD written = 0;
    bool complete =
        bytes.empty() ||
        (WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size());
    complete = FlushFileBuffers(handle) && complete;
    complete = CloseHandle(handle) && complete;
    if (!complete) {
        DeleteFileW(PathToWide(fresh).c_str());
        throw EStreamError("Stream write error");
    }
    return fresh;
}

bool MoveFileOver(const std::string& from, const std::string& to) {
    return MoveFileExW(PathToWide(from).c_str(), PathToWide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void WriteFileReplacing(const std::string& path, std::string_view bytes, bool executable) {
    const std::string fresh = WriteFileBeside(path, bytes, executable);
    if (!MoveFileOver(fresh, path)) {
        DeleteFileW(PathToWide(fresh).c_str());
        throw EStreamError("Cannot create file " + path);
    }
}

std::string ExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n < buffer.size()) {
            buffer.resize(n);
            return WideToPath(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

FileImage ReadOwnExecutable() {
    // A running program's file can be neither deleted nor replaced here.
    return ReadFileImage(ExecutablePath());
}

std::string ExecutableFolder() {
    std::string path = ExecutablePath();
    std::size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool SetCurrentFolder(const std::string& path) {
    return SetCurrentDirectoryW(PathToWide(path).c_str()) != 0;
}

std::string CurrentFolder() {
    wchar_t buffer[MAX_PATH + 1];
    DWORD n = GetCurrentDirectoryW(MAX_PATH + 1, buffer);
    return n > 0 && n <= MAX_PATH ? WideToPath(std::wstring(buffer, n)) : std::string();
}

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesW(PathToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesW(PathToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateFolder(const std::string& path) {
    return CreateDirectoryW(PathToWide(path).c_str(), nullptr) != 0;
}

bool RemoveFile(const std::string& path) {
    return DeleteFileW(PathToWide(path).c_str()) != 0;
}

std::string FileNamedIgnoringCase(const std::string&, const std::string& name) {
    return name;
}

std::uint32_t ReadFileAttributes(const std::string& path) {
    return GetFileAttributesW(PathToWide(path).c_str());
}

bool ChangeFileAttributes(const std::string& path, std::uint32_t attributes) {
    return SetFileAttributesW(PathToWide(path).c_str(), attributes) != 0;
}

bool SameFile(const std::string& first, const std::string& second) {
    auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
        FileHandle file{CreateFileW(PathToWide(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
        return file.handle != INVALID_HANDLE_VALUE &&
               GetFileInformationByHandle(file.handle, &info);
    };
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    return identity(first, a) && identity(second, b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

std::string TempFolder() {
    wchar_t buffer[356 + 1];
    DWORD n = GetTempPathW(356, buffer);
    return n > 0 && n <= 356 ? WideToPath(std::wstring(buffer, n)) : std::string();
}

std::uint32_t TickCount() {
    return GetTickCount();
}

} // namespace sys
