// The About box, filled from the settings each time the About button opens it.
#include "tests/window/ReaderBook.h"

#include "window/AboutBox.h"

namespace {

// Opens the About box through the main window's button and compares its lines, captions and layout
// with the settings the eBook was opened with. Each test opens an eBook first, since the box and
// the button belong to its windows. ShowAbout then does one full round of opening, reading and
// closing, and the tests look at the box afterwards.
class AboutTest : public ReaderWindowTest {
  protected:
    // Opens the About box and returns its lines; the user closes it.
    std::vector<std::string> ShowAbout() {
        std::vector<std::string> lines;
        bool shownModally = false;
        // The box is modal, so it has to be read and closed from inside the idle handler, which
        // must be in place before the click that opens it.
        Backend().onIdle = [&] {
            shownModally = AboutBox->Visible() && AboutBox->Modal();
            lines = AboutBox->infoMemo->Lines();
            Backend().Click(*AboutBox->closeButton);
        };
        EXPECT_TRUE(Backend().Click(*MainWindow->aboutButton));
        EXPECT_TRUE(shownModally);
        EXPECT_FALSE(AboutBox->Visible());
        // The handler holds references to this method's local variables, so it must not outlive
        // the call.
        Backend().onIdle = nullptr;
        return lines;
    }
};

TEST_F(AboutTest, ShowsTheSetValuesEachFollowedByAnEmptyLine) {
    // Without any info lines the box shows a default title, but a title that is present and empty
    // gives no line at all. The order is the box's own: web comes before email although the
    // settings list email first.
    struct Case {
        std::vector<std::string> cInfo;
        std::vector<std::string> lines;
    } cases[] = {
        {{}, {"", "KELVRA eBook", ""}},
        {{"title=", "email=me@example.org", "about=Free text"},
         {"", "me@example.org", "", "Free text", ""}},
        {{"title=T", "enumber=12", "author=A", "email=E", "web=W", "about=Z"},
         {"", "T", "", "12", "", "A", "", "W", "", "E", "", "Z", ""}},
    };
    for (const Case& c : cases) {
        Fresh();
        Open(Ini({{"cSettings", {"DATA=" + Flags({{7, '1'}})}}, {"cInfo", c.cInfo}}));
        EXPECT_EQ(ShowAbout(), c.lines);
        EXPECT_EQ(ShowAbout(), c.lines); // rebuilt, not doubled
        End();
    }
}

TEST_F(AboutTest, CaptionsComeFromTheAboutButtonAndTheSearchPanelsCloseHint) {
    Open(Ini({{"cSettings", {"DATA=" + Flags({{7, '1'}})}},
              {"cTool", {"BL8=Info"}},
              {"search", {"5=Fermer"}}}));
    // The lines don't matter here; the call is made so that the captions are read after the box
    // has been filled.
    ShowAbout();
    EXPECT_EQ(AboutBox->Caption(), "Info");
    EXPECT_EQ(AboutBox->closeButton->Caption(), "Fermer");
}

TEST_F(AboutTest, LayoutOfTheBox) {
    Open("");
    EXPECT_EQ(AboutBox->ClientWidth(), 326);
    EXPECT_EQ(AboutBox->ClientHeight(), 310);
    EXPECT_EQ(AboutBox->BorderStyle(), ui::TFormBorderStyle::bsDialog);
    EXPECT_TRUE(AboutBox->infoMemo->ReadOnly());
    EXPECT_EQ(AboutBox->infoMemo->Alignment(), ui::TAlignment::taCenter);
    EXPECT_EQ(AboutBox->compilerLabel->Caption(), "Created with Kelvra eBook Compiler");
    EXPECT_EQ(AboutBox->makerLink->Cursor(), ui::TCursor::crHandPoint);
    EXPECT_FALSE(AboutBox->Visible());
    // The footer keeps the bounds its form gives it, so the lines show.
    struct Placed {
        ui::TControl* control;
        ui::TRect bounds;
    } footer[] = {{AboutBox->compilerLabel, {8, 236, 321, 249}},
                  {AboutBox->makerLink, {88, 251, 238, 264}},
                  {AboutBox->copyrightLabel, {8, 266, 321, 279}}};
    // The control's name is added to a failure, since the loop would otherwise not tell which of
    // the footer's controls moved.
    for (const Placed& p : footer)
        EXPECT_EQ(p.control->BoundsRect(), p.bounds) << p.control->Name();
}

} // namespace
