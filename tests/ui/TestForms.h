/*
 * Supplies the form that the form and layout tests share, described by a table instead of code,
 * with a fake browser control and plain black pictures to go in it. RegisterTestClasses has to run
 * before a ReaderLikeForm is built, because the table refers to the fake class and the pictures by
 * name. The form's constructor then creates the controls, and its members pick out the ones the
 * tests need.
 */
#pragma once
// A form laid out like the reader window: toolbar across the top, a hidden
// search panel with its splitter on the left, a browser filling the rest.
#include "tests/support/HeadlessBackend.h"
#include "tests/support/BmpBuilder.h"
#include "ui/FormDefinition.h"

// Stands in for the browser control: a control of a class the library does
// not know, which makes its own peer.
class FakeBrowser : public ui::TWinControl {
  public:
    using TWinControl::TWinControl;
    ui::ControlKind Kind() const override { return ui::ControlKind::Custom; }
    // Ignores the backend it is given and counts its calls, so a test can tell whether showing the
    // form again makes another peer.
    std::unique_ptr<ui::Peer> CreatePeer(ui::Backend&) override {
        ++peersMade;
        return std::make_unique<HeadlessPeer>(*this);
    }
    int peersMade = 0;
};

// A plain picture of the given size (24 bits, black).
inline std::string BlackBmp(int width, int height) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    // One zero entry per pixel. The product is computed as int before it is widened, so width
    // times height has to fit in an int.
    spec.pixels.assign(static_cast<std::size_t>(width * height), 0);
    return MakeBmp(spec);
}

// Called anew by each test or fixture that needs it, so the same names are registered again and
// again within one run.
inline void RegisterTestClasses() {
    ui::RegisterComponentClass("TFakeBrowser",
                               [](ui::TComponent* owner) { return new FakeBrowser(owner); });
    // The logo's height of 48 decides the toolbar's height of 50, so a change here moves the
    // expected numbers of the layout tests.
    ui::RegisterPicture("test.logo", BlackBmp(200, 48));
    ui::RegisterPicture("test.button", BlackBmp(24, 24));
}

// Each entry gives name, class, parent, alignment, a designed place as left, top, width and
// height, and properties. An empty parent means the form itself, and a parent is listed before its
// children. Panel2 and Splitter1 share the left edge, where their designed positions 0 and 185 put
// the panel first. The outer 725 by 488 leaves a client area of 717 by 461.
inline const ui::FormDefinition kReaderLikeForm = {
    "Form1",
    {{"Caption", "eBook"}, {"Width", "725"}, {"Height", "488"}, {"Visible", "True"}},
    {
        {"Panel1", "TPanel", "", ui::TAlign::alTop, {0, 0, 717, 50}, {{"AutoSize", "True"}}},
        {"SpeedButton1",
         "TSpeedButton",
         "Panel1",
         ui::TAlign::alNone,
         {0, 1, 57, 48},
         {{"Caption", "Back"}, {"Glyph", "test.button"}, {"Visible", "False"}}},
        {"SpeedButton2",
         "TSpeedButton",
         "Panel1",
         ui::TAlign::alNone,
         {58, 1, 57, 48},
         {{"Caption", "Next"}, {"Visible", "False"}}},
        {"Image1",
         "TImage",
         "Panel1",
         ui::TAlign::alRight,
         {516, 1, 200, 48},
         {{"AutoSize", "True"}, {"Cursor", "crHandPoint"}, {"Picture", "test.logo"}}},
        {"Panel2",
         "TPanel",
         "",
         ui::TAlign::alLeft,
         {0, 50, 185, 411},
         {{"BorderWidth", "2"}, {"Visible", "False"}}},
        {"Splitter1",
         "TSplitter",
         "",
         ui::TAlign::alLeft,
         {185, 50, 7, 411},
         {{"Beveled", "True"}, {"MinSize", "163"}, {"AutoSnap", "False"}, {"Visible", "False"}}},
        {"webbrowser1", "TFakeBrowser", "", ui::TAlign::alClient, {192, 50, 525, 411}, {}},
        {"Panel3", "TPanel", "Panel2", ui::TAlign::alTop, {3, 3, 179, 182}, {}},
        {"Edit1", "TEdit", "Panel3", ui::TAlign::alNone, {8, 104, 164, 21}, {{"TabOrder", "0"}}},
        {"ListBox1",
         "TListBox",
         "Panel2",
         ui::TAlign::alClient,
         {3, 185, 179, 205},
         {{"ItemHeight", "13"}, {"HorizontalExtent", "150"}}},
        {"Panel4", "TPanel", "Panel2", ui::TAlign::alBottom, {3, 390, 179, 18}, {}},
        {"Label3", "TLabel", "Panel4", ui::TAlign::alNone, {8, 3, 0, 0}, {}},
        {"Memo1",
         "TMemo",
         "",
         ui::TAlign::alNone,
         {0, 0, 185, 89},
         {{"Visible", "False"}, {"WordWrap", "False"}}},
    }};

class ReaderLikeForm : public ui::TForm {
  public:
    explicit ReaderLikeForm(ui::TComponent* owner) : TForm(owner, kReaderLikeForm) {}
    // These lookups run once the base constructor has built the table. A name or class that no
    // longer matches the table makes Find throw, so the form cannot be constructed with a null
    // member.
    ui::TPanel* toolbar = Find<ui::TPanel>("Panel1");
    ui::TImage* logo = Find<ui::TImage>("Image1");
    ui::TPanel* searchPanel = Find<ui::TPanel>("Panel2");
    ui::TSplitter* searchSplitter = Find<ui::TSplitter>("Splitter1");
    FakeBrowser* webBrowser = Find<FakeBrowser>("webbrowser1");
    ui::TPanel* searchBox = Find<ui::TPanel>("Panel3");
    ui::TListBox* resultList = Find<ui::TListBox>("ListBox1");
    ui::TPanel* statusBar = Find<ui::TPanel>("Panel4");
};
