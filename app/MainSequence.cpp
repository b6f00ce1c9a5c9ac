/*
 * Takes the program from its start-up steps to the message loop and turns an escaping
 * std::exception into exit code 1. RunProgram calls the steps, then RunMainSequence, which has
 * StartSplash load the archive before it creates the other windows. The global SplashScreen
 * carries the splash between them.
 */
#include "app/MainSequence.h"

#include "archive/BookImage.h"
#include "format/BookFormat.h"
#include "sys/Exception.h"
#include "ui/Application.h"
#include "window/AboutBox.h"
#include "window/MainWindow.h"

#include <exception>

namespace {
// The main sequence's own copy of the duration text: it decides whether the
// splash window exists.
std::string DurationText;
} // namespace

TSplashScreen* StartSplash() {
    LoadArchiveImage();
    DurationText = ReadEntry(format::kSplashSecondsEntry);
    // A missing entry reads as empty text too, so either means no splash; "0" still makes one,
    // with a 1 ms timer.
    if (DurationText.empty())
        return nullptr;
    SplashScreen = ui::NewForm<TSplashScreen>(ui::Application);
    // Without a border the window's size is its client size.
    SplashScreen->SetWidth(SplashScreen->image->Picture().Width());
    SplashScreen->SetHeight(SplashScreen->image->Picture().Height());
    SplashScreen->CenterOnScreen();
    SplashScreen->Show();
    SplashScreen->BringToFront();
    return SplashScreen;
}

void RunMainSequence() {
    ui::TApplication& application = *ui::Application;
    const bool splashWanted = StartSplash() != nullptr;
    application.Initialize();
    if (splashWanted)
        SplashScreen->Repaint();
    application.SetTitle("");
    application.CreateForm(MainWindow);
    application.CreateForm(AboutBox);
    application.Run();
}

int RunProgram(const std::function<void()>& startupSteps) {
    try {
        // Calling an empty std::function would throw, and the default argument gives one.
        if (startupSteps)
            startupSteps();
        RunMainSequence();
    } catch (const std::exception& error) {
        ui::CurrentBackend().ShowMessageBox(error.what(), "Error", ui::MessageKind::Error);
        return 1;
    }
    return 0;
}
