/*
 * Exercises controls one at a time against a headless backend that measures text with fixed widths
 * and has a screen 1024 pixels wide. Each test sets properties directly and reads back sizes,
 * fonts, texts or selection. What a user would do, such as choosing a line or clicking a button,
 * goes through the backend, which lets the tests tell user actions from changes made by code.
 */
#include "tests/ui/TestForms.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlsTest, LabelSizesItselfToItsTextInItsFont) {
    HeadlessApp app;
    ui::TForm form(nullptr);
    ui::TLabel label(nullptr);
    label.SetParent(&form);
    label.SetCaption("Search results:"); // 15 bytes, 6 pixels each at 11 pixels
    EXPECT_EQ(label.Width(), 90);
    EXPECT_EQ(label.Height(), 13);
    // Bold adds one pixel to each of the 15 characters: 15 * 7 = 105.
    label.SetFontBold(true);
    EXPECT_EQ(label.Width(), 105);
    label.SetAutoSize(false);
    label.SetCaption("x");
    EXPECT_EQ(label.Width(), 105);
}

TEST(ControlsTest, ChildrenFollowTheParentFontUntilGivenTheirOwn) {
    HeadlessApp app;
    ui::TForm form(nullptr);
    ui::TLabel label(nullptr);
    label.SetParent(&form);
    label.SetCaption("abcd");
    EXPECT_EQ(label.Width(), 24);
    ui::TFont big = form.Font();
    big.height = 20;
    form.SetFont(big);
    EXPECT_EQ(label.Font().height, 20);
    // Four characters at 10 pixels each: the label is measured again when the form's font changes,
    // with no call on the label itself.
    EXPECT_EQ(label.Width(), 40);
    // Setting just the colour makes the whole font the label's own, so it keeps the height of 20
    // it had at that moment when the form's font changes again.
    label.SetFontColor(ui::clRed);
    form.SetFont(ui::TFont{});
    EXPECT_EQ(label.Font().height, 20); // its own font now
    EXPECT_EQ(label.Font().color, ui::clRed);
}

TEST(ControlsTest, ListBoxClickComesOnlyFromTheUser) {
    HeadlessApp app;
    ui::TForm form(nullptr);
    form.Show();
    ui::TListBox list(nullptr);
    list.SetParent(&form);
    int clicks = 0;
    // -2 is neither a line nor the -1 that means no selection, so it cannot be mistaken for a
    // result.
    int selected = -2;
    list.OnClick = [&](ui::TObject*) {
        ++clicks;
        selected = list.ItemIndex();
    };
    list.SetItems({"a", "b", "c"});
    list.SetItemIndex(1);
    EXPECT_EQ(clicks, 0);
    app.backend.Select(list, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(selected, 2);
    app.backend.Select(list, 3); // below the last line: nothing
    app.backend.Select(list, -1);
    EXPECT_EQ(clicks, 1);
    list.ClearItems();
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST(ControlsTest, MemoSplitsAndJoinsLines) {
    ui::TMemo memo(nullptr);
    // "\r\n" is one line break, but "\n\r" counts as two, which gives the empty third line. The
    // break at the very end does not start a fifth line.
    memo.SetText("one\r\ntwo\n\rthree\r\n");
    EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"one", "two", "", "three"}));
    memo.ClearLines();
    memo.AddLine("");
    memo.AddLine("KELVRA eBook");
    // Each line is written with a break after it, the empty one and the last one included.
    EXPECT_EQ(memo.Text(), "\r\nKELVRA eBook\r\n");
}

TEST(ControlsTest, ImageAutoSizeIgnoresAnEmptyPicture) {
    HeadlessApp app;
    ui::TImage image(nullptr);
    image.SetAutoSize(true);
    image.SetPicture(ui::TBitmap());
    // 105 is the width the image has had since it was made; an empty picture does not shrink it to
    // 0.
    EXPECT_EQ(image.Width(), 105);
    image.SetPicture(format::DecodeBmp(BlackBmp(400, 300)));
    EXPECT_EQ(image.Width(), 400);
    EXPECT_EQ(image.Height(), 300);
}

TEST(ControlsTest, BorderlessFormCentresAtItsNewSize) {
    HeadlessApp app;
    ui::TForm form(nullptr);
    form.SetBorderStyle(ui::TFormBorderStyle::bsNone);
    form.SetPosition(ui::TPosition::poScreenCenter);
    form.SetClientWidth(105);
    form.SetClientHeight(35);
    form.Show();
    EXPECT_EQ(form.Left(), (1024 - 105) / 2);
    form.SetWidth(400);
    form.SetHeight(300);
    form.CenterOnScreen();
    // Left is (1024 - 400) / 2 = 312, so right is 712; a top of 234 plus the height of 300 gives
    // 534. With no border the client width equals the full 400.
    EXPECT_EQ(form.BoundsRect(), (ui::TRect{312, 234, 712, 534}));
    EXPECT_EQ(form.ClientWidth(), 400);
}

TEST(ControlsTest, CursorAndTitleReachTheBackend) {
    HeadlessApp app;
    app.application.SetCursor(ui::TCursor::crHourGlass);
    EXPECT_EQ(app.backend.cursor, ui::TCursor::crHourGlass);
    app.application.SetCursor(ui::TCursor::crDefault);
    EXPECT_EQ(app.backend.cursor, ui::TCursor::crDefault);
    app.application.SetTitle("My Book");
    EXPECT_EQ(app.backend.titles.back(), "My Book");
}

TEST(ControlsTest, ButtonWithModalResultEndsTheModalForm) {
    HeadlessApp app;
    ui::TForm* dialog = new ui::TForm(&app.application);
    auto* ok = new ui::TButton(dialog);
    ok->SetParent(dialog);
    ok->SetModalResult(ui::mrOk);
    // Posted before ShowModal, which does not return until the form has a result: the click has to
    // run from inside its loop.
    app.backend.Post([&] { app.backend.Click(*ok); });
    EXPECT_EQ(dialog->ShowModal(), ui::mrOk);
}

} // namespace
