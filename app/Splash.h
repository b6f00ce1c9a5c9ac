#pragma once
// The splash window: the eBook's splash picture, borderless and on top, for
// the eBook's splash duration while the main window is being set up.
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Timer.h"

#include <cstdint>
#include <string>

class TSplashScreen : public ui::TForm {
  public:
    explicit TSplashScreen(ui::TComponent* owner);

    ui::TImage* image = Find<ui::TImage>("Image1");
    ui::TTimer* Timer1 = Find<ui::TTimer>("Timer1");

    // Reads the picture and the duration from the archive and starts the timer.
    void FormCreate(ui::TObject* sender);
    // The duration has passed: hides and destroys the window.
    void Timer1Timer(ui::TObject* sender);

  private:
    bool shown_ = false; // the construction has ended and shown the window
};

// The one splash window, set by the main sequence. Nothing clears it when the
// window is destroyed.
extern TSplashScreen* SplashScreen;

// This module's copy of the duration text (format::kSplashSecondsEntry), read by FormCreate.
extern std::string SplashDurationText;

// The timer interval for a duration of `seconds`: seconds x 1000 ms, and 1 ms
// for 0 so that the window closes at the first chance. The eBook builder
// writes only small non-negative numbers; for other values:
//  - a negative duration counts as 0 (1 ms): the splash closes at once;
//  - a duration whose milliseconds do not fit in 32 bits gets the longest
//    interval, 4294967295 ms, instead of a wrapped-around product that could
//    be any length.
std::uint32_t SplashInterval(std::int32_t seconds);
