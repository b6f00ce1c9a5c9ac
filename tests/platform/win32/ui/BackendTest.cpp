// The Win32 backend in real windows: what each control becomes, how
// properties and user input travel, the loops, timers and the error report.
#include "sys/Exception.h"
#include "tests/support/BmpBuilder.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/ExtCtrls.h"
#include "ui/FormDefinition.h"
#include "ui/Forms.h"
#include "ui/NativeBackend.h"
#include "ui/StdCtrls.h"
#include "ui/Timer.h"

#include <gtest/gtest.h>

// After the library's headers: <windows.h> renames MessageBox.
#include <windows.h>

#include <commctrl.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// The form that most tests here show. The third field names the parent: empty means the form
// itself, "Panel1" means a child whose position counts from the panel's corner. The bounds are
// left, top, width and height, so the splitter at 120, 40 starts where the 120 wide list ends,
// just below the 40 high panel. Several tests expect these very numbers (list width 120, extent
// 500) and the order of the controls, so change them together.
const ui::FormDefinition kControls = {
    "Controls",
    {{"Caption", "Controls"}, {"ClientWidth", "400"}, {"ClientHeight", "300"}},
    {
        {"Panel1", "TPanel", "", ui::TAlign::alTop, {0, 0, 400, 40}, {{"Caption", ""}}},
        {"SpeedButton1",
         "TSpeedButton",
         "Panel1",
         ui::TAlign::alNone,
         {4, 4, 50, 32},
         {{"Caption", "Back"}, {"Hint", "Go back"}, {"ShowHint", "True"}}},
        {"Label1",
         "TLabel",
         "Panel1",
         ui::TAlign::alNone,
         {60, 12, 80, 13},
         {{"Caption", "a link"}, {"Cursor", "crHandPoint"}}},
        {"ListBox1",
         "TListBox",
         "",
         ui::TAlign::alLeft,
         {0, 40, 120, 260},
         {{"HorizontalExtent", "500"}}},
        {"Splitter1", "TSplitter", "", ui::TAlign::alLeft, {120, 40, 4, 260}, {}},
        {"Edit1", "TEdit", "", ui::TAlign::alNone, {130, 50, 100, 21}, {}},
        {"Button1", "TButton", "", ui::TAlign::alNone, {240, 50, 75, 25}, {{"Caption", "Go"}}},
        {"Bevel1", "TBevel", "", ui::TAlign::alNone, {130, 80, 200, 2}, {{"Shape", "bsTopLine"}}},
        {"Image1", "TImage", "", ui::TAlign::alNone, {130, 90, 40, 30}, {{"Stretch", "True"}}},
        {"Memo1",
         "TMemo",
         "",
         ui::TAlign::alNone,
         {130, 130, 200, 100},
         {{"ReadOnly", "True"}, {"Alignment", "taCenter"}, {"ScrollBars", "ssVertical"}}},
    }};

class TControlsForm : public ui::TForm {
  public:
    explicit TControlsForm(ui::TComponent* owner) : TForm(owner, kControls) {}
    // The tests use the result without a null check, so `name` must stand in kControls and `T`
    // must fit the control. A base such as ui::TControl will do, which lets a test loop over
    // controls of different kinds.
    template <class T> T* Get(const char* name) { return Find<T>(name); }
};

// Null while the control has no native peer, so a test can assert on the handle before it uses it.
HWND HandleOf(const ui::TControl& control) {
    return control.GetPeer() ? static_cast<HWND>(control.GetPeer()->NativeHandle()) : nullptr;
}

std::string ClassOf(HWND hwnd) {
    // Zeroed, so that a failed call reads as an empty name, which equals none of the expected
    // classes.
    char name[128] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    return name;
}

// Works for edit fields too, because their window belongs to this process. Text beyond 511 bytes
// is cut off.
std::string TextOf(HWND hwnd) {
    char text[512] = {};
    GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

// The bounds of a child window in its parent's client area.
ui::TRect RectInParent(HWND hwnd) {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    // A RECT is handed over as its two corner points. The null source window stands for screen
    // coordinates, which is what GetWindowRect returns.
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The message box the program shows now, if any (a dialog of this thread).
BOOL CALLBACK FindBox(HWND hwnd, LPARAM param) {
    // "#32770" is the system's window class for dialogs, and message boxes are dialogs.
    if (IsWindowVisible(hwnd) && ClassOf(hwnd) == "#32770") {
        *reinterpret_cast<HWND*>(param) = hwnd;
        // Ends the enumeration, so the first visible dialog is the one reported.
        return FALSE;
    }
    return TRUE;
}

// Null when no box is open. It looks only at windows of the calling thread, so it has to run on
// the thread that shows the box; the tests call it from timer handlers, which run while the box
// waits.
HWND OpenMessageBox() {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

BOOL CALLBACK CollectText(HWND hwnd, LPARAM param) {
    *reinterpret_cast<std::string*>(param) += TextOf(hwnd) + "\n";
    return TRUE;
}

// The message stands in a child window of the box, not in the box's own text, so the texts of all
// children are joined, one to a line. Button captions are among them, so search the result rather
// than compare it whole.
std::string TextsOf(HWND box) {
    std::string texts;
    EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

class BackendTest : public ::testing::Test {
  protected:
    // Closes every message box that opens, noting its texts.
    void AnswerMessageBoxes() {
        // A message box holds up its caller until it is answered, so the answer has to come from a
        // timer that ticks during the box's own message loop. Call this before the step that opens
        // the box.
        closer = new ui::TTimer(&app);
        closer->SetInterval(20);
        closer->OnTimer = [this](ui::TObject*) {
            if (HWND box = OpenMessageBox()) {
                // Each tick that finds a box adds an entry, so a box still open at the next tick
                // would be noted twice.
                boxTexts.push_back(TextsOf(box));
                // The same command as a press of the OK button. It is posted, so the box deals
                // with it after this handler has returned.
                PostMessageA(box, WM_COMMAND, IDOK, 0);
            }
        };
    }
    TControlsForm* ShowControls() {
        auto* form = ui::NewForm<TControlsForm>(&app);
        form->Show();
        return form;
    }

    // Must stay above `app`, which keeps to this backend: members are built in this order and
    // destroyed in reverse, so the backend is there for the application's whole life.
    std::unique_ptr<ui::Backend> backend = ui::CreateNativeBackend();
    ui::TApplication app{*backend};
    ui::TTimer* closer = nullptr;
    std::vector<std::string> boxTexts;
};

TEST_F(BackendTest, EachControlKindBecomesANativeWindowInItsPlace) {
    TControlsForm* form = ShowControls();
    const std::pair<const char*, const char*> cases[] = {
        {"Panel1", "KelvraPanel"}, {"SpeedButton1", "KelvraPaint"}, {"Label1", "KelvraPaint"},
        {"ListBox1", "ListBox"},   {"Splitter1", "KelvraPaint"},    {"Edit1", "Edit"},
        {"Button1", "Button"},     {"Bevel1", "KelvraPaint"},       {"Image1", "KelvraPaint"},
        {"Memo1", "Edit"}};
    for (auto [name, className] : cases) {
        auto* control = form->Get<ui::TControl>(name);
        HWND hwnd = HandleOf(*control);
        ASSERT_NE(hwnd, nullptr) << name;
        EXPECT_EQ(ClassOf(hwnd), className) << name;
        // The native parent must follow the library's: Label1 has to be a child of Panel1's
        // window, not of the form's.
        EXPECT_EQ(GetParent(hwnd), HandleOf(*control->Parent())) << name;
        // Both sides count from the parent's client area. Label1, designed as 60, 12, 80, 13, must
        // come out as left 60, top 12, right 140, bottom 25.
        EXPECT_EQ(RectInParent(hwnd), control->BoundsRect()) << name;
        EXPECT_TRUE(IsWindowVisible(hwnd)) << name;
    }
    EXPECT_EQ(ClassOf(HandleOf(*form)), "KelvraForm");
    EXPECT_EQ(TextOf(HandleOf(*form->Get<ui::TButton>("Button1"))), "Go");
}

TEST_F(BackendTest, FormFramesMatchTheClientSizeTheLibraryComputes) {
    const std::pair<ui::TFormBorderStyle, LONG> cases[] = {
        {ui::TFormBorderStyle::bsSizeable, WS_THICKFRAME},
        {ui::TFormBorderStyle::bsSingle, WS_CAPTION},
        {ui::TFormBorderStyle::bsDialog, WS_CAPTION},
        {ui::TFormBorderStyle::bsNone, WS_POPUP}};
    for (auto [style, expectedBit] : cases) {
        auto* form = new ui::TForm(&app);
        form->SetBorderStyle(style);
        // The client size is asked for before the window is shown, so the frame of each border
        // style has to be added around 300 by 200, not taken out of it.
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        form->Show();
        HWND hwnd = HandleOf(*form);
        RECT client;
        // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
        GetClientRect(hwnd, &client);
        EXPECT_EQ(client.right, 300) << static_cast<int>(style);
        EXPECT_EQ(client.bottom, 200) << static_cast<int>(style);
        EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & expectedBit) << static_cast<int>(style);
        delete form;
        // Deleting the form must take its native window with it, whatever the border style.
        EXPECT_FALSE(IsWindow(hwnd));
    }
}

TEST_F(BackendTest, WindowOrderStateAndListPropertiesReachTheWindows) {
    TControlsForm* form = ShowControls();
    // Taken once and used for all the checks that follow, so the changes of style and state must
    // reach this same window; a newly created one would leave the handle stale.
    HWND hwnd = HandleOf(*form);
    form->SetFormStyle(ui::TFormStyle::fsStayOnTop);
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    form->SetFormStyle(ui::TFormStyle::fsNormal);
    EXPECT_FALSE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);

    form->SetWindowState(ui::TWindowState::wsMaximized);
    EXPECT_TRUE(IsZoomed(hwnd));
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(form->Width(), rect.right - rect.left); // the library follows the window
    // 400 is the designed client width, so the form must really have grown.
    EXPECT_GT(form->Width(), 400);

    auto* list = form->Get<ui::TListBox>("ListBox1");
    list->SetItems({"one", "two", "three"});
    list->SetItemIndex(1);
    HWND listWindow = HandleOf(*list);
    EXPECT_EQ(SendMessageA(listWindow, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(listWindow, LB_GETCURSEL, 0, 0), 1);
    // The value of HorizontalExtent in kControls.
    EXPECT_EQ(SendMessageA(listWindow, LB_GETHORIZONTALEXTENT, 0, 0), 500);

    auto* memo = form->Get<ui::TMemo>("Memo1");
    memo->AddLine("first");
    memo->AddLine("second");
    HWND memoWindow = HandleOf(*memo);
    // The native edit field breaks lines at "\r\n"; there is none after the last line.
    EXPECT_EQ(TextOf(memoWindow), "first\r\nsecond");
    EXPECT_TRUE(GetWindowLongA(memoWindow, GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(GetWindowLongA(memoWindow, GWL_STYLE) & ES_CENTER);
}

// The list box reads the same as it shows: UTF-16 back from LB_GETTEXT.
std::vector<std::wstring> ListLines(HWND list) {
    std::vector<std::wstring> lines;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (WPARAM i = 0; i < static_cast<WPARAM>(count); ++i) {
        std::wstring line(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
        // LB_GETTEXTLEN may report more than the real length, so the line is cut to the count that
        // LB_GETTEXT returns. That count leaves out the closing null, for which the string has its
        // own place.
        line.resize(static_cast<std::size_t>(
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()))));
        lines.push_back(line);
    }
    return lines;
}

// Gives the expected text in whatever code page the machine has, so the test isn't tied to one. In
// a double-byte code page two bytes can make one character, hence the cut to the returned count.
std::wstring FromAnsi(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    return wide;
}

// Lines in UTF-8 show every script whatever the system's code page; lines in
// the program's text are read in the system's code page, as ever.
TEST_F(BackendTest, ListLinesShowInTheirEncoding) {
    TControlsForm* form = ShowControls();
    auto* list = form->Get<ui::TListBox>("ListBox1");
    HWND listWindow = HandleOf(*list);
    // The byte E9 followed by a space is not valid UTF-8, so this line comes out wrong if it is
    // read in the wrong encoding.
    const std::string ansi[] = {"Caf\xE9 (2)", "plain"};
    // The cases run in order on one list, so the second also checks that UTF-8 can be switched off
    // again. The book sign takes four bytes in UTF-8 and two UTF-16 units (D83D DCD6), which tests
    // characters beyond the first 65536.
    const struct {
        bool utf8;
        std::vector<std::string> items;
        std::vector<std::wstring> shown;
    } cases[] = {
        {true,
         {"\xD0\x9C\xD0\xB8\xD1\x80 (1)", "\xCE\xA9 \xE4\xB8\xAD", "\xF0\x9F\x93\x96 book"},
         {L"\x041C\x0438\x0440 (1)", L"\x03A9 \x4E2D", L"\xD83D\xDCD6 book"}},
        {false, {ansi[0], ansi[1]}, {FromAnsi(ansi[0]), L"plain"}},
    };
    for (const auto& c : cases) {
        // Set before the items, so that the lines are added under the encoding they are written
        // in.
        list->SetUtf8Items(c.utf8);
        list->SetItems(c.items);
        EXPECT_EQ(ListLines(listWindow), c.shown) << c.utf8;
    }

    // A UTF-8 line is measured as the characters it shows.
    list->SetUtf8Items(true);
    const std::wstring wide = L"\x041C\x0438\x0440 (1)";
    HDC dc = GetDC(listWindow);
    // A fresh device context holds the system's default font; without the list's own font
    // selected, the width would be that of other letters.
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(listWindow, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.data(), static_cast<int>(wide.size()), &size);
    // The earlier font goes back in before the context is released, as GDI asks.
    SelectObject(dc, old);
    ReleaseDC(listWindow, dc);
    // The line has 10 bytes but 7 characters; measuring the bytes one by one would give another
    // width.
    EXPECT_EQ(list->ItemWidth("\xD0\x9C\xD0\xB8\xD1\x80 (1)"), size.cx);
    list->SetUtf8Items(false);
    EXPECT_EQ(list->ItemWidth("plain"), list->TextWidth("plain"));
}

TEST_F(BackendTest, UserInputReachesTheControls) {
    TControlsForm* form = ShowControls();
    int clicks = 0, toolClicks = 0, labelClicks = 0;
    form->Get<ui::TButton>("Button1")->OnClick = [&](ui::TObject*) { ++clicks; };
    form->Get<ui::TSpeedButton>("SpeedButton1")->OnClick = [&](ui::TObject*) { ++toolClicks; };
    form->Get<ui::TLabel>("Label1")->OnClick = [&](ui::TObject*) { ++labelClicks; };
    // The native button turns this one message into a full press and release. The painted controls
    // below don't know it and get the two mouse messages themselves.
    SendMessageA(HandleOf(*form->Get<ui::TButton>("Button1")), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    for (const char* name : {"SpeedButton1", "Label1"}) {
        HWND hwnd = HandleOf(*form->Get<ui::TControl>(name));
        SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    }
    EXPECT_EQ(toolClicks, 1);
    EXPECT_EQ(labelClicks, 1);

    // A key press handler may replace the character.
    auto* edit = form->Get<ui::TEdit>("Edit1");
    edit->OnKeyPress = [](ui::TObject*, char& key) { key = key == 'a' ? 'b' : key; };
    for (char c : std::string("abc"))
        SendMessageA(HandleOf(*edit), WM_CHAR, static_cast<unsigned char>(c), 0);
    // Only the "a" is replaced, so "abc" arrives as "bbc".
    EXPECT_EQ(edit->Text(), "bbc");

    // Tab moves on to the next control that takes the focus.
    SetFocus(HandleOf(*edit));
    // Posted rather than sent, because moving the focus is the work of the message loop, which
    // ProcessMessages runs next.
    PostMessageA(HandleOf(*edit), WM_KEYDOWN, VK_TAB, 0);
    app.ProcessMessages();
    // Button1 is the next control after Edit1 in kControls.
    EXPECT_EQ(GetFocus(), HandleOf(*form->Get<ui::TButton>("Button1")));
    // The Tab must not land in the field as a character.
    EXPECT_EQ(edit->Text(), "bbc");

    auto* list = form->Get<ui::TListBox>("ListBox1");
    list->SetItems({"one", "two", "three"});
    list->SetItemIndex(0);
    SendMessageA(HandleOf(*list), WM_KEYDOWN, VK_DOWN, 0);
    // The native list moved its own selection from 0 to 1; the library has to learn of it.
    EXPECT_EQ(list->ItemIndex(), 1);

    // Dragging the splitter 40 pixels to the right widens the list.
    HWND splitter = HandleOf(*form->Get<ui::TSplitter>("Splitter1"));
    SendMessageA(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 10));
    SendMessageA(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 10));
    EXPECT_EQ(list->Width(), 120); // the layout changes when the drag ends
    // Positions count from the splitter's own corner, and it stays put during the drag: from 1 to
    // 41 is 40 pixels, so the list goes from 120 to 160.
    SendMessageA(splitter, WM_LBUTTONUP, 0, MAKELPARAM(41, 10));
    EXPECT_EQ(list->Width(), 160);
    EXPECT_EQ(RectInParent(HandleOf(*list)).right, 160);

    bool closeAsked = false;
    form->OnClose = [&](ui::TObject*, ui::TCloseAction& action) {
        closeAsked = true;
        // The handler's choice must win: with caNone the window stays open and visible.
        action = ui::TCloseAction::caNone;
    };
    SendMessageA(HandleOf(*form), WM_CLOSE, 0, 0);
    EXPECT_TRUE(closeAsked);
    EXPECT_TRUE(IsWindowVisible(HandleOf(*form)));
}

// Keys go to the form before the focused control; assistive tools read the
// names the program gave its controls as their window text.
TEST_F(BackendTest, TheFormSeesKeysFirstAndControlsCarryTheirNames) {
    TControlsForm* form = ShowControls();
    std::vector<ui::TKeyStroke> strokes;
    form->OnShortcut = [&](ui::TObject*, const ui::TKeyStroke& stroke) {
        strokes.push_back(stroke);
        return true;
    };
    auto* edit = form->Get<ui::TEdit>("Edit1");
    const std::string before = edit->Text();
    BYTE keys[256];
    GetKeyboardState(keys);
    // A posted key message doesn't say whether Ctrl is held; that is read from the thread's
    // keyboard state, where the high bit (0x80) means down.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    PostMessageA(HandleOf(*edit), WM_KEYDOWN, VK_OEM_PLUS, 0);
    // The plus key has to be handled while Ctrl still counts as down, so the loop runs before the
    // state is put back.
    app.ProcessMessages();
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    PostMessageA(HandleOf(*edit), WM_KEYDOWN, VK_F5, 0);
    PostMessageA(HandleOf(*edit), WM_KEYDOWN, 'A', 0); // not one of the library's keys
    app.ProcessMessages();
    // The flag marks Ctrl: set for the plus key, left out for F5. The letter A is not in the list
    // at all.
    EXPECT_EQ(strokes, (std::vector<ui::TKeyStroke>{{ui::TKey::kPlus, true}, {ui::TKey::kF5}}));
    // With Shift up, the message loop turns the A key into a small "a".
    EXPECT_EQ(edit->Text(), before + "a"); // the field still gets its own keys

    auto* button = form->Get<ui::TSpeedButton>("SpeedButton1");
    button->SetAccessibleName("Back");
    auto* list = form->Get<ui::TListBox>("ListBox1");
    list->SetAccessibleName("Search results:");
    char text[64] = {};
    GetWindowTextA(HandleOf(*button), text, sizeof text);
    EXPECT_STREQ(text, "Back");
    GetWindowTextA(HandleOf(*list), text, sizeof text);
    // A list box shows no text of its own, so its window text is free to carry the name.
    EXPECT_STREQ(text, "Search results:");
}

TEST_F(BackendTest, PicturesAndHintsShow) {
    TControlsForm* form = ShowControls();
    BmpSpec spec;
    spec.width = 4;
    spec.height = 3;
    // One entry for each of the 4 by 3 pixels. Pure green reads the same in RGB and BGR order.
    spec.pixels.assign(12, 0x00FF00);
    ui::TBitmap picture;
    picture.LoadFromBytes(MakeBmp(spec));
    auto* image = form->Get<ui::TImage>("Image1");
    image->SetPicture(picture);
    HWND hwnd = HandleOf(*image);
    // Paints at once, without waiting for the message loop, so the pixel can be read straight
    // away.
    UpdateWindow(hwnd);
    HDC dc = GetDC(hwnd);
    EXPECT_EQ(GetPixel(dc, 35, 25), RGB(0, 255, 0)); // stretched over the whole control
    ReleaseDC(hwnd, dc);

    HWND tips = FindWindowA(TOOLTIPS_CLASSA, nullptr);
    ASSERT_NE(tips, nullptr);
    // SpeedButton1 is the only control in kControls with a hint. Switching its ShowHint off must
    // take the tool out again, not just leave it silent.
    EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
    form->Get<ui::TSpeedButton>("SpeedButton1")->SetShowHint(false);
    EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 0);
}

TEST_F(BackendTest, ExceptionInAHandlerIsReportedAndTheLoopGoesOn) {
    TControlsForm* form = ShowControls();
    app.SetTitle("Reader");
    int clicks = 0;
    form->Get<ui::TButton>("Button1")->OnClick = [&](ui::TObject*) {
        // Only the first click throws; the second shows that the button still works after the
        // report.
        if (++clicks == 1)
            throw Exception("Something went wrong");
    };
    // Has to come before the click: SendMessage returns only after the handler is done and the
    // error box has been closed.
    AnswerMessageBoxes();
    HWND button = HandleOf(*form->Get<ui::TButton>("Button1"));
    SendMessageA(button, BM_CLICK, 0, 0);
    // Asserted, because the next line reads the first entry.
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_NE(boxTexts[0].find("Something went wrong"), std::string::npos);
    SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(boxTexts.size(), 1u);
    EXPECT_FALSE(app.Terminated());
}

TEST_F(BackendTest, TimersTickWhileAMessageBoxIsOpen) {
    int ticks = 0;
    ui::TTimer timer(&app);
    timer.SetInterval(10);
    timer.OnTimer = [&](ui::TObject*) {
        // Nothing else closes the box, so ShowMessage can return only if the timer ticks while the
        // box is open.
        if (++ticks == 3)
            PostMessageA(OpenMessageBox(), WM_COMMAND, IDOK, 0);
    };
    app.ShowMessage("Welcome");
    EXPECT_GE(ticks, 3);
}

TEST_F(BackendTest, AMessageBoxStaysWhenTheWindowActiveAtItsStartIsDestroyed) {
    // The splash is the active window while the main window's set-up shows a
    // message; its timer destroys it while the message is still on screen.
    auto* splash = ui::NewForm<TControlsForm>(&app);
    splash->SetFormStyle(ui::TFormStyle::fsStayOnTop);
    splash->Show();
    HWND splashWindow = HandleOf(*splash);
    // Without the splash as the active window the test would prove nothing, since the box would
    // not start out from it.
    ASSERT_EQ(GetActiveWindow(), splashWindow);
    int ticks = 0;
    bool boxOutlivedTheSplash = false;
    ui::TTimer timer(&app);
    timer.SetInterval(20);
    timer.OnTimer = [&](ui::TObject*) {
        ++ticks;
        // The first tick lets the box come up, the second destroys the splash from inside the
        // box's loop, and the later ones look whether the box is still there.
        if (ticks == 2) {
            splash->Hide();
            delete splash;
        } else if (ticks > 2) {
            HWND box = OpenMessageBox();
            boxOutlivedTheSplash = box != nullptr;
            if (box || ticks > 200)
                PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
    };
    app.ShowMessage("Welcome");
    timer.SetEnabled(false);
    EXPECT_FALSE(IsWindow(splashWindow));
    EXPECT_TRUE(boxOutlivedTheSplash);
}

// A posted action runs from the message window's procedure. Without an
// application object nothing reports its exception on the way, and the
// exception must still stop there: on i686 it cannot unwind through the
// system's frames of the message dispatch.
TEST(WindowProcedureBoundary, AnExceptionStopsAtTheWindowProcedure) {
    std::unique_ptr<ui::Backend> backend = ui::CreateNativeBackend();
    bool nextActionRan = false;
    backend->Post([] { throw Exception("from a posted action"); });
    // Queued behind the throwing action, so it runs only if the exception stopped there and the
    // loop went on.
    backend->Post([&] { nextActionRan = true; });
    backend->ProcessMessages();
    EXPECT_TRUE(nextActionRan);
}

TEST_F(BackendTest, TerminateEndsAModalLoopAndRun) {
    TControlsForm* main = nullptr;
    app.CreateForm(main);
    main->Show();
    auto* dialog = ui::NewForm<TControlsForm>(&app);
    bool mainDisabledMeanwhile = false;
    ui::TTimer timer(&app);
    timer.SetInterval(30);
    timer.OnTimer = [&](ui::TObject*) {
        // Read from inside the modal loop, the only time when the main window should be disabled.
        mainDisabledMeanwhile = !IsWindowEnabled(HandleOf(*main));
        // Nothing closes the dialog itself, so ShowModal returns only if its loop heeds Terminate.
        app.Terminate();
    };
    dialog->ShowModal();
    EXPECT_TRUE(mainDisabledMeanwhile);
    // The main window must be enabled again even when the modal loop ends this way.
    EXPECT_TRUE(IsWindowEnabled(HandleOf(*main)));
    app.Run(); // terminated already: returns at its first look
    SUCCEED();
}

// A logout asks every top-level window; the reader agrees, then keeps what it
// must once, shows nothing, and ends; a cancelled logout changes nothing.
TEST_F(BackendTest, TheEndOfTheSessionKeepsDataOnceAndEndsWithoutClosing) {
    TControlsForm* main = nullptr;
    app.CreateForm(main);
    main->Show();
    auto* other = ui::NewForm<TControlsForm>(&app);
    other->Show();
    int kept = 0;
    int closes = 0;
    app.OnEndSession = [&] { ++kept; };
    main->OnClose = [&](ui::TObject*, ui::TCloseAction&) { ++closes; };
    for (ui::TForm* form : {static_cast<ui::TForm*>(main), static_cast<ui::TForm*>(other)})
        EXPECT_EQ(SendMessageA(HandleOf(*form), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    // FALSE tells the window that the session goes on after all, so no data is kept and the
    // program isn't ended.
    SendMessageA(HandleOf(*main), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    EXPECT_EQ(kept, 0);
    EXPECT_FALSE(app.Terminated());
    // Both windows get the message, as in a real logout, yet the data must be kept once and not
    // twice.
    for (ui::TForm* form : {static_cast<ui::TForm*>(main), static_cast<ui::TForm*>(other)})
        SendMessageA(HandleOf(*form), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(app.Terminated());
    // The handler refers to the local `kept`, while `app` lives on in the fixture after this body
    // ends, so it is taken off here.
    app.OnEndSession = nullptr;
}

TEST_F(BackendTest, ClosingTheMainWindowEndsRunAndReleaseDestroysLater) {
    TControlsForm* main = nullptr;
    app.CreateForm(main);
    auto* other = ui::NewForm<TControlsForm>(&app);
    other->Show();
    // Kept now because `other` may not be used after Run: the form is gone by then.
    HWND otherWindow = HandleOf(*other);
    auto alive = other->LifeToken();
    other->Release();
    // Release only marks the form for later; the token expires once the form is really destroyed,
    // which happens during Run.
    EXPECT_FALSE(alive.expired());
    ui::TTimer timer(&app);
    timer.SetInterval(30);
    // Closing the main window is the only thing here that makes Run return.
    timer.OnTimer = [&](ui::TObject*) { PostMessageA(HandleOf(*main), WM_CLOSE, 0, 0); };
    app.Run();
    EXPECT_TRUE(alive.expired());
    EXPECT_FALSE(IsWindow(otherWindow));
    EXPECT_TRUE(app.Terminated());
}

TEST_F(BackendTest, BusyCursorAndCommonControlsSix) {
    TControlsForm* form = ShowControls();
    app.SetCursor(ui::TCursor::crHourGlass);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
    // Over any control the busy cursor wins while it is set.
    HWND label = HandleOf(*form->Get<ui::TLabel>("Label1"));
    // The message the system sends when the mouse moves over a client area, so no real mouse is
    // needed.
    SendMessageA(label, WM_SETCURSOR, reinterpret_cast<WPARAM>(label),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
    app.SetCursor(ui::TCursor::crDefault);
    SendMessageA(label, WM_SETCURSOR, reinterpret_cast<WPARAM>(label),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // Label1 has crHandPoint in kControls, which must come back once the busy cursor is off.
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));

    // The manifest brings version 6 of the common controls: the system loads
    // them from its side-by-side store, not from the system folder.
    HMODULE comctl = GetModuleHandleA("comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(comctl, path, MAX_PATH);
    std::string lower = path;
    // The case of the path may differ between systems. The cast is needed because tolower is
    // undefined for negative char values.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find("microsoft.windows.common-controls_6595b64144ccf1df_6."),
              std::string::npos)
        << path;
}

TEST_F(BackendTest, TextMeasuresFollowTheFont) {
    ui::TFont font;
    EXPECT_EQ(backend->TextWidth(font, ""), 0);
    EXPECT_GT(backend->TextWidth(font, "WWWW"), backend->TextWidth(font, "iiii"));
    ui::TFont bold = font;
    bold.bold = true;
    // Not strictly greater, because a bold face may be just as wide as the plain one.
    EXPECT_GE(backend->TextWidth(bold, "Reader"), backend->TextWidth(font, "Reader"));
    ui::TFont large = font;
    large.size = 16;
    EXPECT_GT(backend->TextHeight(large), backend->TextHeight(font));
    EXPECT_EQ(backend->ScreenSize(),
              (ui::TSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
}

} // namespace
