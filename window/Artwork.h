#pragma once
// The built-in toolbar pictures and logo of the main window.

// The picture names the main window's form definition uses.
inline constexpr const char* kButtonPictures[9] = {
    "MainWindow.back",  "MainWindow.next",  "MainWindow.reload",
    "MainWindow.home",  "MainWindow.stop",  "MainWindow.search",
    "MainWindow.print", "MainWindow.about", "MainWindow.exit"};
inline constexpr const char* kLogoPicture = "MainWindow.logo";

// Registers the built-in pictures with the class library (ui::RegisterPicture)
// under the names above. Safe to call more than once.
void RegisterArtwork();

// The toolbar buttons' names, in button order.
inline constexpr const char* kToolButtonNames[9] = {"SpeedButton1", "SpeedButton2", "SpeedButton3",
                                                    "SpeedButton4", "SpeedButton5", "SpeedButton6",
                                                    "SpeedButton7", "SpeedButton8", "SpeedButton9"};
