#pragma once
// The About box: the eBook's own information lines above a fixed footer
// naming the compiler, with a link to its maker's page.
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

class TForm2 : public ui::TForm {
  public:
    explicit TForm2(ui::TComponent* owner);

    ui::TMemo* aboutms;
    ui::TBevel* Bevel1;
    ui::TBevel* Bevel8;
    ui::TLabel* Label3;
    ui::TLabel* Label1;
    ui::TLabel* Label6;
    ui::TButton* Button1;

    void Button1Click();
    void Label1Click();
};

// The page Label1 opens; the label itself shows the site's address.
inline constexpr const char* kMakerPage = "https://kelvra.example.org/about-the-reader";

extern TForm2* Form2;
