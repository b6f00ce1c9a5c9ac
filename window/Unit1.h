#pragma once
// The reader's main window.
#include "ui/Forms.h"

class TForm1 : public ui::TForm {
  public:
    explicit TForm1(ui::TComponent* owner) : TForm(owner) {}
};

extern TForm1* Form1;
