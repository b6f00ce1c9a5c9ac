#include "window/AboutBox.h"

#include "sys/Shell.h"
#include "ui/Application.h"
#include "ui/FormDefinition.h"

using ui::TAlign;

namespace {

const ui::FormDefinition kAboutBoxLayout = {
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
        // The footer: one centred line each, so that no font makes the text
        // run into the link.
        {"Label3",
         "TLabel",
         "",
         TAlign::alNone,
         {8, 236, 313, 13},
         {{"AutoSize", "False"},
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
        // After the footer lines: a window made later lies below the
        // earlier ones, and the rule's box reaches into the first line.
        {"Bevel8", "TBevel", "", TAlign::alNone, {8, 230, 297, 11}, {{"Shape", "bsTopLine"}}},
        {"Button1",
         "TButton",
         "",
         TAlign::alNone,
         {139, 280, 57, 25},
         {{"Caption", "Close"},
          {"TabOrder", "0"},
          {"Default", "True"}, // Enter and Escape close the box too
          {"Cancel", "True"}}},
    }};

} // namespace

TAboutBox::TAboutBox(ui::TComponent* owner)
    : TForm(owner, kAboutBoxLayout), infoMemo(Find<ui::TMemo>("aboutms")),
      topRule(Find<ui::TBevel>("Bevel1")), footerRule(Find<ui::TBevel>("Bevel8")),
      compilerLabel(Find<ui::TLabel>("Label3")), makerLink(Find<ui::TLabel>("Label1")),
      copyrightLabel(Find<ui::TLabel>("Label6")), closeButton(Find<ui::TButton>("Button1")) {
    closeButton->OnClick = [this](ui::TObject*) { OnCloseClick(); };
    makerLink->OnClick = [this](ui::TObject*) { OnMakerLinkClick(); };
}

void TAboutBox::OnCloseClick() {
    Close();
}

void TAboutBox::OnMakerLinkClick() {
    ui::TForm* main = ui::Application ? ui::Application->MainForm() : nullptr;
    void* owner = main && main->GetPeer() ? main->GetPeer()->NativeHandle() : nullptr;
    sys::OpenWithShell(kMakerPage, owner);
}
