// The main window's layout: toolbar across the top, the search panel (hidden)
// at the left with its splitter, the browser filling the rest, and the hidden
// memo through which entry texts are split into lines.
#include "window/MainWindowLayout.h"
#include "format/BookFormat.h"

#include "window/Artwork.h"

#include "ui/FormDefinition.h"

using ui::TAlign;

namespace {

// Buttons count from 1 while the name and picture tables start at 0, hence number - 1. The same
// term sets the left edge: button 1 sits at 0, button 3 at 58 * 2 = 116. A number beyond the
// tables would read past their end. The button is defined as hidden, so it has to be shown before
// the reader can use it.
ui::ControlDefinition ToolButton(int number, const char* caption) {
    return {kToolButtonNames[number - 1],
            "TSpeedButton",
            "Panel1",
            TAlign::alNone,
            {kToolButtonStep * (number - 1), 1, 57, 48},
            {{"Caption", caption},
             {"Glyph", kButtonPictures[number - 1]},
             {"Flat", "True"},
             {"Layout", "blGlyphTop"},
             {"Visible", "False"}}};
}

// Controls name their parent, and here a parent is pushed before its children; keep that order
// when adding one. An empty parent name stands for the form itself. The designed bounds tile an
// area of 717 by 461: the toolbar takes 50 of the height and the row below it 411, where panel,
// splitter and browser take 185 + 7 + 525 = 717.
ui::FormDefinition MakeDefinition() {
    ui::FormDefinition form{"Form1",
                            {{"Caption", "eBook"},
                             {"Width", "725"},
                             {"Height", "488"},
                             {"Position", "poDefault"},
                             {"Font.Name", "MS Sans Serif"},
                             {"Font.Size", "8"},
                             {"Visible", "True"}},
                            {}};
    auto& c = form.controls;
    c.push_back({"Panel1", "TPanel", "", TAlign::alTop, {0, 0, 717, 50}, {{"AutoSize", "True"}}});
    const char* captions[9] = {"Back",   "Next",  "Reload", "Home", "Stop",
                               "Search", "Print", "About",  "Exit"};
    // Captions are looked up by number - 1, so the array must hold at least kToolButtonCount
    // entries; a larger count needs a further caption here.
    for (int number = 1; number <= format::kToolButtonCount; ++number)
        c.push_back(ToolButton(number, captions[number - 1]));
    // The logo ends at 516 + 200 = 716, one pixel short of the toolbar's right edge, matching the
    // one pixel above it.
    c.push_back({"Image1",
                 "TImage",
                 "Panel1",
                 TAlign::alRight,
                 {516, 1, 200, 48},
                 {{"AutoSize", "True"}, {"Cursor", "crHandPoint"}, {"Picture", kLogoPicture}}});
    c.push_back({"Panel2",
                 "TPanel",
                 "",
                 TAlign::alLeft,
                 {0, 50, kSearchSplitterLeft, 411},
                 {{"BorderWidth", "2"}, {"Visible", "False"}}});
    // The splitter starts where Panel2 ends, at 185, and is hidden like it, so that neither takes
    // room from the browser until the search panel is opened.
    c.push_back({"Splitter1",
                 "TSplitter",
                 "",
                 TAlign::alLeft,
                 {kSearchSplitterLeft, 50, 7, 411},
                 {{"Beveled", "True"},
                  {"MinSize", "163"},
                  {"AutoSnap", "False"},
                  {"Cursor", "crHSplit"},
                  {"Visible", "False"}}});
    c.push_back({"webbrowser1", "TEmbeddedWB", "", TAlign::alClient, {192, 50, 525, 411}, {}});
    // Panel3, ListBox1 and Panel4 stack without gaps inside Panel2: 3 + 182 = 185, 185 + 205 = 390
    // and 390 + 18 = 408, which leaves 3 of the 411 at the bottom as at the top.
    c.push_back({"Panel3", "TPanel", "Panel2", TAlign::alTop, {3, 3, 179, 182}, {}});
    c.push_back({"SpeedButton10",
                 "TSpeedButton",
                 "Panel3",
                 TAlign::alNone,
                 {kCloseSearchButtonLeft, 2, 20, 17},
                 {{"Caption", "X"},
                  {"Font.Style", "[fsBold]"},
                  {"Flat", "True"},
                  {"Hint", "Close"},
                  {"ShowHint", "True"}}});
    c.push_back(
        {"Bevel3", "TBevel", "Panel3", TAlign::alNone, {8, 24, 161, 9}, {{"Shape", "bsTopLine"}}});
    c.push_back({"Label4",
                 "TLabel",
                 "Panel3",
                 TAlign::alNone,
                 {8, 32, 0, 0},
                 {{"Caption", "Search current page:"}}});
    c.push_back({"Button2",
                 "TButton",
                 "Panel3",
                 TAlign::alNone,
                 {8, 56, 105, 17},
                 {{"Caption", "Search this page"}, {"TabOrder", "2"}}});
    c.push_back(
        {"Bevel1", "TBevel", "Panel3", TAlign::alNone, {8, 80, 161, 9}, {{"Shape", "bsTopLine"}}});
    c.push_back({"Label1",
                 "TLabel",
                 "Panel3",
                 TAlign::alNone,
                 {8, 88, 0, 0},
                 {{"Caption", "Search all pages for:"}}});
    c.push_back({"Edit1",
                 "TEdit",
                 "Panel3",
                 TAlign::alNone,
                 {8, 104, kQueryEditWidth, 21},
                 {{"TabOrder", "0"}}});
    // The right edge lines up with that of Edit1: 113 + 59 = 172 = 8 + 164. Tab order runs from
    // the query to this button and then to Button2, although Button2 stands higher in the panel.
    c.push_back({"Button1",
                 "TButton",
                 "Panel3",
                 TAlign::alNone,
                 {kSearchAllButtonLeft, 128, 59, 17},
                 {{"Caption", "Search"}, {"TabOrder", "1"}}});
    c.push_back(
        {"Bevel2", "TBevel", "Panel3", TAlign::alNone, {8, 152, 161, 9}, {{"Shape", "bsTopLine"}}});
    c.push_back({"Label2",
                 "TLabel",
                 "Panel3",
                 TAlign::alNone,
                 {8, 166, 0, 0},
                 {{"Caption", "Search results:"}}});
    c.push_back({"Panel4", "TPanel", "Panel2", TAlign::alBottom, {3, 390, 179, 18}, {}});
    c.push_back({"Label3", "TLabel", "Panel4", TAlign::alNone, {8, 3, 0, 0}, {}});
    c.push_back({"ListBox1",
                 "TListBox",
                 "Panel2",
                 TAlign::alClient,
                 {3, 185, 179, 205},
                 {{"ItemHeight", "13"}, {"HorizontalExtent", "150"}}});
    // Word wrap must stay off: with it, a long line of an entry could come back broken at the
    // memo's width.
    c.push_back({"Memo1",
                 "TMemo",
                 "",
                 TAlign::alNone,
                 {0, 0, 185, 89},
                 {{"Visible", "False"}, {"WordWrap", "False"}}});
    return form;
}

} // namespace

// The definition is built on the first call and shared from then on, so the returned reference
// stays valid until the program's static objects are destroyed. Registration runs on every call,
// ahead of the build.
const ui::FormDefinition& MainWindowLayout() {
    RegisterArtwork();
    static const ui::FormDefinition definition = MakeDefinition();
    return definition;
}
