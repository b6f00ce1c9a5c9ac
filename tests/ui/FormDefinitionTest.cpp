/*
 * Builds forms from definition tables and checks the controls that come out of them. Class and
 * picture names in a table are looked up among registered ones, so the tests that use the test
 * classes register them before building. Property texts are turned into values, and a mistake in a
 * table ends the construction with an exception that names it. Native peers are a separate, later
 * step: they are made when the form is first shown and kept when it is hidden.
 */
#include "sys/Exception.h"
#include "tests/ui/TestForms.h"

#include <gtest/gtest.h>

namespace {

TEST(FormDefinitionTest, BuildsControlsWithTheirProperties) {
    RegisterTestClasses();
    HeadlessApp app;
    ReaderLikeForm* form = nullptr;
    // CreateForm takes the class from the type of the pointer and stores the new form in it.
    app.application.CreateForm(form);
    EXPECT_EQ(form->Name(), "Form1");
    EXPECT_EQ(form->Caption(), "eBook");
    // The table sets no font, so this name and the height of 11 are the defaults.
    EXPECT_EQ(form->Font().name, "MS Sans Serif");
    EXPECT_EQ(form->Font().PixelHeight(), 11);

    auto* back = form->Find<ui::TSpeedButton>("SpeedButton1");
    // Parent and owner differ: the parent is the container named in the table, here Panel1, while
    // the owner is the form whatever the nesting.
    EXPECT_EQ(back->Parent(), form->toolbar);
    EXPECT_EQ(back->Owner(), form);
    EXPECT_EQ(back->Caption(), "Back");
    EXPECT_FALSE(back->Visible());
    EXPECT_EQ(back->Glyph().Width(), 24);
    EXPECT_EQ(back->Font().name, "MS Sans Serif"); // from the form
    EXPECT_EQ(form->logo->Cursor(), ui::TCursor::crHandPoint);
    EXPECT_EQ(form->logo->Picture().Width(), 200);
    EXPECT_EQ(form->searchSplitter->MinSize(), 163);
    EXPECT_FALSE(form->searchSplitter->AutoSnap());
    EXPECT_TRUE(form->searchSplitter->Beveled());
    EXPECT_EQ(form->resultList->HorizontalExtent(), 150);
    EXPECT_EQ(form->searchPanel->BorderWidth(), 2);
    EXPECT_FALSE(form->Find<ui::TMemo>("Memo1")->WordWrap());
    EXPECT_EQ(form->Find<ui::TEdit>("Edit1")->TabOrder(), 0);
    // Names are looked up like the classic toolkit: ASCII case ignored.
    EXPECT_EQ(form->Find<ui::TPanel>("panel1"), form->toolbar);
    // Find checks the class as well as the name: Panel1 exists but is no label, while Panel9 does
    // not exist at all. Both throw rather than return null.
    EXPECT_THROW(form->Find<ui::TLabel>("Panel1"), Exception);
    EXPECT_THROW(form->Find<ui::TPanel>("Panel9"), Exception);
}

TEST(FormDefinitionTest, PeersAreMadeWhenTheFormFirstShows) {
    RegisterTestClasses();
    HeadlessApp app;
    ReaderLikeForm* form = new ReaderLikeForm(&app.application);
    EXPECT_EQ(form->GetPeer(), nullptr);
    EXPECT_EQ(form->webBrowser->peersMade, 0);
    form->Show();
    ASSERT_NE(HeadlessBackend::PeerOf(*form), nullptr);
    EXPECT_EQ(form->webBrowser->peersMade, 1); // the custom control made its own
    EXPECT_NE(HeadlessBackend::PeerOf(*form->resultList), nullptr);

    // Later changes reach the peers.
    HeadlessPeer* list = HeadlessBackend::PeerOf(*form->resultList);
    form->resultList->AddItem("one");
    form->resultList->SetItemIndex(0);
    // Exactly two entries, in the order of the calls: adding a line does not also report a change
    // of selection, and the first Show has left nothing in the list.
    EXPECT_EQ(list->changes, (std::vector<ui::Change>{ui::Change::Items, ui::Change::ItemIndex}));
    form->Hide();
    form->Show();
    // Hiding keeps the peers, so the second Show does not make the custom control build another.
    EXPECT_EQ(form->webBrowser->peersMade, 1);
}

TEST(FormDefinitionTest, MistakesInADefinitionAreReported) {
    RegisterTestClasses();
    HeadlessApp app;
    struct Case {
        const char* name;
        ui::FormDefinition definition;
        const char* message;
    };
    // Each table holds a single mistake, so the message can be compared word for word. In the
    // container case the label L comes first and is found by name; it is its class that makes it
    // unfit as a parent. In the duplicate case both entries are valid apart from the repeated
    // name.
    const std::vector<Case> cases = {
        {"unknown class",
         {"F", {}, {{"X", "TNoSuchThing", "", ui::TAlign::alNone, {}, {}}}},
         "Class TNoSuchThing not found"},
        {"unknown property",
         {"F", {}, {{"X", "TPanel", "", ui::TAlign::alNone, {}, {{"Colour", "clRed"}}}}},
         "Property Colour of X does not exist"},
        {"bad value",
         {"F", {}, {{"X", "TPanel", "", ui::TAlign::alNone, {}, {{"Visible", "yes"}}}}},
         "Invalid property value: yes"},
        {"parent not a container",
         {"F",
          {},
          {{"L", "TLabel", "", ui::TAlign::alNone, {}, {}},
           {"X", "TPanel", "L", ui::TAlign::alNone, {}, {}}}},
         "Parent L of X is not a container"},
        {"duplicate name",
         {"F",
          {},
          {{"X", "TPanel", "", ui::TAlign::alNone, {}, {}},
           {"X", "TPanel", "", ui::TAlign::alNone, {}, {}}}},
         "A component named X already exists"},
        {"unknown picture",
         {"F", {}, {{"X", "TImage", "", ui::TAlign::alNone, {}, {{"Picture", "nope"}}}}},
         "No built-in picture named nope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ui::TForm form(nullptr, c.definition);
            // Reached only if the constructor does not throw; without this line a mistake that
            // went unnoticed would pass.
            ADD_FAILURE() << "built";
        } catch (const Exception& e) {
            // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(FormDefinitionTest, PropertyTextsAreParsed) {
    RegisterTestClasses();
    HeadlessApp app;
    // Covers the forms a property text can take: a single name, a set in square brackets, True or
    // False, a number, a colour by name or in hexadecimal after a dollar sign, and a dotted name
    // for one part of the font.
    const ui::FormDefinition definition = {
        "F",
        {{"BorderStyle", "bsSingle"},
         {"BorderIcons", "[biSystemMenu,biMinimize]"},
         {"WindowState", "wsMaximized"},
         {"Color", "clBtnFace"},
         {"Font.Height", "-11"}},
        {{"L",
          "TLabel",
          "",
          ui::TAlign::alNone,
          {24, 239, 0, 0},
          {{"Caption", "Link"},
           {"Cursor", "crHandPoint"},
           {"Font.Color", "clHotLight"},
           {"Font.Style", "[fsUnderline]"}}},
         {"M",
          "TMemo",
          "",
          ui::TAlign::alNone,
          {8, 8, 313, 217},
          {{"Alignment", "taCenter"},
           {"ReadOnly", "True"},
           {"ScrollBars", "ssVertical"},
           {"BorderStyle", "bsNone"},
           {"Font.Height", "13"},
           {"Color", "$00FFEEDD"}}},
         {"B", "TBevel", "", ui::TAlign::alNone, {8, 6, 297, 11}, {{"Shape", "bsTopLine"}}}}};
    ui::TForm form(nullptr, definition);
    EXPECT_EQ(form.BorderStyle(), ui::TFormBorderStyle::bsSingle);
    // The two icons named in the brackets come out true, the one left out false.
    EXPECT_EQ(form.BorderIcons(), (ui::TBorderIcons{true, true, false}));
    EXPECT_EQ(form.WindowState(), ui::TWindowState::wsMaximized);
    auto* label = form.Find<ui::TLabel>("L");
    EXPECT_EQ(label->Font().color, ui::clHotLight);
    EXPECT_TRUE(label->Font().underline);
    // The label sets a colour and an underline of its own and still gets its height from the form.
    // The form's -11 reads as 11 pixels, just as the memo's positive 13 reads as 13.
    EXPECT_EQ(label->Font().PixelHeight(), 11);
    auto* memo = form.Find<ui::TMemo>("M");
    EXPECT_EQ(memo->Alignment(), ui::TAlignment::taCenter);
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_EQ(memo->ScrollBars(), ui::TScrollStyle::ssVertical);
    // The same property name leads to different things: on the form BorderStyle is an enumeration,
    // on the memo bsNone switches a border flag off.
    EXPECT_FALSE(memo->Border());
    EXPECT_EQ(memo->Font().PixelHeight(), 13);
    EXPECT_EQ(memo->Color(), 0x00FFEEDD);
    EXPECT_EQ(form.Find<ui::TBevel>("B")->Shape(), ui::TBevelShape::bsTopLine);
}

} // namespace

// A label sizes itself to its caption unless its definition turns AutoSize
// off; then it keeps the designed bounds, wherever AutoSize stands in the
// list.
TEST(FormDefinitionTest, AutoSizeOffKeepsTheDesignedBounds) {
    // Needs no registration of test classes, since the table uses nothing but labels.
    HeadlessApp app;
    const ui::FormDefinition definition = {
        "F",
        {{"Font.Height", "-11"}},
        {{"Sized", "TLabel", "", ui::TAlign::alNone, {8, 236, 313, 13}, {{"Caption", "Created"}}},
         {"OffFirst",
          "TLabel",
          "",
          ui::TAlign::alNone,
          {8, 251, 313, 13},
          {{"AutoSize", "False"}, {"Caption", "Created"}}},
         {"OffLast",
          "TLabel",
          "",
          ui::TAlign::alNone,
          {8, 266, 313, 13},
          {{"Caption", "Created"}, {"AutoSize", "False"}}}}};
    ui::TForm form(nullptr, definition);
    auto* sized = form.Find<ui::TLabel>("Sized");
    // AutoSize is on unless the table says otherwise, so the text width replaces the designed 313.
    EXPECT_EQ(sized->Width(), sized->TextWidth("Created"));
    // For OffFirst the caption arrives with AutoSize already off. For OffLast it arrives while
    // AutoSize is still on, so a label that resized at once would have lost its 313 pixels by the
    // time the property is read.
    for (const char* name : {"OffFirst", "OffLast"}) {
        auto* label = form.Find<ui::TLabel>(name);
        EXPECT_EQ(label->Width(), 313) << name;
        EXPECT_EQ(label->Height(), 13) << name;
    }
}
