// The extraction folder's claim on Windows: the marker held open without
// sharing, which the system closes with the process however it ends.
#include "sys/FolderClaim.h"

#include "sys/WideText.h"

#include <windows.h>

#include <string_view>

namespace sys {

namespace {

// What the marker holds, so that a marker being created never counts as left
// behind.
constexpr std::string_view kClaimText = "Kelvra eBook reader extraction folder\n";

HANDLE gClaim = INVALID_HANDLE_VALUE;

} // namespace

bool ClaimFolder(const std::string& folder) {
    ReleaseFolderClaim();
    const HANDLE file = CreateFileW(PathToWide(folder + kClaimFileName).c_str(), GENERIC_WRITE, 0,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    if (!WriteFile(file, kClaimText.data(), static_cast<DWORD>(kClaimText.size()), &written,
                   nullptr) ||
        written != kClaimText.size()) {
        CloseHandle(file);
        return false;
    }
    gClaim = file;
    return true;
}

void ReleaseFolderClaim() {
    if (gClaim != INVALID_HANDLE_VALUE)
        CloseHandle(gClaim);
    gClaim = INVALID_HANDLE_VALUE;
}

bool FolderIsAbandoned(const std::string& folder) {
    if (folder.empty())
        return false;
    const DWORD attributes =
        GetFileAttributesW(PathToWide(folder.substr(0, folder.size() - 1)).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    // Opened without sharing: this fails while the reader that claimed the
    // folder runs and holds its marker.
    const HANDLE file = CreateFileW(PathToWide(folder + kClaimFileName).c_str(), GENERIC_READ, 0,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char text[64] = {};
    DWORD read = 0;
    const bool abandoned = ReadFile(file, text, sizeof text, &read, nullptr) &&
                           std::string_view(text, read) == kClaimText;
    CloseHandle(file);
    return abandoned;
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(PathToWide(folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(WideToPath(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

} // namespace sys
