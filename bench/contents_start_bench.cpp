// Start-up of a book with 5,000 contents items against the same book without
// contents: the Linux reader started as a program until its main window is
// mapped on the display (run it on one: tests/e2e/with-display). Wall-clock
// medians of alternated runs. Goal: at most 1.10 times.
//
//   contents_start_bench READER [RUNS]
#include "bench/CpuTime.h"
#include "book/Contents.h"
#include "format/BookFormat.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tools/pack/BookBuilder.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double kGoal = 1.10;
constexpr int kPages = 500;
constexpr int kItems = 5000;

// Both books get the same settings and pages from here. The contents entry is added only when
// withContents is true, so a difference between the two start-up times comes from that entry.
std::vector<BookEntry> Entries(bool withContents) {
    std::vector<BookEntry> entries = {{format::kSettingsEntry,
                                       "[cSettings]\r\nDATA=11111111100000000000\r\nhome=P0.HTM\r\n"
                                       "[cInfo]\r\ntitle=Bench\r\n"}};
    for (int i = 0; i < kPages; ++i)
        entries.push_back({"P" + std::to_string(i) + ".HTM",
                           "<title>Page " + std::to_string(i) + "</title><p>text</p>"});
    if (withContents) {
        std::vector<book::ContentsItem> items;
        // Item 7 gets first field 1, page P7.HTM and last field "s7"; item 6 gets 0, P6.HTM and an
        // empty last field, as multiples of 3 do. Pages repeat after kPages, so item 501 points to
        // P1.HTM again. The titles hold multi-byte UTF-8 characters.
        for (int i = 0; i < kItems; ++i)
            items.push_back(
                {i % 3, "Section " + std::to_string(i) + " \xE2\x80\x94 \xC3\xA9t\xC3\xA9",
                 "P" + std::to_string(i % kPages) + ".HTM", i % 3 ? "s" + std::to_string(i) : ""});
        entries.push_back({format::kContentsEntry, book::FormatContents(items)});
    }
    return entries;
}

// Seconds from starting the book until a window of it is mapped.
double StartUp(Display* display, const std::string& book, const std::string& home) {
    // Events left over from the previous run are thrown away. A stale MapNotify would otherwise
    // end this run at once with a far too short time.
    while (XPending(display)) {
        XEvent old;
        XNextEvent(display, &old);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("TMPDIR", home.c_str(), 1);
        // _exit leaves without flushing the stdio buffers copied from the parent, which would
        // print its pending text twice.
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(127);
        // execl returns only when it fails, so the next line is reached only then.
        execl(book.c_str(), book.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    double seconds = -1;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        // Override-redirect windows, such as menus and tooltips, are passed over. The clock is
        // read before the child is stopped, so shutdown time stays out of the result.
        if (event.type == MapNotify && !event.xmap.override_redirect) {
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    kill(child, SIGTERM);
    // Waiting for the child keeps runs from overlapping and leaves no zombie behind.
    waitpid(child, nullptr, 0);
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: contents_start_bench READER [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 15;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "contents_start_bench: no display\n");
        return 2;
    }
    // StartUp depends on this: the mask on the root window is what delivers MapNotify for
    // top-level windows of other programs.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    TempDir dir;
    const std::string reader = ReadFileBytes(argv[1]);
    const std::string with = dir.File("with-contents"), without = dir.File("without-contents");
    WriteFileBytes(with, AssembleBook(reader, Entries(true), false));
    WriteFileBytes(without, AssembleBook(reader, Entries(false), false));
    // execl needs the execute permission on both files.
    chmod(with.c_str(), 0755);
    chmod(without.c_str(), 0755);
    const std::string home = dir.File("home");
    mkdir(home.c_str(), 0700);

    // The first function fills pair.measured and the second pair.bound, so swapping them would
    // invert the ratio.
    const Pair pair = Alternate(
        runs, [&] { return StartUp(display, with, home); },
        [&] { return StartUp(display, without, home); });
    const double ratio = pair.measured / pair.bound;
    std::printf("start-up until the window is shown, %d contents items: %.1f ms; without "
                "contents: %.1f ms; ratio %.3f (goal at most %.2f) %s\n",
                kItems, pair.measured * 1e3, pair.bound * 1e3, ratio, kGoal,
                ratio <= kGoal ? "ok" : "OVER");
    XCloseDisplay(display);
    // 210 ms against 200 ms gives 1.05 and status 0; 230 ms gives 1.15 and status 1. Status 2 is
    // kept for wrong usage or no display.
    return ratio <= kGoal ? 0 : 1;
}
