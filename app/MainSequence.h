#pragma once
// The program's start once the application object exists.
#include "app/Splash.h"

#include <functional>

// Loads the archive image and, when the eBook has a splash duration, makes
// the splash window the size of its picture, centred and in front. Returns
// the splash window, or nullptr when none is wanted.
TSplashScreen* StartSplash();

// The main sequence: archive, splash, application initialisation, the main
// window and the About box, then the message loop until the program ends.
void RunMainSequence();

// Runs the start-up steps of the program's modules, then the main sequence.
// An exception that escapes them (before any window can report it) gets the
// standard report of an unhandled exception, a message box with its text, and
// the program's exit code becomes 1.
int RunProgram(const std::function<void()>& startupSteps = nullptr);
