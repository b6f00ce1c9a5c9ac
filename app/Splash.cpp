#include "app/Splash.h"
#include "format/BookFormat.h"

#include "archive/BookImage.h"
#include "format/Convert.h"
#include "ui/Bitmap.h"
#include "ui/FormDefinition.h"
#include "ui/Streams.h"

#include <limits>

TSplashScreen* SplashScreen = nullptr;
std::string SplashDurationText;

namespace {

const ui::FormDefinition kSplashScreen = {
    "SplashScreen",
    {{"Caption", "SplashScreen"},
     {"BorderStyle", "bsNone"},
     {"BorderIcons", "[]"},
     {"FormStyle", "fsStayOnTop"},
     {"Position", "poScreenCenter"},
     {"Color", "clBtnFace"},
     {"ClientWidth", "105"},
     {"ClientHeight", "35"},
     {"Visible", "True"}},
    {
        {"Image1", "TImage", "", ui::TAlign::alClient, {0, 0, 105, 35}, {}},
        {"Timer1", "TTimer", "", ui::TAlign::alNone, {}, {{"Enabled", "False"}}},
    }};

} // namespace

TSplashScreen::TSplashScreen(ui::TComponent* owner) : TForm(owner, kSplashScreen) {
    OnCreate = [this](ui::TObject* sender) { FormCreate(sender); };
    OnShow = [this](ui::TObject*) { shown_ = true; };
    Timer1->OnTimer = [this](ui::TObject* sender) { Timer1Timer(sender); };
}

std::uint32_t SplashInterval(std::int32_t seconds) {
    if (seconds <= 0)
        return 1;
    const std::uint64_t ms = static_cast<std::uint64_t>(seconds) * 1000u;
    if (ms > std::numeric_limits<std::uint32_t>::max())
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(ms);
}

void TSplashScreen::FormCreate(ui::TObject*) {
    LoadArchiveImage();
    const std::string picture = ReadEntry(format::kSplashEntry);
    SplashDurationText = ReadEntry(format::kSplashSecondsEntry);
    const int seconds = format::StrToInt(SplashDurationText);
    Timer1->SetInterval(SplashInterval(seconds));
    Timer1->SetEnabled(true);
    if (!picture.empty()) {
        ui::TMemoryStream stream;
        ui::StringToStream(picture, stream);
        ui::TBitmap bitmap;
        ui::LoadFromStream(bitmap, stream);
        image->SetPicture(std::move(bitmap));
    }
}

void TSplashScreen::Timer1Timer(ui::TObject*) {
    if (!shown_) {
        // The creation step is still running: its error report (a bad
        // picture) is on screen and the construction goes on after it, so
        // the window must live. It closes at the first tick after it shows.
        Timer1->SetInterval(1);
        return;
    }
    Hide();
    // The library allows a form to be destroyed from its own timer's tick.
    delete this;
}
