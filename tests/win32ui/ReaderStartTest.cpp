// The win64 reader started as an eBook in real windows: the splash window,
// the main window, the end through the close box, and the error report.
#include "archive/Marker.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tests/ui/BmpBuilder.h"
#include "tests/win32ui/ReaderProcess.h"
#include "tools/pack/BookBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr DWORD kStartTimeoutMs = 15000;

std::string Picture(int width, int height) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.pixels.assign(static_cast<std::size_t>(width * height), 0x2050A0);
    return MakeBmp(spec);
}

std::string DamagedEntry(const std::string& name) {
    return StartMarker() + name + kNameTerminator + "not zlib at all" + kEndMarker + name;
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
std::string MakeBook(const TempDir& dir, const std::vector<BookEntry>& splash,
                     const std::string& raw = "") {
    const std::string reader = ReadFileBytes(KELVRA_BINARY_DIR "/app/kelvra-reader.exe");
    EXPECT_FALSE(reader.empty());
    std::vector<BookEntry> entries = SampleEntries();
    entries.insert(entries.end(), splash.begin(), splash.end());
    const std::string path = dir.File("book.exe");
    WriteFileBytes(path, AssembleBook(reader, entries, false) + raw);
    return path;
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

} // namespace
