// Files and folders on Windows, through the wide functions of kernel32: paths
// are UTF-8 byte strings (sys/WideText.h), converted here.
#include "sys/Files.h"

#include "sys/Exception.h"
#include "sys/WideText.h"

#include <windows.h>

#include <functional>
#include <new>

namespace sys {

namespace {

// Closes the file on every way out of a scope, a throw included. A failed CreateFileW gives
// INVALID_HANDLE_VALUE, not null, hence the test. It must not be copied, since each copy would
// close the same handle.
struct FileHandle {
    HANDLE handle;
    ~FileHandle() {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};

// The second line of a failure's message: the file, and why in words.
std::string FileAndCause(const std::string& path, DWORD error) {
    const char* cause = "the system reported an error";
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        cause = "the disk is full";
        break;
    case ERROR_WRITE_PROTECT:
        cause = "the disk is write-protected";
        break;
    case ERROR_ACCESS_DENIED:
        cause = "access is denied";
        break;
    case ERROR_HANDLE_EOF:
    // A read that returns fewer bytes than asked is not a failed call, so ERROR_SUCCESS counts as
    // an early end too.
    case ERROR_SUCCESS:
        cause = "the file ended early";
        break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        cause = "there is not enough memory";
        break;
    default:
        break;
    }
    return "\n" + path + ": " + cause;
}

// One decimal of the size in GB (2^30 bytes), as "2.5".
std::string Gigabytes(long long bytes) {
    // Adding 2^29, half a GB in these units, rounds to the nearest tenth. 2684354560 bytes times
    // 10, plus 2^29, shifted right by 30 gives 25, shown as "2.5".
    const long long tenths = (bytes * 10 + (1LL << 29)) >> 30;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Reads the whole file into the memory `allocate` gives for its size; `what`
// names the file in the message about its size.
void ReadWhole(const std::string& path, const char* what,
               const std::function<char*(std::size_t)>& allocate) {
    // Deny nothing: other processes may read and write the file meanwhile.
    FileHandle file{CreateFileW(PathToWide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)};
    LARGE_INTEGER size{};
    if (file.handle == INVALID_HANDLE_VALUE || !GetFileSizeEx(file.handle, &size))
        throw EStreamError("Cannot open file " + path);
    // One buffer holds the whole file; its size is an int's.
    if (size.QuadPart > 0x7FFFFFFF)
        throw EStreamError("Stream read error\n" + path + ": " + what + " is " +
                           Gigabytes(size.QuadPart) +
                           " GB; this reader can hold at most about 2 GB");
    const auto count = static_cast<std::size_t>(size.QuadPart);
    char* data = nullptr;
    try {
        // Called once for an empty file too, with a count of 0, so the caller's buffer and size
        // are set in that case as well.
        data = allocate(count);
    } catch (const std::bad_alloc&) {
        throw EStreamError("Stream read error\n" + path + ": the file is " +
                           Gigabytes(size.QuadPart) + " GB; there is not enough memory for it");
    }
    DWORD read = 0;
    // An empty file skips the read. Otherwise one call must deliver the full count; a file that
    // shrank after its size was taken ends in the exception, not in a partly filled buffer.
    if (count > 0 &&
        (!ReadFile(file.handle, data, static_cast<DWORD>(count), &read, nullptr) || read != count))
        throw EStreamError("Stream read error" + FileAndCause(path, GetLastError()));
}

FileImage ReadImage(const std::string& path, const char* what) {
    std::shared_ptr<char[]> bytes;
    std::size_t size = 0;
    // new char[] leaves the bytes as they are: the read is their first write.
    ReadWhole(path, what, [&bytes, &size](std::size_t count) {
        // An empty file gets a one-byte buffer, while the recorded size stays 0.
        bytes.reset(new char[count > 0 ? count : 1]);
        size = count;
        return bytes.get();
    });
    // Taken before the move below, which leaves `bytes` empty; the image then owns the memory that
    // `data` points into.
    const char* data = bytes.get();
    return FileImage(std::move(bytes), data, size);
}

} // namespace

// resize fills the string with zeros before the read overwrites them, a pass over the memory that
// ReadFileImage does without.
std::string ReadWholeFile(const std::string& path) {
    std::string bytes;
    ReadWhole(path, "the file", [&bytes](std::size_t count) {
        bytes.resize(count);
        return bytes.data();
    });
    return bytes;
}

FileImage ReadFileImage(const std::string& path) {
    return ReadImage(path, "the file");
}

// CREATE_ALWAYS empties an existing file before the first byte is written, so a failed write does
// not bring the old contents back. WriteFileReplacing keeps them until the new ones are complete.
// Sharing is denied while the file is open.
void WriteWholeFile(const std::string& path, std::string_view bytes) {
    FileHandle file{CreateFileW(PathToWide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE)
        throw EStreamError("Cannot create file " + path);
    DWORD written = 0;
    if (!bytes.empty() && (!WriteFile(file.handle, bytes.data(), static_cast<DWORD>(bytes.size()),
                                      &written, nullptr) ||
                           written != bytes.size()))
        throw EStreamError("Stream write error" + FileAndCause(path, GetLastError()));
}

// Writes a new file in the folder of `path` and returns its name; the caller then has to move or
// delete it. For "a.txt" in process 1234 the first name tried is "a.txt.~1234-0". A failure leaves
// no name to clean up, as the file is deleted before the throw.
std::string WriteFileBeside(const std::string& path, std::string_view bytes, bool) {
    // A name of this process's own; a number already taken is passed over.
    std::string fresh;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (unsigned n = 0; handle == INVALID_HANDLE_VALUE && n < 100; ++n) {
        fresh = path + ".~" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(n);
        handle = CreateFileW(PathToWide(fresh).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a taken name is worth another number. With any other error, such as a missing
        // folder, the next name would fare no better, so the loop stops.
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
    // The call stands left of && so that it runs even after a failed write. Flushing here puts the
    // data on the disk before a caller renames the file over the old one.
    complete = FlushFileBuffers(handle) && complete;
    // Closed on failure as well: the file was opened without sharing, so it could not be deleted
    // while this handle is open.
    complete = CloseHandle(handle) && complete;
    if (!complete) {
        // Read before DeleteFileW, which can change the thread's last error.
        const DWORD error = GetLastError();
        DeleteFileW(PathToWide(fresh).c_str());
        throw EStreamError("Stream write error" + FileAndCause(path, error));
    }
    return fresh;
}

// Without MOVEFILE_COPY_ALLOWED a move to another volume fails, so both names belong on the same
// one. Write-through makes the call return only once the move has reached the disk.
bool MoveFileOver(const std::string& from, const std::string& to) {
    return MoveFileExW(PathToWide(from).c_str(), PathToWide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Readers of `path` find the old contents until the finished file takes the name. If the move is
// refused, the new file is deleted and the old one stays as it was.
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
        // A truncated path returns the full buffer size, so only a smaller count means the whole
        // path fitted. The buffer doubles until it does: 260, 520, 1040 characters. A failed call
        // returns 0 and gives an empty path.
        if (n < buffer.size()) {
            buffer.resize(n);
            return WideToPath(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

FileImage ReadOwnExecutable() {
    // A running program's file can be neither deleted nor replaced here.
    return ReadImage(ExecutablePath(), "the eBook");
}

// The result has no closing separator: "C:\Books\a.exe" gives "C:\Books". A path without any
// separator gives ".".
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
    // On success n leaves out the terminating zero; when the buffer is too small it is the size
    // needed, above MAX_PATH. Both that and a failure's 0 become an empty string.
    return n > 0 && n <= MAX_PATH ? WideToPath(std::wstring(buffer, n)) : std::string();
}

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesW(PathToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesW(PathToWide(path).c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so without the first test a
    // missing path would count as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Creates the last folder of the path only; its parent must exist. A folder that is already there
// gives false as well.
bool CreateFolder(const std::string& path) {
    return CreateDirectoryW(PathToWide(path).c_str(), nullptr) != 0;
}

bool RemoveFile(const std::string& path) {
    return DeleteFileW(PathToWide(path).c_str()) != 0;
}

// Windows file systems normally ignore case in names themselves, so the name is returned without a
// search.
std::string FileNamedIgnoringCase(const std::string&, const std::string& name) {
    return name;
}

// A failure comes back as INVALID_FILE_ATTRIBUTES, 0xFFFFFFFF, which callers must test for before
// looking at single bits.
std::uint32_t ReadFileAttributes(const std::string& path) {
    return GetFileAttributesW(PathToWide(path).c_str());
}

bool ChangeFileAttributes(const std::string& path, std::uint32_t attributes) {
    return SetFileAttributesW(PathToWide(path).c_str(), attributes) != 0;
}

// Compares volume and file index instead of the texts, so two spellings of a path or two hard
// links to one file match. If either path cannot be opened the answer is false, even for equal
// texts.
bool SameFile(const std::string& first, const std::string& second) {
    auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
        // Access 0 asks for the file's information only, and full sharing lets the open succeed
        // beside other users of the file.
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
    // A count above 356 is the size needed, not a length, and gives an empty string like a
    // failure. Unlike ExecutableFolder's result, the path ends with a backslash.
    return n > 0 && n <= 356 ? WideToPath(std::wstring(buffer, n)) : std::string();
}

// Wraps to 0 after about 49.7 days; unsigned subtraction of two readings still gives the time
// between them.
std::uint32_t TickCount() {
    return GetTickCount();
}

} // namespace sys
