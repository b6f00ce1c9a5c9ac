/*
 * Lays out a dialog from a constant table and gives it two actions, closing itself and opening a
 * web page through the shell. The constructor passes the table to TForm, then looks the controls
 * up by name to fill the public fields, and last attaches the click handlers. A control's name and
 * class therefore have to agree between the table and its Find call. The memo gets no text here.
 */
#include "window/Unit2.h"

#include "sys/Shell.h"
#include "ui/Application.h"
#include "ui/FormDefinition.h"

using ui::TAlign;

namespace {

// Properties are listed in a deliberate order, as the AutoSize note below shows. The footer rows
// are 13 high with tops at 236, 251 and 266, leaving 2 pixels between them, and the button ends at
// 305 of the 310 client height.
const ui::FormDefinition kForm2 = {
    "Form2",
    {{"Caption", "About"},
     {"BorderStyle", "bsDialog"},
     {"ClientWidth", "326"},
     {"ClientHeight", "310"},
     {"Position", "poMainFormCenter"},
     {"Color", "clBtnFace"},
     {"Font.Name", "MS Sans Serif"},
     {"Font.Height", "-11"}},
    {
        {"aboutms",
         "TMemo",
         "",
         TAlign::alNone,
         {8, 8, 313, 217},
         {{"ReadOnly", "True"},
          {"Alignment", "taCenter"},
          {"BorderStyle", "bsNone"},
          {"Ctl3D", "False"},
          {"Color", "clWindow"},
          {"ScrollBars", "ssVertical"},
          {"WordWrap", "True"},
          {"TabStop", "False"},
          {"ParentFont", "False"},
          {"Font.Name", "MS Sans Serif"},
          {"Font.Height", "-13"}}},
        {"Bevel1", "TBevel", "", TAlign::alNone, {8, 6, 297, 11}, {{"Shape", "bsTopLine"}}},
        {"Bevel8", "TBevel", "", TAlign::alNone, {8, 230, 297, 11}, {{"Shape", "bsTopLine"}}},
        // The footer: one centred line each, so that no font makes the text
        // run into the link.
        {"Label3",
         "TLabel",
         "",
         TAlign::alNone,
         {8, 236, 313, 13},
         {{"AutoSize", "False"}, // first: the caption keeps the designed width
          {"Caption", "Created with Kelvra eBook Compiler"},
          {"Alignment", "taCenter"}}},
        {"Label1",
         "TLabel",
         "",
         TAlign::alNone,
         {88, 251, 150, 13},
         {{"AutoSize", "False"},
          {"Caption", "kelvra.example.org"},
          {"Alignment", "taCenter"},
          {"Cursor", "crHandPoint"},
          {"ParentFont", "False"},
          {"Font.Name", "MS Sans Serif"},
          {"Font.Height", "-11"},
          {"Font.Color", "clHotLight"},
          {"Font.Style", "[fsUnderline]"}}},
        {"Label6",
         "TLabel",
         "",
         TAlign::alNone,
         {8, 266, 313, 13},
         {{"AutoSize", "False"},
          {"Caption", "Copyright (c) the Kelvra project contributors"},
          {"Alignment", "taCenter"}}},
        {"Button1",
         "TButton",
         "",
         TAlign::alNone,
         {139, 280, 57, 25},
         {{"Caption", "Close"}, {"TabOrder", "0"}}},
    }};

} // namespace

// The base class is built first, so the controls from kForm2 can be found by the time the fields
// are set. Button1 and Label1 must be found, since the body dereferences them.
TForm2::TForm2(ui::TComponent* owner)
    : TForm(owner, kForm2), aboutms(Find<ui::TMemo>("aboutms")), Bevel1(Find<ui::TBevel>("Bevel1")),
      Bevel8(Find<ui::TBevel>("Bevel8")), Label3(Find<ui::TLabel>("Label3")),
      Label1(Find<ui::TLabel>("Label1")), Label6(Find<ui::TLabel>("Label6")),
      Button1(Find<ui::TButton>("Button1")) {
    Button1->OnClick = [this](ui::TObject*) { Button1Click(); };
    Label1->OnClick = [this](ui::TObject*) { Label1Click(); };
}

void TForm2::Button1Click() {
    Close();
}

// The main form's native window is passed as owner, not this dialog's. If there is no application,
// main form or peer yet, owner is null and the page is still requested.
void TForm2::Label1Click() {
    ui::TForm* main = ui::Application ? ui::Application->MainForm() : nullptr;
    void* owner = main && main->GetPeer() ? main->GetPeer()->NativeHandle() : nullptr;
    sys::OpenWithShell(kMakerPage, owner);
}
