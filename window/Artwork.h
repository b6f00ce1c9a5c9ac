#pragma once
// The built-in toolbar pictures and logo of the main window.

// The picture names the main window's form definition uses.
inline constexpr const char* kButtonPictures[9] = {"Unit1.back",  "Unit1.next",  "Unit1.reload",
                                                   "Unit1.home",  "Unit1.stop",  "Unit1.search",
                                                   "Unit1.print", "Unit1.about", "Unit1.exit"};
inline constexpr const char* kLogoPicture = "Unit1.logo";

// Registers the built-in pictures with the class library (ui::RegisterPicture)
// under the names above. Safe to call more than once.
void RegisterArtwork();

// The toolbar buttons' names, in button order.
inline constexpr const char* kSpeedButtonNames[9] = {
    "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5",
    "SpeedButton6", "SpeedButton7", "SpeedButton8", "SpeedButton9"};
