// Folders and file names outside the system's ANSI code page (Cyrillic under
// a Western code page): the program's own path, its folder, the command line,
// the temporary folder and the extraction reach them whole. The folders are
// made with the system's wide functions, as a user's would be.
#include "archive/BookImage.h"
#include "archive/Extract.h"
#include "format/Marker.h"
#include "sys/Files.h"
#include "sys/Process.h"
#include "sys/WideText.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/pack/EntryWriter.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// "Книги" and "книга.exe", "Параметр": UTF-8 as the program keeps paths, and
// UTF-16 as the system names them.
const std::string kFolder = "\xD0\x9A\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB8";
const std::wstring kWideFolder = L"\x041A\x043D\x0438\x0433\x0438";
const std::string kBook = "\xD0\xBA\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB0.exe";
const std::wstring kWideBook = L"\x043A\x043D\x0438\x0433\x0430.exe";
const std::string kParameter = "\xD0\x9F\xD0\xB0\xD1\x80\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD1\x80";
const std::wstring kWideParameter = L"\x041F\x0430\x0440\x0430\x043C\x0435\x0442\x0440";

bool WideExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string WideRead(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

bool WaitFor(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A folder "Книги" in a fresh temporary folder, made with the wide functions.
struct CyrillicFolder {
    TempDir dir;
    std::wstring wide = dir.Path().wstring() + L"\\" + kWideFolder;
    std::string path = dir.Path().string() + "\\" + kFolder;
    CyrillicFolder() { EXPECT_TRUE(CreateDirectoryW(wide.c_str(), nullptr)); }
};

TEST(WidePaths, FileServicesReachNamesOutsideTheAnsiCodePage) {
    CyrillicFolder folder;
    const std::string file = folder.path + "\\" + kBook;
    const std::wstring wideFile = folder.wide + L"\\" + kWideBook;

    EXPECT_TRUE(sys::FolderExists(folder.path));
    sys::WriteWholeFile(file, "book bytes");
    EXPECT_TRUE(WideExists(wideFile));
    EXPECT_EQ(WideRead(wideFile), "book bytes");
    EXPECT_EQ(sys::ReadWholeFile(file), "book bytes");
    EXPECT_TRUE(sys::FileExists(file));
    EXPECT_TRUE(sys::SameFile(file, file));
    EXPECT_TRUE(sys::ChangeFileAttributes(file, sys::kReadOnlyAttribute));
    EXPECT_EQ(GetFileAttributesW(wideFile.c_str()) & FILE_ATTRIBUTE_READONLY,
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(sys::ReadFileAttributes(file) & sys::kReadOnlyAttribute, sys::kReadOnlyAttribute);
    EXPECT_TRUE(sys::ChangeFileAttributes(file, 0x80));
    EXPECT_TRUE(sys::RemoveFile(file));
    EXPECT_FALSE(WideExists(wideFile));

    const std::string inner = folder.path + "\\" + kFolder;
    EXPECT_TRUE(sys::CreateFolder(inner));
    EXPECT_TRUE(WideExists(folder.wide + L"\\" + kWideFolder));

    const std::string before = sys::CurrentFolder();
    ASSERT_TRUE(sys::SetCurrentFolder(folder.path));
    EXPECT_EQ(sys::CurrentFolder(), folder.path);
    sys::SetCurrentFolder(before);

    EXPECT_TRUE(DeleteFolderTree(folder.path));
    EXPECT_FALSE(WideExists(folder.wide));
}

TEST(WidePaths, TemporaryFolderAndExtraction) {
    CyrillicFolder folder;
    wchar_t oldTemp[MAX_PATH + 1] = {};
    wchar_t oldTmp[MAX_PATH + 1] = {};
    GetEnvironmentVariableW(L"TEMP", oldTemp, MAX_PATH + 1);
    GetEnvironmentVariableW(L"TMP", oldTmp, MAX_PATH + 1);
    SetEnvironmentVariableW(L"TEMP", folder.wide.c_str());
    SetEnvironmentVariableW(L"TMP", folder.wide.c_str());

    EXPECT_EQ(sys::TempFolder(), folder.path + "\\");
    // An entry name is a text of the book, in the ANSI code page ("\xC4" is
    // one letter there): it lands under its own name below the path.
    const std::string ansiName = "\xC4RGER.HTM";
    // The program's own code holds the start marker once; the scan passes it over.
    SetArchiveImage("MZ " + format::StartMarker() + "OWN" + format::kNameTerminator + "code" +
                    EncodeEntry("PAGE.HTM", "<p>page</p>") +
                    EncodeEntry("SUB/" + ansiName, "<p>sub</p>"));
    const std::string address = ExtractToTempFolder();
    ClearArchiveImage();
    SetEnvironmentVariableW(L"TEMP", oldTemp);
    SetEnvironmentVariableW(L"TMP", oldTmp);

    std::string expectedStart = folder.path + "\\";
    for (char& c : expectedStart)
        if (c == '\\')
            c = '/';
    ASSERT_EQ(address.substr(0, expectedStart.size()), expectedStart);
    const std::wstring extracted = sys::PathToWide(address);
    EXPECT_EQ(WideRead(extracted + L"PAGE.HTM"), "<p>page</p>");
    EXPECT_EQ(WideRead(extracted + L"SUB\\" + sys::AnsiToWide(ansiName)), "<p>sub</p>");

    std::string extractionFolder = address.substr(0, address.size() - 1);
    for (char& c : extractionFolder)
        if (c == '/')
            c = '\\';
    EXPECT_TRUE(DeleteFolderTree(extractionFolder));
    EXPECT_FALSE(WideExists(sys::PathToWide(extractionFolder)));
}

// The start-up step's probe, copied as "Книги\книга.exe" and started with a
// Cyrillic parameter, says in its own folder what it was started as.
TEST(WidePaths, AProgramKnowsItsPathAndParameterOutsideTheAnsiCodePage) {
    CyrillicFolder folder;
    const std::wstring program = folder.wide + L"\\" + kWideBook;
    ASSERT_TRUE(CopyFileW(sys::PathToWide(RELOCATION_PROBE).c_str(), program.c_str(), FALSE));

    std::wstring commandLine = L"\"" + program + L"\" " + kWideParameter;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &info));
    WaitForSingleObject(info.hProcess, 60000);
    DWORD code = 99;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);

    EXPECT_EQ(code, 0u);
    const std::wstring log = folder.wide + L"\\probe.log";
    EXPECT_TRUE(WaitFor([&] { return WideExists(log); }));
    EXPECT_EQ(WideRead(log), kBook + " " + kParameter + " run\n");
}

} // namespace
