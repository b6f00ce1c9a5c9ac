#pragma once
// The About box: the eBook's own information lines above a fixed footer
// naming the compiler, with a link to its maker's page.
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

class TAboutBox : public ui::TForm {
  public:
    explicit TAboutBox(ui::TComponent* owner);

    ui::TMemo* infoMemo;
    ui::TBevel* topRule;
    ui::TBevel* footerRule;
    ui::TLabel* compilerLabel;
    ui::TLabel* makerLink;
    ui::TLabel* copyrightLabel;
    ui::TButton* closeButton;

    void OnCloseClick();
    void OnMakerLinkClick();
};

// The page makerLink opens; the label itself shows the site's address.
inline constexpr const char* kMakerPage = "https://kelvra.example.org/about-the-reader";

extern TAboutBox* AboutBox;
