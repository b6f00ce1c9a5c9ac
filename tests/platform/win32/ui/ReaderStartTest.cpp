// The win64 reader started as an eBook in real windows: the splash window,
// the main window, the end through the close box, and the error report.
#include "format/Marker.h"
#include "tests/platform/win32/ui/ReaderProcess.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/BookCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Generous: the 32-bit reader starts through an emulator on a busy machine.
constexpr DWORD kStartTimeoutMs = 60000;

std::string Picture(int width, int height) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.pixels.assign(static_cast<std::size_t>(width * height), 0x2050A0);
    return MakeBmp(spec);
}

std::string DamagedEntry(const std::string& name) {
    return format::StartMarker() + name + format::kNameTerminator + "not zlib at all" +
           format::kEndMarker + name;
}

// The sample eBook's settings, page list, toolbar pictures and pages.
std::vector<BookEntry> SampleEntries() {
    const std::string sample = KELVRA_SOURCE_DIR "/examples/sample-book";
    BookResources resources;
    resources.settings = sample + "/settings.ini";
    resources.pageList = sample + "/pages.txt";
    resources.logo = sample + "/pictures/logo.bmp";
    for (int i = 0; i < 9; ++i)
        resources.buttons[i] = sample + "/pictures/button" + std::to_string(i + 1) + ".bmp";
    std::vector<BookEntry> entries = ResourceEntries(resources);
    for (const PageFile& page : CollectPages(sample + "/pages"))
        entries.push_back({page.name, ReadFileBytes(page.path.string())});
    return entries;
}

// An eBook file put together by ebook-pack's book builder from the win64
// reader: the sample eBook with the given splash entries, and any raw bytes
// after them.
std::string BookBytes(std::vector<BookEntry> entries, const std::vector<BookEntry>& splash,
                      const std::string& raw = "") {
    const std::string reader = ReadFileBytes(KELVRA_BINARY_DIR "/app/kelvra-reader.exe");
    EXPECT_FALSE(reader.empty());
    entries.insert(entries.end(), splash.begin(), splash.end());
    return AssembleBook(reader, entries, false) + raw;
}

std::string MakeBook(const TempDir& dir, const std::vector<BookEntry>& splash,
                     const std::string& raw = "") {
    const std::string path = dir.File("book.exe");
    WriteFileBytes(path, BookBytes(SampleEntries(), splash, raw));
    return path;
}

// The sample eBook in folder mode (switch 17 of its DATA setting).
std::vector<BookEntry> FolderModeEntries() {
    std::vector<BookEntry> entries = SampleEntries();
    for (BookEntry& entry : entries) {
        if (entry.name != "XSE1.KELC")
            continue;
        const std::string protocolMode = "DATA=11111111100000010001";
        const std::size_t at = entry.content.find(protocolMode);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            entry.content.replace(at, protocolMode.size(), "DATA=11111111100000010101");
    }
    return entries;
}

void WriteWide(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// The extraction folders ("TMP...") below a folder.
std::vector<std::wstring> ExtractionFolders(const std::wstring& parent) {
    std::vector<std::wstring> found;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((parent + L"\\TMP*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do
        found.push_back(parent + L"\\" + data.cFileName);
    while (FindNextFileW(search, &data));
    FindClose(search);
    return found;
}

// The reader's windows: the borderless splash and the main window with its
// caption bar, both of the class library's form class.
HWND SplashOf(const ReaderProcess& process) {
    for (HWND hwnd : process.Windows("KelvraForm"))
        if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION))
            return hwnd;
    return nullptr;
}

HWND MainWindowOf(const ReaderProcess& process) {
    for (HWND hwnd : process.Windows("KelvraForm"))
        if (GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION)
            return hwnd;
    return nullptr;
}

HWND MessageBoxOf(const ReaderProcess& process) {
    auto boxes = process.Windows("#32770");
    return boxes.empty() ? nullptr : boxes.front();
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Closes the main window as the close box would, answers the closing message
// the eBook may show, and returns the exit code (-1 when still running).
long CloseAndWait(ReaderProcess& reader, HWND main) {
    PostMessageA(main, WM_CLOSE, 0, 0);
    WaitUntil(
        [&] {
            if (HWND box = MessageBoxOf(reader))
                PostMessageA(box, WM_COMMAND, IDOK, 0);
            return !reader.Running();
        },
        15000);
    return reader.WaitForExit(0);
}

TEST(ReaderStartTest, SplashCentredWithPictureSizeThenMainWindowThenCleanExit) {
    TempDir dir;
    ReaderProcess reader(MakeBook(dir, {{"XSEI.KELC", "3"}, {"XSE0.KELC", Picture(400, 300)}}));
    ASSERT_TRUE(reader.Started());

    // The window shows at its design size first, then takes the picture's
    // size and is centred again: wait for where it ends up.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - 400) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - 300) / 2;
    HWND splash = nullptr;
    RECT rect{};
    auto splashInPlace = [&] {
        splash = SplashOf(reader);
        return splash && GetWindowRect(splash, &rect) && rect.left == left && rect.top == top &&
               rect.right == left + 400 && rect.bottom == top + 300;
    };
    ASSERT_TRUE(WaitUntil(splashInPlace, kStartTimeoutMs))
        << "splash at " << rect.left << "," << rect.top << " size " << rect.right - rect.left
        << " x " << rect.bottom - rect.top;
    EXPECT_TRUE(GetWindowLongA(splash, GWL_EXSTYLE) & WS_EX_TOPMOST);

    HWND main = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (main = MainWindowOf(reader)) != nullptr; }, kStartTimeoutMs));
    TakeScreenshot("reader-splash-and-main-window");
    // The splash window goes after its three seconds; the main window stays.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(splash); }, 10000));
    EXPECT_TRUE(IsWindowVisible(main));

    EXPECT_EQ(CloseAndWait(reader, main), 0);
}

TEST(ReaderStartTest, ErrorInCreationHandlerIsReportedAndTheProgramGoesOn) {
    TempDir dir;
    ReaderProcess reader(MakeBook(dir, {{"XSEI.KELC", "2 s"}, {"XSE0.KELC", Picture(400, 300)}}));
    ASSERT_TRUE(reader.Started());

    HWND box = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (box = MessageBoxOf(reader)) != nullptr; }, kStartTimeoutMs));
    EXPECT_TRUE(Contains(ChildTexts(box), "'2 s' is not a valid integer value"));
    TakeScreenshot("reader-error-report");
    PostMessageA(box, WM_COMMAND, IDOK, 0);

    HWND main = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (main = MainWindowOf(reader)) != nullptr; }, kStartTimeoutMs));
    EXPECT_TRUE(reader.Running());
    EXPECT_EQ(CloseAndWait(reader, main), 0);
}

TEST(ReaderStartTest, DamagedDurationEndsTheProgramWithAReportBeforeAnyWindow) {
    TempDir dir;
    ReaderProcess reader(MakeBook(dir, {}, DamagedEntry("XSEI.KELC")));
    ASSERT_TRUE(reader.Started());

    HWND box = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (box = MessageBoxOf(reader)) != nullptr; }, kStartTimeoutMs));
    EXPECT_EQ(reader.Windows("KelvraForm").size(), 0u);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(reader.WaitForExit(10000), 1);
}

// A book named "книга.exe" in a folder "Книги" (outside the ANSI code page),
// in folder mode, with the temporary folder below "Книги" too: it starts,
// extracts its pages there and removes them at its end.
TEST(ReaderStartTest, BookAndTemporaryFolderOutsideTheAnsiCodePage) {
    TempDir dir;
    const std::wstring folder = dir.Path().wstring() + L"\\\x041A\x043D\x0438\x0433\x0438";
    const std::wstring temp = folder + L"\\\x0412\x0440\x0435\x043C\x044F";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(temp.c_str(), nullptr));
    const std::wstring book = folder + L"\\\x043A\x043D\x0438\x0433\x0430.exe";
    WriteWide(book, BookBytes(FolderModeEntries(), {}));

    // The reader inherits the temporary folder from this process.
    wchar_t oldTemp[MAX_PATH + 1] = {};
    wchar_t oldTmp[MAX_PATH + 1] = {};
    GetEnvironmentVariableW(L"TEMP", oldTemp, MAX_PATH + 1);
    GetEnvironmentVariableW(L"TMP", oldTmp, MAX_PATH + 1);
    SetEnvironmentVariableW(L"TEMP", temp.c_str());
    SetEnvironmentVariableW(L"TMP", temp.c_str());
    ReaderProcess reader(book);
    SetEnvironmentVariableW(L"TEMP", oldTemp);
    SetEnvironmentVariableW(L"TMP", oldTmp);
    ASSERT_TRUE(reader.Started());

    HWND main = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (main = MainWindowOf(reader)) != nullptr || MessageBoxOf(reader); },
                  kStartTimeoutMs));
    if (HWND box = MessageBoxOf(reader)) {
        std::string texts;
        for (const std::string& text : ChildTexts(box))
            texts += text + " | ";
        FAIL() << "message at start: " << texts;
    }
    std::vector<std::wstring> extracted;
    EXPECT_TRUE(WaitUntil(
        [&] {
            extracted = ExtractionFolders(temp);
            return extracted.size() == 1 &&
                   GetFileAttributesW((extracted[0] + L"\\INDEX.HTM").c_str()) !=
                       INVALID_FILE_ATTRIBUTES;
        },
        kStartTimeoutMs));
    EXPECT_EQ(CloseAndWait(reader, main), 0);
    EXPECT_TRUE(ExtractionFolders(temp).empty());
}

} // namespace

namespace {

// The sample eBook under a title of this run, so that no earlier run and no
// other test shares its kept values.
std::vector<BookEntry> EntriesTitled(const std::string& title) {
    std::vector<BookEntry> entries = SampleEntries();
    for (BookEntry& entry : entries) {
        if (entry.name != "XSE1.KELC")
            continue;
        const std::string sample = "title=Reading and making eBooks";
        const std::size_t at = entry.content.find(sample);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            entry.content.replace(at, sample.size(), "title=" + title);
    }
    return entries;
}

bool HasBounds(HWND hwnd, const RECT& wanted) {
    RECT rect{};
    return GetWindowRect(hwnd, &rect) && EqualRect(&rect, &wanted);
}

} // namespace

// A resizable book's window opens again where the reader left it, at the
// size it had, and maximised when it was.
TEST(ReaderStartTest, TheWindowOpensAgainAsItWasLeft) {
    TempDir dir;
    const std::string path = dir.File("book.exe");
    WriteFileBytes(path,
                   BookBytes(EntriesTitled("Window test " + std::to_string(GetTickCount())), {}));
    const RECT left{40, 50, 740, 570};
    {
        ReaderProcess reader(path);
        ASSERT_TRUE(reader.Started());
        HWND main = nullptr;
        ASSERT_TRUE(
            WaitUntil([&] { return (main = MainWindowOf(reader)) != nullptr; }, kStartTimeoutMs));
        RECT first{};
        GetWindowRect(main, &first);
        EXPECT_EQ(first.right - first.left, 800); // the book's own size at the first start
        SetWindowPos(main, nullptr, left.left, left.top, left.right - left.left,
                     left.bottom - left.top, SWP_NOZORDER);
        ASSERT_TRUE(WaitUntil([&] { return HasBounds(main, left); }, 5000));
        EXPECT_EQ(CloseAndWait(reader, main), 0);
    }
    {
        ReaderProcess reader(path);
        ASSERT_TRUE(reader.Started());
        HWND main = nullptr;
        ASSERT_TRUE(
            WaitUntil([&] { return (main = MainWindowOf(reader)) != nullptr; }, kStartTimeoutMs));
        RECT rect{};
        EXPECT_TRUE(WaitUntil([&] { return HasBounds(main, left); }, 5000))
            << (GetWindowRect(main, &rect), rect.left) << "," << rect.top << " "
            << rect.right - rect.left << " x " << rect.bottom - rect.top;
        TakeScreenshot("reader-window-as-left");
        ShowWindow(main, SW_MAXIMIZE);
        ASSERT_TRUE(WaitUntil([&] { return IsZoomed(main) != FALSE; }, 5000));
        EXPECT_EQ(CloseAndWait(reader, main), 0);
    }
    ReaderProcess reader(path);
    ASSERT_TRUE(reader.Started());
    HWND main = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (main = MainWindowOf(reader)) != nullptr; }, kStartTimeoutMs));
    EXPECT_TRUE(WaitUntil([&] { return IsZoomed(main) != FALSE; }, 5000));
    ShowWindow(main, SW_RESTORE);
    EXPECT_TRUE(WaitUntil([&] { return HasBounds(main, left); }, 5000));
    EXPECT_EQ(CloseAndWait(reader, main), 0);
}

// A book that ebook-pack makes from a site shows the home page's title as its
// author wrote it, in any script, whatever the system's code page (the
// settings are UTF-8 and marked so); the caption is read back as UTF-16. Its
// request for the newest document mode is gone from the registry once the
// reader has ended.
TEST(ReaderStartTest, ABookFromASiteShowsItsTitleInAnyScript) {
    const struct {
        const char* title;
        std::wstring caption;
    } cases[] = {
        {"Django documentation \xE2\x80\x94 Django 3.2.25 documentation",
         L"Django documentation \x2014 Django 3.2.25 documentation"},
        {"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC "
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
         L"\x0395\x03BB\x03BB\x03B7\x03BD\x03B9\x03BA\x03AC \x65E5\x672C\x8A9E"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::filesystem::create_directories(dir.File("site"));
        WriteFileBytes(dir.File("site/index.html"),
                       std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") +
                           c.title + "</title></head><body><p>home</p></body></html>");
        BuildOptions options;
        options.readerStub = KELVRA_BINARY_DIR "/app/kelvra-reader.exe";
        options.folder = dir.File("site") + "/";
        const std::string path = dir.File("book.exe");
        WriteBook(options, path, [](const std::string&) {});
        ReaderProcess reader(path);
        ASSERT_TRUE(reader.Started());
        HWND main = nullptr;
        ASSERT_TRUE(
            WaitUntil([&] { return (main = MainWindowOf(reader)) != nullptr; }, kStartTimeoutMs));
        wchar_t caption[256] = {};
        GetWindowTextW(main, caption, 256);
        EXPECT_EQ(std::wstring(caption), c.caption);
        TakeScreenshot("reader-title-in-any-script");
        EXPECT_EQ(CloseAndWait(reader, main), 0);
        DWORD value = 0, size = sizeof value;
        EXPECT_NE(RegGetValueW(HKEY_CURRENT_USER,
                               L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\"
                               L"FEATURE_BROWSER_EMULATION",
                               L"book.exe", RRF_RT_REG_DWORD, nullptr, &value, &size),
                  ERROR_SUCCESS);
    }
}
