#pragma once
// The About box.
#include "ui/Forms.h"

class TForm2 : public ui::TForm {
  public:
    explicit TForm2(ui::TComponent* owner) : TForm(owner) {}
};

extern TForm2* Form2;
