// The toolbar: buttons packed from the left, colours, the logo and pictures.
#include "tests/window/ReaderBook.h"

#include "ui/Colors.h"

namespace {

// DATA position i switches button i + 1, and a position missing from a short string leaves its
// button hidden. Hidden buttons take no room: with "101" button 3 stands at 58, directly after
// button 1. In the last row the tenth character is past the nine buttons and does not affect them.
TEST_F(ReaderWindowTest, VisibleButtonsArePackedFromTheLeft58Apart) {
    struct Case {
        std::string flags;
        std::map<int, int> leftOfShown; // button number -> left edge
    } cases[] = {
        {"101", {{1, 0}, {3, 58}}},
        {"111111111",
         {{1, 0}, {2, 58}, {3, 116}, {4, 174}, {5, 232}, {6, 290}, {7, 348}, {8, 406}, {9, 464}}},
        {"0100000012", {{2, 0}, {9, 58}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Fresh();
        Open(Ini({{"cSettings", {"DATA=" + c.flags}}}));
        for (int number = 1; number <= 9; ++number) {
            ui::TSpeedButton* button = MainWindow->ToolButton(number);
            const auto shown = c.leftOfShown.find(number);
            EXPECT_EQ(button->Visible(), shown != c.leftOfShown.end()) << number;
            // The check above does not end the test, so this condition keeps a wrongly visible
            // button from reading past the end of the map.
            if (shown != c.leftOfShown.end()) {
                EXPECT_EQ(button->Left(), shown->second) << number;
            }
            EXPECT_EQ(button->Top(), 1);
            EXPECT_EQ(button->Width(), 57);
            EXPECT_EQ(button->Height(), 48);
        }
        End();
    }
}

// Colour names are read without regard to case. A $ value has red in its lowest byte, so $0000FF
// is red and not blue. The caption colour reaches all nine buttons although DATA shows just two.
TEST_F(ReaderWindowTest, ColoursOfToolbarAndCaptions) {
    Open(Ini({{"cSettings", {"DATA=11"}}, {"cTool", {"bgColor=clnavy", "txColor=$0000FF"}}}));
    EXPECT_EQ(MainWindow->toolbar->Color(), ui::clNavy);
    for (int number = 1; number <= 9; ++number)
        EXPECT_EQ(MainWindow->ToolButton(number)->Font().color, ui::clRed) << number;
}

// Position 18 hides the toolbar and overrides the positions that ask for two buttons and a logo
// from the book. An attempt to load either broken entry would leave a message, so the empty
// message list shows that neither was touched.
TEST_F(ReaderWindowTest, HiddenToolbarLoadsNeitherPicturesNorLogo) {
    // Broken pictures would fail if they were loaded.
    Open(Ini({{"cSettings", {"DATA=" + Flags({{0, '1'}, {1, '1'}, {15, '1'}, {18, '1'}})}}}),
         {{"B1.KELC", "not a bitmap"}, {"LOGO.KELC", "not a bitmap"}, {"INDEX.HTM", "<p>"}});
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_FALSE(MainWindow->toolbar->Visible());
    EXPECT_FALSE(MainWindow->toolbar->Enabled());
    EXPECT_FALSE(MainWindow->backButton->Visible());
    EXPECT_FALSE(MainWindow->nextButton->Visible());
    // The built-in sizes, 200 for the logo and 24 for a button, confirm that the pictures were
    // left as they were.
    EXPECT_EQ(MainWindow->logo->Picture().Width(), 200); // the built-in logo
    EXPECT_EQ(MainWindow->backButton->Glyph().Width(), 24);
    // The rest of the set-up goes on.
    EXPECT_EQ(Browser().Navigations().size(), 1u);
}

// Position 15 picks the logo: 1 loads it from the book, 2 hides it and 3 keeps the built-in one.
// Position 16 asks for stretching, which takes effect only together with a loaded logo. The width
// tells them apart: 120 is the book's picture, 200 the built-in one and 0 an empty picture.
TEST_F(ReaderWindowTest, LogoFromTheBookStretchedOrHidden) {
    struct Case {
        std::map<int, char> flags;
        bool withLogoEntry;
        int width;
        bool stretch;
        bool visible;
    } cases[] = {
        {{{15, '1'}}, true, 120, false, true},  {{{15, '1'}, {16, '1'}}, true, 120, true, true},
        {{{15, '1'}}, false, 0, false, true},  // absent entry: empty picture, no logo
        {{{16, '1'}}, true, 200, false, true}, // stretching only with a loaded logo
        {{{15, '2'}}, true, 200, false, false}, {{{15, '3'}}, true, 200, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Flags(c.flags));
        Fresh();
        std::vector<std::pair<std::string, std::string>> entries;
        if (c.withLogoEntry)
            entries.push_back({"LOGO.KELC", Bitmap(120, 40)});
        Open(Ini({{"cSettings", {"DATA=" + Flags(c.flags)}}}), entries);
        // This also covers the row without a logo entry: a missing picture is not reported as an
        // error.
        EXPECT_TRUE(MessageTexts().empty());
        EXPECT_EQ(MainWindow->logo->Picture().Width(), c.width);
        EXPECT_EQ(MainWindow->logo->Stretch(), c.stretch);
        EXPECT_EQ(MainWindow->logo->Visible(), c.visible);
        End();
    }
}

// The entry number is the button number, so B9 belongs to Exit. Only button 1 is shown, yet B9 is
// loaded as well: a hidden button still gets its picture, unlike the buttons of a hidden toolbar.
TEST_F(ReaderWindowTest, ButtonPicturesReplaceTheBuiltInOnesShownOrHidden) {
    Open(Ini({{"cSettings", {"DATA=1"}}}),
         {{"B1.KELC", Bitmap(32, 30)}, {"B9.KELC", Bitmap(16, 16)}});
    EXPECT_EQ(MainWindow->backButton->Glyph().Width(), 32);
    EXPECT_EQ(MainWindow->exitButton->Glyph().Width(), 16); // hidden, still loaded
    EXPECT_FALSE(MainWindow->exitButton->Visible());
    EXPECT_EQ(MainWindow->stopButton->Glyph().Width(), 24); // no entry: built-in picture
}

TEST_F(ReaderWindowTest, BuiltInArtworkIsNineDistinctButtonsAndTheLogo) {
    Open("");
    for (int a = 1; a <= 9; ++a) {
        EXPECT_EQ(MainWindow->ToolButton(a)->Glyph().Width(), 24);
        EXPECT_EQ(MainWindow->ToolButton(a)->Glyph().Height(), 24);
        // Starting at a + 1 compares each pair once, 36 pairs for nine buttons, and avoids
        // comparing a picture with itself.
        for (int b = a + 1; b <= 9; ++b)
            EXPECT_NE(MainWindow->ToolButton(a)->Glyph().Pixels(),
                      MainWindow->ToolButton(b)->Glyph().Pixels())
                << a << " " << b;
    }
    EXPECT_EQ(MainWindow->logo->Picture().Width(), 200);
    EXPECT_EQ(MainWindow->logo->Picture().Height(), 48);
    // The hand cursor marks the logo as something that can be clicked.
    EXPECT_EQ(MainWindow->logo->Cursor(), ui::TCursor::crHandPoint);
}

} // namespace
