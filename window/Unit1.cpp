/*
 * Runs the book's main window from set-up to clean-up. FormCreate reads the settings entry, which
 * fills the shared settings, then builds the toolbar and opens the first page. Pages come either
 * from files extracted to a temporary folder or through a registered page protocol; feature flag
 * 17 picks the way, and PageBase is the prefix of page addresses in both. Toolbar clicks go to the
 * browser, or to a fixed page list when flag 19 is '1'. The search panel fills the result list and
 * opens its hits, closing stores the bookmark, and FormDestroy undoes whichever page source was
 * set up.
 */
#include "window/Unit1.h"

#include "archive/EntryNames.h"

#include "window/BookmarkPage.h"
#include "window/EntryLines.h"
#include "window/FullTextSearch.h"
#include "window/SearchPump.h"
#include "window/Settings.h"
#include "window/Unit1Form.h"
#include "window/Unit2.h"

#include "archive/Extract.h"
#include "archive/SimExe.h"
#include "delivery/EmbeddedWB.h"
#include "delivery/eProtocol.h"
#include "sys/Bookmark.h"
#include "sys/Files.h"
#include "sys/Keyboard.h"
#include "sys/Shell.h"
#include "sys/Text.h"
#include "sys/WideText.h"
#include "ui/Application.h"
#include "ui/Colors.h"
#include "ui/IniFile.h"
#include "ui/Streams.h"

#include <algorithm>
#include <optional>

using namespace Unit1;

namespace Unit1 {

// Filled when flag 19 is '1' and otherwise left empty, which listaNext and listaBack take as
// nothing to do.
std::vector<std::string> PageList;
// Position of Back and Next in PageList, from 0 to PageCount - 1. Opening a page by other means
// does not move it.
int PageIndex = 0;
int PageCount = 0;
// Read once at set-up by doregistry; stays empty when bookmarks are turned off.
std::string SavedBookmark;
// Entry names of the hits, in step with the lines of ListBox1: the selected line's index is the
// index here.
std::vector<std::string> SearchHits;

} // namespace Unit1

namespace {

constexpr int kToolButtonStep = 58; // button width 57 plus one pixel

// An archive picture: an empty entry gives an empty picture; anything that is
// not a Windows bitmap fails with "Bitmap image is not valid".
ui::TBitmap PictureFromEntry(const std::string& bytes) {
    ui::TBitmap picture;
    if (bytes.empty())
        return picture;
    ui::TMemoryStream stream;
    StringToStream(bytes, stream);
    picture.LoadFromStream(stream);
    return picture;
}

} // namespace

// The base constructor receives the form definition, so the controls can be looked up by name in
// this list. A name here must match the one in the definition, and a renamed control has to change
// in both places.
TForm1::TForm1(ui::TComponent* owner)
    : TForm(owner, Form1Definition()), Panel1(Find<ui::TPanel>("Panel1")),
      SpeedButton1(Find<ui::TSpeedButton>("SpeedButton1")),
      SpeedButton2(Find<ui::TSpeedButton>("SpeedButton2")),
      SpeedButton3(Find<ui::TSpeedButton>("SpeedButton3")),
      SpeedButton4(Find<ui::TSpeedButton>("SpeedButton4")),
      SpeedButton5(Find<ui::TSpeedButton>("SpeedButton5")),
      SpeedButton6(Find<ui::TSpeedButton>("SpeedButton6")),
      SpeedButton7(Find<ui::TSpeedButton>("SpeedButton7")),
      SpeedButton8(Find<ui::TSpeedButton>("SpeedButton8")),
      SpeedButton9(Find<ui::TSpeedButton>("SpeedButton9")), Image1(Find<ui::TImage>("Image1")),
      Panel2(Find<ui::TPanel>("Panel2")), Splitter1(Find<ui::TSplitter>("Splitter1")),
      webbrowser1(Find<TEmbeddedWB>("webbrowser1")), Panel3(Find<ui::TPanel>("Panel3")),
      SpeedButton10(Find<ui::TSpeedButton>("SpeedButton10")), Bevel3(Find<ui::TBevel>("Bevel3")),
      Label4(Find<ui::TLabel>("Label4")), Button2(Find<ui::TButton>("Button2")),
      Bevel1(Find<ui::TBevel>("Bevel1")), Label1(Find<ui::TLabel>("Label1")),
      Edit1(Find<ui::TEdit>("Edit1")), Button1(Find<ui::TButton>("Button1")),
      Bevel2(Find<ui::TBevel>("Bevel2")), Label2(Find<ui::TLabel>("Label2")),
      Panel4(Find<ui::TPanel>("Panel4")), Label3(Find<ui::TLabel>("Label3")),
      ListBox1(Find<ui::TListBox>("ListBox1")), Memo1(Find<ui::TMemo>("Memo1")) {
    OnCreate = [this](ui::TObject*) { FormCreate(); };
    OnShow = [this](ui::TObject*) { FormShow(); };
    OnClose = [this](ui::TObject*, ui::TCloseAction& action) { FormClose(action); };
    OnDestroy = [this](ui::TObject*) { FormDestroy(); };
    // The handler holds a bare pointer to this window, so the destructor has to clear it;
    // otherwise the end of a session could call into a window that is gone.
    if (ui::Application)
        ui::Application->OnEndSession = [this] { FormEndSession(); };

    SpeedButton1->OnClick = [this](ui::TObject*) { SpeedButton1Click(); };
    SpeedButton2->OnClick = [this](ui::TObject*) { SpeedButton2Click(); };
    SpeedButton3->OnClick = [this](ui::TObject*) { SpeedButton3Click(); };
    SpeedButton4->OnClick = [this](ui::TObject*) { SpeedButton4Click(); };
    SpeedButton5->OnClick = [this](ui::TObject*) { SpeedButton5Click(); };
    SpeedButton6->OnClick = [this](ui::TObject*) { SpeedButton6Click(); };
    SpeedButton7->OnClick = [this](ui::TObject*) { SpeedButton7Click(); };
    SpeedButton8->OnClick = [this](ui::TObject*) { SpeedButton8Click(); };
    SpeedButton9->OnClick = [this](ui::TObject*) { SpeedButton9Click(); };
    SpeedButton10->OnClick = [this](ui::TObject*) { SpeedButton10Click(); };
    Image1->OnClick = [this](ui::TObject*) { Image1Click(); };
    Button1->OnClick = [this](ui::TObject*) { Button1Click(); };
    Button2->OnClick = [this](ui::TObject*) { Button2Click(); };
    Edit1->OnKeyPress = [this](ui::TObject*, char& key) { Edit1KeyPress(key); };
    ListBox1->OnClick = [this](ui::TObject*) { ListBox1Click(); };
    Splitter1->OnMoved = [this](ui::TObject*) { Splitter1Moved(); };

    webbrowser1->OnCommandStateChange = [this](ui::TObject* sender, int command,
                                               std::int16_t enable) {
        webbrowser1CommandStateChange(sender, command, enable);
    };
    webbrowser1->OnDocumentComplete = [this](ui::TObject* sender, void* document,
                                             const std::wstring& url) {
        webbrowser1DocumentComplete(sender, document, url);
    };
    webbrowser1->OnShowContextMenu = [this](ui::TObject*, std::uint32_t menuKind, const void* point,
                                            void* commandTarget, void* element) {
        return webbrowser1ShowContextMenu(menuKind, point, commandTarget, element);
    };
    webbrowser1->OnTranslateAccelerator = [this](ui::TObject*, const void* message,
                                                 const void* commandGroup,
                                                 std::uint32_t commandId) {
        return webbrowser1TranslateAccelerator(message, commandGroup, commandId);
    };
}

TForm1::~TForm1() {
    if (ui::Application)
        ui::Application->OnEndSession = nullptr;
    // The base class would run OnDestroy only after this part of the window
    // is gone; the clean-up needs the browser and the controls.
    if (OnDestroy) {
        ui::DispatchEvent([this] { OnDestroy(this); });
        // Cleared so that the base class does not run the clean-up a second time.
        OnDestroy = nullptr;
    }
}

// Takes 1 to 9 without a check; callers pass loop counters or numbers from the settings.
ui::TSpeedButton* TForm1::ToolButton(int number) const {
    ui::TSpeedButton* const buttons[9] = {SpeedButton1, SpeedButton2, SpeedButton3,
                                          SpeedButton4, SpeedButton5, SpeedButton6,
                                          SpeedButton7, SpeedButton8, SpeedButton9};
    return buttons[number - 1];
}

// ----------------------------------------------------------------- set-up

std::vector<std::string> TForm1::LinesThroughMemo(const std::string& entryText, bool keep) {
    // The memo is shared by several calls, so lines kept from an earlier one are dropped first.
    Memo1->ClearLines();
    for (std::string& line : SplitEntryLines(entryText))
        Memo1->AddLine(std::move(line));
    // The lines are copied out before the memo may be cleared, so the result is the same for both
    // values of `keep`.
    std::vector<std::string> lines = Memo1->Lines();
    if (!keep)
        Memo1->ClearLines();
    return lines;
}

// The order matters throughout: settings come first, then the trimmed title that the bookmark key
// is made of, then the toolbar and the page list, and the page source last, just before the
// browser is sent to its first address.
void TForm1::FormCreate() {
    {
        ui::TMemIniFile ini(SettingsIniName());
        ini.SetStrings(LinesThroughMemo(ReadEntry("XSE1.KELC"), false));

        SettingsTargets targets;
        targets.maximise = [this] { SetWindowState(ui::TWindowState::wsMaximized); };
        targets.setWidth = [this](int width) { SetWidth(width); };
        targets.setHeight = [this](int height) { SetHeight(height); };
        // Only a refusal has an effect: the border becomes fixed and the maximise button goes,
        // while minimising stays possible.
        targets.setResizable = [this](bool resizable) {
            if (resizable)
                return;
            SetBorderStyle(ui::TFormBorderStyle::bsSingle);
            SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
        };
        targets.centreOnScreen = [this] { SetPosition(ui::TPosition::poScreenCenter); };
        targets.setSpeedButtonCaption = [this](int number, const std::string& caption) {
            ToolButton(number)->SetCaption(caption);
        };
        targets.setLabel4Caption = [this](const std::string& text) { Label4->SetCaption(text); };
        targets.setButton2Caption = [this](const std::string& text) { Button2->SetCaption(text); };
        targets.setLabel1Caption = [this](const std::string& text) { Label1->SetCaption(text); };
        // The text handed in is ignored; the button takes the caption SpeedButton6 has at that
        // moment, so a caption given to SpeedButton6 later does not reach it.
        targets.setButton1Caption = [this](const std::string&) {
            Button1->SetCaption(SpeedButton6->Caption());
        };
        targets.setLabel2Caption = [this](const std::string& text) { Label2->SetCaption(text); };
        targets.setSpeedButton10Hint = [this](const std::string& text) {
            SpeedButton10->SetHint(text);
        };
        ReadSettings(ini, targets);
    } // the INI reader and its lines are released here

    // Must precede doregistry, because the title is part of the bookmark's key and the same key is
    // built again when the bookmark is written.
    title = Trim(title);
    doregistry();
    if (!title.empty()) {
        SetCaption(title);
        ui::Application->SetTitle(title);
    }
    // Without feature flags no toolbar is set up and no page is opened. FormDestroy makes the same
    // test, since there is then no protocol or folder to undo.
    if (FeatureFlags.empty())
        return;

    set_toolbar();
    if (!start.empty())
        ui::Application->ShowMessage(start);

    // In list mode Back and Next wrap around, so both are enabled for good;
    // webbrowser1CommandStateChange leaves them alone in this mode.
    if (FeatureFlagIs(19, '1')) {
        extract_olista();
        SpeedButton1->SetEnabled(true);
        SpeedButton2->SetEnabled(true);
        PageIndex = 0;
        PageCount = static_cast<int>(PageList.size());
        // A home page named by the settings wins over the first page of the list. This has to be
        // settled before StartAddress uses it.
        if (home.empty())
            home = PageList[0];
    }

    webbrowser1->GoOnline();
    if (FeatureFlagIs(17, '1')) {
        // PageBase is known before the first file is written, so that the
        // folder is removed at exit even when the extraction fails.
        ExtractToTempFolder(
            [](const std::string& address) { PageBase = sys::PathToWide(address); });
        webbrowser1->Navigate2(StartAddress());
    } else {
        // The protocol has to be known before the browser is given an address that depends on it.
        RegisterPageProtocol();
        webbrowser1->Navigate(StartAddress());
    }
}

// A page the bookmark may open: a page entry of this book (a damaged one
// included: it shows its error as any link to it would).
static bool IsBookPage(const std::string& name) {
    if (IsResourceName(name))
        return false;
    try {
        return !ReadEntry(name).empty();
    } catch (const std::exception&) {
        return true;
    }
}

// Prefers the bookmark and falls back to the home page when bookmarks are off, none is stored, or
// BookmarkAddress gives nothing for it.
std::wstring TForm1::StartAddress() const {
    if (BookmarkEnabled && !SavedBookmark.empty()) {
        const std::string base = sys::WideToAnsi(PageBase);
        const std::string address = BookmarkAddress(SavedBookmark, base, IsBookPage);
        // A page of the book goes under the wide page base itself: in folder
        // mode that is a path, which may hold letters outside the ANSI code page.
        if (!address.empty() && address.compare(0, base.size(), base) == 0)
            return PageBase + sys::AnsiToWide(address.substr(base.size()));
        // An address that does not begin with the page base is used whole, as it stands.
        if (!address.empty())
            return sys::AnsiToWide(address);
    }
    return PageBase + sys::AnsiToWide(home);
}

// Applies the colours, then shows and places the chosen buttons, then loads the book's own
// pictures. Empty colour settings leave the designed colours.
void TForm1::set_toolbar() {
    if (!bgColor.empty())
        Panel1->SetColor(ui::StringToColor(bgColor));
    if (!txColor.empty()) {
        const ui::TColor color = ui::StringToColor(txColor);
        for (int number = 1; number <= 9; ++number)
            ToolButton(number)->SetFontColor(color);
    }
    // Flag 18 removes the whole toolbar; returning here also spares reading the logo and button
    // pictures, which would not be seen.
    if (FeatureFlagIs(18, '1')) {
        Panel1->Hide();
        Panel1->SetEnabled(false);
        return;
    }

    // Shown buttons are packed from the left without gaps. With flags 0 and 3 alone set to '1',
    // Back lands at 0 and Home at 58 instead of at 3 * 58 = 174.
    int left = 0;
    for (int number = 1; number <= 9; ++number) {
        if (!FeatureFlagIs(static_cast<std::size_t>(number - 1), '1'))
            continue;
        ui::TSpeedButton* button = ToolButton(number);
        button->Show();
        button->SetLeft(left);
        left += kToolButtonStep;
    }

    // Flag 15 has three outcomes: '1' loads the book's logo, '2' hides the image, and another
    // value leaves the designed picture. Flag 16 counts only together with '1'.
    if (FeatureFlagIs(15, '1')) {
        Image1->SetPicture(PictureFromEntry(ReadEntry("LOGO.KELC")));
        if (FeatureFlagIs(16, '1'))
            Image1->SetStretch(true);
    }
    if (FeatureFlagIs(15, '2'))
        Image1->Hide();

    // Entries B1.KELC to B9.KELC replace the button pictures; an empty entry keeps the designed
    // one.
    for (int number = 1; number <= 9; ++number) {
        std::string entry(1, 'B');
        entry += std::to_string(number);
        entry += ".KELC";
        const std::string bytes = ReadEntry(entry);
        if (!bytes.empty())
            ToolButton(number)->SetGlyph(PictureFromEntry(bytes));
    }
}

void TForm1::FormShow() {
    webbrowser1->FocusDocument();
}

// Focus returns to the page after each completed load, so that keys reach the document. hitFind_
// is then told, having received the query from Button1Click and the opened hit from ListBox1Click.
void TForm1::webbrowser1DocumentComplete(ui::TObject*, void*, const std::wstring&) {
    webbrowser1->FocusDocument();
    hitFind_.DocumentComplete(*webbrowser1);
}

// ------------------------------------------------------------- navigation

void TForm1::OpenPage(const std::string& name) {
    // The name is relative to the book; PageBase turns it into a file path or a protocol address,
    // and the call used matches the one FormCreate chose for the first page.
    const std::wstring address = PageBase + sys::AnsiToWide(name);
    if (FeatureFlagIs(17, '1'))
        webbrowser1->Navigate2(address);
    else
        webbrowser1->Navigate(address);
}

// The lines stay in the memo as well as in PageList, unlike those of the settings entry.
void TForm1::extract_olista() {
    PageList = LinesThroughMemo(ReadEntry("XSE2.KELC"), true);
}

// Wraps at the end: with three pages the index runs 0, 1, 2 and then 0 again. PageCount must equal
// the size of PageList for the index to stay in range.
void TForm1::listaNext() {
    if (PageList.empty())
        return; // the list was never built (its set-up step failed)
    if (PageIndex < PageCount - 1)
        ++PageIndex;
    else
        PageIndex = 0;
    OpenPage(Trim(PageList[static_cast<std::size_t>(PageIndex)]));
}

void TForm1::listaBack() {
    if (PageList.empty())
        return;
    // The mirror of listaNext: from index 0 it goes to the last page, index 2 of three.
    if (PageIndex != 0)
        --PageIndex;
    else
        PageIndex = PageCount - 1;
    OpenPage(Trim(PageList[static_cast<std::size_t>(PageIndex)]));
}

void TForm1::SpeedButton1Click() {
    if (FeatureFlagIs(19, '1'))
        listaBack();
    else
        webbrowser1->GoBack();
}

void TForm1::SpeedButton2Click() {
    if (FeatureFlagIs(19, '1'))
        listaNext();
    else
        webbrowser1->GoForward();
}

void TForm1::SpeedButton3Click() {
    webbrowser1->Refresh();
}

// PageIndex keeps its place, so in list mode Next goes on from the page last reached through the
// list, not from the home page.
void TForm1::SpeedButton4Click() {
    OpenPage(home);
}

void TForm1::SpeedButton5Click() {
    webbrowser1->Stop();
}

void TForm1::SpeedButton6Click() {
    Splitter1->Show();
    Panel2->Show();
}

// The query and the results are kept, so opening the panel again shows the last search.
void TForm1::SpeedButton10Click() {
    Panel2->Hide();
    Splitter1->Hide();
}

void TForm1::SpeedButton7Click() {
    webbrowser1->PrintPage();
}

// The about box borrows its wording from this window, so it follows the book's language: the
// button takes the close hint, the title the toolbar caption. Empty fields are left out together
// with their blank line.
void TForm1::SpeedButton8Click() {
    Form2->Button1->SetCaption(SpeedButton10->Hint());
    Form2->SetCaption(SpeedButton8->Caption());
    Form2->aboutms->ClearLines();
    Form2->aboutms->AddLine("");
    for (const std::string* value : {&title, &enumber, &author, &web, &email, &about}) {
        if (value->empty())
            continue;
        Form2->aboutms->AddLine(*value);
        Form2->aboutms->AddLine("");
    }
    Form2->ShowModal();
}

void TForm1::SpeedButton9Click() {
    Close();
}

void TForm1::Image1Click() {
    if (logoURL.empty())
        return;
    // The shell call gets the main window as owner where it has a native handle, and a null
    // pointer otherwise.
    ui::TForm* main = ui::Application ? ui::Application->MainForm() : nullptr;
    void* owner = main && main->GetPeer() ? main->GetPeer()->NativeHandle() : nullptr;
    sys::OpenWithShell(logoURL, owner);
}

// Command 1 reports whether going forward is possible, command 2 going back. The state matters
// only when flag 19 is '0', where the buttons follow the browser's history. The value is compared
// with 0 because the browser's true is -1, not 1.
void TForm1::webbrowser1CommandStateChange(ui::TObject*, int command, std::int16_t enable) {
    if (!FeatureFlagIs(19, '0'))
        return;
    if (command == 1)
        SpeedButton2->SetEnabled(enable != 0);
    else if (command == 2)
        SpeedButton1->SetEnabled(enable != 0);
}

// Answering "handled" without showing anything suppresses the browser's own context menu.
BrowserAnswer TForm1::webbrowser1ShowContextMenu(std::uint32_t, const void*, void*, void*) {
    return FeatureFlagIs(10, '1') ? kBrowserHandled : kBrowserDefault;
}

// While Ctrl is held, every accelerator is reported as handled, whatever key it is, so the browser
// does not act on it.
BrowserAnswer TForm1::webbrowser1TranslateAccelerator(const void*, const void*, std::uint32_t) {
    return sys::CtrlKeyDown() ? kBrowserHandled : kBrowserDefault;
}

// -------------------------------------------------- bookmark and the end

// The bookmark's key: the title as trimmed at set-up directly followed by the
// number, built afresh at every access.
static std::string EbookKey() {
    return title + enumber;
}

void TForm1::doregistry() {
    if (BookmarkEnabled)
        SavedBookmark = sys::ReadBookmark(EbookKey());
}

// The page is stored relative to the book, so that it opens under the next
// run's page base (see BookmarkPage.h).
void TForm1::bookmarkLAST() {
    sys::WriteBookmark(EbookKey(), BookmarkFor(sys::WideToAnsi(webbrowser1->LocationURL()),
                                               sys::WideToAnsi(PageBase)));
}

void TForm1::FormClose(ui::TCloseAction&) {
    if (BookmarkEnabled) {
        // A store that cannot be written must not keep the window open: the
        // error is reported and closing goes on.
        try {
            // The address is asked of the browser, so this must happen before FormDestroy deletes
            // it.
            bookmarkLAST();
        } catch (const std::exception& error) {
            ui::Application->ShowException(error);
        }
    }
    // The farewell message comes after the bookmark is stored, so the stored place does not wait
    // for the reader's answer.
    if (!Unit1::close.empty())
        ui::Application->ShowMessage(Unit1::close);
}

void TForm1::FormDestroy() {
    // The browser goes first, because it may still be using the protocol or the files that are
    // removed below. The pointer is cleared so that a second run skips this step.
    if (webbrowser1) {
        webbrowser1->Stop();
        delete webbrowser1;
        webbrowser1 = nullptr;
    }
    if (FeatureFlags.empty())
        return;
    if (!FeatureFlagIs(17, '1')) {
        UnregisterPageProtocol();
        return;
    }
    // The extraction folder, in the system's own notation and without a
    // trailing separator. When the extraction never set PageBase there is
    // no folder of ours to delete.
    std::string folder = sys::WideToPath(PageBase);
    if (folder.empty())
        return;
    // On Windows, "C:/Temp/book/" becomes "C:\Temp\book\" here and loses its last separator in the
    // next step.
    for (char& c : folder)
        if (c == '/')
            c = sys::kPathSeparator;
    if (folder.back() == sys::kPathSeparator)
        folder.pop_back();
    DeleteFolderTree(folder);
}

// ------------------------------------------------------------- search panel

void TForm1::Button1Click() {
    // An empty query returns before anything is cleared, so the earlier results stay on screen.
    const std::string query = SearchQuery(Edit1->Text());
    if (query.empty())
        return;
    SearchHits.clear();
    // PumpSearch handles messages during the scan, so a further click could arrive while it runs.
    // The disabled button stops that way in, and searching_ stops the Enter key in Edit1.
    Button1->SetEnabled(false);
    ListBox1->ClearItems();
    ui::Application->SetCursor(ui::TCursor::crHourGlass);
    Label3->SetCaption("Searching...");
    searching_ = true;
    hitFind_.ResultsFor(query);
    // Puts the window back in its idle state. It runs on each way out after this point: normal
    // end, program end and error. Otherwise the button would stay disabled and the hourglass would
    // remain.
    const auto finish = [this] {
        searching_ = false;
        Button1->SetEnabled(true);
        ui::Application->SetCursor(ui::TCursor::crDefault);
        Label3->SetCaption(std::to_string(ListBox1->Items().size()) + " Pages found");
        SetScrollbar();
    };
    try {
        // The archive is loaded by the first search that needs it and reused by later ones.
        if (ArchiveImage().empty())
            LoadArchiveImage();
        SearchPages(
            ArchiveImage(), query,
            [&](const std::string& line, const std::string& name) {
                // Line and name are added together, which keeps the list and SearchHits in step
                // even if the scan stops early.
                ListBox1->AddItem(line);
                SearchHits.push_back(name);
            },
            [this] { PumpSearch(*this); });
    } catch (const ESearchEnded&) {
        finish(); // the window is closed and hidden; the program is ending
        return;
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Sets the scroll range to the widest line; the added "x" leaves a little room after the text. An
// empty list gives 0.
void TForm1::SetScrollbar() {
    int widest = 0;
    for (const std::string& line : ListBox1->Items())
        widest = std::max(widest, ListBox1->TextWidth(line + "x"));
    ListBox1->SetHorizontalExtent(widest);
}

void TForm1::Edit1KeyPress(char& key) {
    if (key != 13)
        return;
    if (!searching_) // a second search inside the running one would empty its list
        Button1Click();
    // Enter is consumed even when no search starts, so the edit field does not process it further.
    key = 0;
}

void TForm1::ListBox1Click() {
    const int index = ListBox1->ItemIndex();
    // ItemIndex is negative when no line is selected.
    if (index < 0 || index >= static_cast<int>(SearchHits.size()))
        return;
    // Announced before the page is opened, so that hitFind_ already knows of the hit when the
    // document completes.
    hitFind_.HitOpened();
    OpenPage(Trim(SearchHits[static_cast<std::size_t>(index)]));
}

void TForm1::Button2Click() {
    webbrowser1->ShowFindDialog();
}

// Keeps the distances to the splitter constant, so the controls grow or move with the panel. With
// the splitter at 185, the edit field is 164 wide, Button1 sits at 113 and SpeedButton10 at 157.
void TForm1::Splitter1Moved() {
    const int x = Splitter1->Left();
    Edit1->SetWidth(x - 21);
    Button1->SetLeft(x - 72);
    SpeedButton10->SetLeft(x - 28);
    Bevel1->SetWidth(x - 21);
    Bevel2->SetWidth(x - 21);
    Bevel3->SetWidth(x - 21);
}
