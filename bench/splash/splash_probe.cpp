// Where the splash window's time goes under Wine: the main sequence's steps
// run here one by one, with the time of each from the splash window's
// creation, for a splash of one second. Books: the sample eBook, and the
// same without a home page (no page is opened).
//
//   scripts/wine-display-run build/win64/bench/splash/splash_probe.exe
#include "app/Splash.h"
#include "archive/BookImage.h"
#include "tests/support/BmpBuilder.h"
#include "tools/pack/BookBuilder.h"
#include "ui/Application.h"
#include "ui/NativeBackend.h"
#include "window/AboutBox.h"
#include "window/MainWindow.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Zero point of the printed times. Run sets it again for each book, and Now is meaningful only
// after that.
LARGE_INTEGER start;

double Now() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // At 10,000,000 ticks a second, a difference of 2,500,000 gives 0.25 s.
    return double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

void Mark(const char* what) {
    std::printf("  %6.3f s  %s\n", Now(), what);
    std::fflush(stdout);
}

std::string Picture() {
    BmpSpec spec;
    spec.width = 200;
    spec.height = 100;
    spec.pixels.assign(200 * 100, 0x2050A0);
    return MakeBmp(spec);
}

// Binary mode keeps every byte as it is. A file that can't be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Book(bool withHome) {
    const std::string sample = KELVRA_SOURCE_DIR "/examples/sample-book";
    BookResources resources;
    resources.settings = sample + "/settings.ini";
    resources.pageList = sample + "/pages.txt";
    std::vector<BookEntry> entries = ResourceEntries(resources);
    // Without a home page the book gets none of the sample's pages, while settings, page list and
    // splash entries stay the same.
    if (withHome)
        for (const PageFile& page : CollectPages(sample + "/pages"))
            entries.push_back({page.name, ReadAll(page.path.string())});
    entries.push_back({"XSEI.KELC", "1"});
    entries.push_back({"XSE0.KELC", Picture()});
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string path =
        std::string(temp) + (withHome ? "splash-probe-book.exe" : "splash-probe-nohome.exe");
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary)
        << AssembleBook(ReadAll(KELVRA_BINARY_DIR "/app/kelvra-reader.exe"), entries, false);
    return path;
}

void Run(bool withHome) {
    std::printf("%s\n", withHome ? "sample eBook" : "no page opened");
    SetArchiveImagePath(Book(withHome));
    // Declared before the application, which refers to it, and so destroyed after it.
    std::unique_ptr<ui::Backend> backend = ui::CreateNativeBackend();
    ui::TApplication application(*backend);
    QueryPerformanceCounter(&start);
    SplashScreen = ui::NewForm<TSplashScreen>(ui::Application);
    Mark("splash created, timer started");
    // The form takes the picture's size, 200 by 100 here, before it is centred, since centring
    // depends on the size.
    SplashScreen->SetWidth(SplashScreen->image->Picture().Width());
    SplashScreen->SetHeight(SplashScreen->image->Picture().Height());
    SplashScreen->CenterOnScreen();
    SplashScreen->Show();
    SplashScreen->BringToFront();
    Mark("splash shown");
    // The handler keeps its own pointer instead of reading the global SplashScreen when the timer
    // fires. It hides the form before calling Timer1Timer, so hiding and destroying get separate
    // times, and Terminate then ends application.Run.
    TSplashScreen* splash = SplashScreen;
    splash->Timer1->OnTimer = [splash](ui::TObject* sender) {
        Mark("first tick");
        splash->Hide();
        Mark("splash hidden");
        splash->Timer1Timer(sender);
        Mark("splash destroyed");
        ui::Application->Terminate();
    };
    // Timer ticks arrive as window messages, so a step from here on that runs past the splash's
    // second without handling messages delays the "first tick" mark.
    application.Initialize();
    Mark("application initialised");
    SplashScreen->Repaint();
    Mark("splash repainted");
    application.SetTitle("");
    application.CreateForm(MainWindow);
    Mark("main window created");
    application.CreateForm(AboutBox);
    Mark("About box created");
    // Posted before Run, so its mark shows when the loop starts to handle queued work.
    backend->Post([] { Mark("message loop runs"); });
    application.Run();
    // Drops this book before the next Run sets another.
    ClearArchiveImage();
}

} // namespace

int main() {
    Run(true);
    Run(false);
    // The goal is only printed, not checked: compare it with the "splash hidden" mark, which
    // should read at most 1.3 s.
    std::printf("goal: hidden within 0.3 s after its 1 s, counted from its creation\n");
    return 0;
}
