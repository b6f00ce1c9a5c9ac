#include "window/MainWindow.h"

#include "archive/EntryNames.h"

#include "book/BookmarkPage.h"
#include "book/Contents.h"
#include "book/EntryLines.h"
#include "book/FullTextSearch.h"
#include "book/Settings.h"
#include "format/BookFormat.h"
#include "window/AboutBox.h"
#include "window/MainWindowLayout.h"
#include "window/SearchPump.h"

#include "archive/BookImage.h"
#include "archive/Extract.h"
#include "delivery/PageProtocol.h"
#include "format/IniFile.h"
#include "sys/Bookmark.h"
#include "sys/Files.h"
#include "sys/Keyboard.h"
#include "sys/Shell.h"
#include "sys/Text.h"
#include "sys/WideText.h"
#include "ui/Application.h"
#include "ui/Colors.h"
#include "ui/EmbeddedWB.h"
#include "ui/Streams.h"

#include <algorithm>
#include <optional>

using namespace book;
using namespace format;
using namespace reader;

namespace reader {

std::vector<std::string> PageList;
int PageIndex = 0;
int PageCount = 0;
std::string SavedBookmark;
std::vector<std::string> SearchHits;

} // namespace reader

namespace {

// An archive picture: an empty entry gives an empty picture; anything that is
// not a Windows bitmap fails with "Bitmap image is not valid".
ui::TBitmap PictureFromEntry(const std::string& bytes) {
    ui::TBitmap picture;
    if (bytes.empty())
        return picture;
    ui::TMemoryStream stream;
    ui::StringToStream(bytes, stream);
    ui::LoadFromStream(picture, stream);
    return picture;
}

} // namespace

TMainWindow::TMainWindow(ui::TComponent* owner)
    : TForm(owner, MainWindowLayout()), toolbar(Find<ui::TPanel>("Panel1")),
      backButton(Find<ui::TSpeedButton>("SpeedButton1")),
      nextButton(Find<ui::TSpeedButton>("SpeedButton2")),
      reloadButton(Find<ui::TSpeedButton>("SpeedButton3")),
      homeButton(Find<ui::TSpeedButton>("SpeedButton4")),
      stopButton(Find<ui::TSpeedButton>("SpeedButton5")),
      searchButton(Find<ui::TSpeedButton>("SpeedButton6")),
      printButton(Find<ui::TSpeedButton>("SpeedButton7")),
      aboutButton(Find<ui::TSpeedButton>("SpeedButton8")),
      exitButton(Find<ui::TSpeedButton>("SpeedButton9")), logo(Find<ui::TImage>("Image1")),
      searchPanel(Find<ui::TPanel>("Panel2")), searchSplitter(Find<ui::TSplitter>("Splitter1")),
      webBrowser(Find<TEmbeddedWB>("webbrowser1")), searchBox(Find<ui::TPanel>("Panel3")),
      closeSearchButton(Find<ui::TSpeedButton>("SpeedButton10")),
      pageSearchRule(Find<ui::TBevel>("Bevel3")), pageSearchLabel(Find<ui::TLabel>("Label4")),
      findOnPageButton(Find<ui::TButton>("Button2")), allPagesRule(Find<ui::TBevel>("Bevel1")),
      allPagesLabel(Find<ui::TLabel>("Label1")), queryEdit(Find<ui::TEdit>("Edit1")),
      searchAllButton(Find<ui::TButton>("Button1")), resultsRule(Find<ui::TBevel>("Bevel2")),
      resultsLabel(Find<ui::TLabel>("Label2")), statusBar(Find<ui::TPanel>("Panel4")),
      statusLabel(Find<ui::TLabel>("Label3")), resultList(Find<ui::TListBox>("ListBox1")),
      lineMemo(Find<ui::TMemo>("Memo1")) {
    OnCreate = [this](ui::TObject*) { FormCreate(); };
    OnShow = [this](ui::TObject*) { FormShow(); };
    OnClose = [this](ui::TObject*, ui::TCloseAction& action) { FormClose(action); };
    OnDestroy = [this](ui::TObject*) { FormDestroy(); };
    OnShortcut = [this](ui::TObject*, const ui::TKeyStroke& stroke) {
        return ReaderKeyPressed(stroke);
    };
    if (ui::Application)
        ui::Application->OnEndSession = [this] { FormEndSession(); };

    backButton->OnClick = [this](ui::TObject*) { OnBackClick(); };
    nextButton->OnClick = [this](ui::TObject*) { OnNextClick(); };
    reloadButton->OnClick = [this](ui::TObject*) { OnReloadClick(); };
    homeButton->OnClick = [this](ui::TObject*) { OnHomeClick(); };
    stopButton->OnClick = [this](ui::TObject*) { OnStopClick(); };
    searchButton->OnClick = [this](ui::TObject*) { OnOpenSearchClick(); };
    printButton->OnClick = [this](ui::TObject*) { OnPrintClick(); };
    aboutButton->OnClick = [this](ui::TObject*) { OnAboutClick(); };
    exitButton->OnClick = [this](ui::TObject*) { OnExitClick(); };
    closeSearchButton->OnClick = [this](ui::TObject*) { OnCloseSearchClick(); };
    logo->OnClick = [this](ui::TObject*) { OnLogoClick(); };
    searchAllButton->OnClick = [this](ui::TObject*) { OnSearchClick(); };
    findOnPageButton->OnClick = [this](ui::TObject*) { OnFindOnPageClick(); };
    queryEdit->OnKeyPress = [this](ui::TObject*, char& key) { OnQueryKeyPress(key); };
    resultList->OnClick = [this](ui::TObject*) { OnResultClick(); };
    searchSplitter->OnMoved = [this](ui::TObject*) { OnSplitterMoved(); };

    webBrowser->OnCommandStateChange = [this](ui::TObject* sender, int command,
                                              std::int16_t enable) {
        BrowserCommandStateChange(sender, command, enable);
    };
    webBrowser->OnDocumentComplete = [this](ui::TObject* sender, void* document,
                                            const std::wstring& url) {
        BrowserDocumentComplete(sender, document, url);
    };
    webBrowser->OnShowContextMenu = [this](ui::TObject*, std::uint32_t menuKind, const void* point,
                                           void* commandTarget, void* element) {
        return BrowserContextMenu(menuKind, point, commandTarget, element);
    };
    webBrowser->OnTranslateAccelerator = [this](ui::TObject*, const void* message,
                                                const void* commandGroup, std::uint32_t commandId) {
        return BrowserAcceleratorKey(message, commandGroup, commandId);
    };
}

TMainWindow::~TMainWindow() {
    if (ui::Application)
        ui::Application->OnEndSession = nullptr;
    // The base class would run OnDestroy only after this part of the window
    // is gone; the clean-up needs the browser and the controls.
    if (OnDestroy) {
        ui::DispatchEvent([this] { OnDestroy(this); });
        OnDestroy = nullptr;
    }
}

ui::TSpeedButton* TMainWindow::ToolButton(int number) const {
    ui::TSpeedButton* const buttons[9] = {backButton,  nextButton,  reloadButton,
                                          homeButton,  stopButton,  searchButton,
                                          printButton, aboutButton, exitButton};
    return buttons[number - 1];
}

// ----------------------------------------------------------------- set-up

std::vector<std::string> TMainWindow::LinesThroughMemo(const std::string& entryText, bool keep) {
    lineMemo->ClearLines();
    for (std::string& line : SplitEntryLines(entryText))
        lineMemo->AddLine(std::move(line));
    std::vector<std::string> lines = lineMemo->Lines();
    if (!keep)
        lineMemo->ClearLines();
    return lines;
}

void TMainWindow::FormCreate() {
    {
        format::TMemIniFile ini(SettingsIniName());
        ini.SetStrings(LinesThroughMemo(ReadEntry(kSettingsEntry), false));

        SettingsTargets targets;
        targets.maximise = [this] { SetWindowState(ui::TWindowState::wsMaximized); };
        targets.setWidth = [this](int width) { SetWidth(width); };
        targets.setHeight = [this](int height) { SetHeight(height); };
        targets.setResizable = [this](bool resizable) {
            if (resizable)
                return;
            SetBorderStyle(ui::TFormBorderStyle::bsSingle);
            SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
        };
        targets.centreOnScreen = [this] { SetPosition(ui::TPosition::poScreenCenter); };
        targets.setButtonCaption = [this](int number, const std::string& caption) {
            ToolButton(number)->SetCaption(caption);
        };
        targets.setPageSearchLabel = [this](const std::string& text) {
            pageSearchLabel->SetCaption(text);
        };
        targets.setFindOnPageCaption = [this](const std::string& text) {
            findOnPageButton->SetCaption(text);
        };
        targets.setAllPagesLabel = [this](const std::string& text) {
            allPagesLabel->SetCaption(text);
        };
        targets.setSearchAllCaption = [this](const std::string&) {
            searchAllButton->SetCaption(searchButton->Caption());
        };
        targets.setResultsLabel = [this](const std::string& text) {
            resultsLabel->SetCaption(text);
        };
        targets.setCloseSearchHint = [this](const std::string& text) {
            closeSearchButton->SetHint(text);
        };
        ReadSettings(ini, targets);
        textSearch_.Configure(ReadTextSearchSettings(ini));
        textSearch_.SetUpControls(*queryEdit, *resultList);
    } // the INI reader and its lines are released here

    Title = Trim(Title);
    ReadBookmark();
    RestoreReading();
    NameToolButtons();
    if (!Title.empty()) {
        SetCaption(Title);
        ui::Application->SetTitle(Title);
    }
    if (FeatureFlags.empty())
        return;

    LayOutToolbar();
    if (!StartMessage.empty())
        ui::Application->ShowMessage(StartMessage);

    if (FeatureFlagIs(PageListMode, '1')) {
        LoadPageList();
        backButton->SetEnabled(true);
        nextButton->SetEnabled(true);
        PageIndex = 0;
        PageCount = static_cast<int>(PageList.size());
        if (HomePage.empty())
            HomePage = PageList[0];
    }

    webBrowser->GoOnline();
    if (FeatureFlagIs(FolderMode, '1')) {
        // PageBase is known before the first file is written, so that the
        // folder is removed at exit even when the extraction fails.
        ExtractToTempFolder(
            [](const std::string& address) { PageBase = sys::PathToWide(address); });
        webBrowser->Navigate2(StartAddress());
    } else {
        RegisterPageProtocol();
        webBrowser->Navigate(StartAddress());
    }
    // Last, so that a damaged contents entry cannot keep the first page away.
    contents_.Build({searchPanel,
                     searchSplitter,
                     {searchBox, statusBar, resultList},
                     searchButton->Caption(),
                     [this](const std::string& name) { OpenPage(name); }},
                    ParseContents(ReadEntry(kContentsEntry)));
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

std::wstring TMainWindow::StartAddress() const {
    if (BookmarkEnabled && !SavedBookmark.empty()) {
        const std::string base = sys::WideToAnsi(PageBase);
        const std::string address = BookmarkAddress(SavedBookmark, base, IsBookPage);
        // A page of the book goes under the wide page base itself: in folder
        // mode that is a path, which may hold letters outside the ANSI code page.
        if (!address.empty() && address.compare(0, base.size(), base) == 0)
            return PageBase + sys::AnsiToWide(address.substr(base.size()));
        if (!address.empty())
            return sys::AnsiToWide(address);
    }
    return PageBase + sys::AnsiToWide(HomePage);
}

void TMainWindow::LayOutToolbar() {
    if (!ToolbarColor.empty())
        toolbar->SetColor(ui::StringToColor(ToolbarColor));
    if (!ButtonTextColor.empty()) {
        const ui::TColor color = ui::StringToColor(ButtonTextColor);
        for (int number = 1; number <= kToolButtonCount; ++number)
            ToolButton(number)->SetFontColor(color);
    }
    if (FeatureFlagIs(ToolbarHiddenMode, '1')) {
        toolbar->Hide();
        toolbar->SetEnabled(false);
        return;
    }

    int left = 0;
    for (int number = 1; number <= kToolButtonCount; ++number) {
        if (!FeatureFlagIs(FirstButtonMode + static_cast<std::size_t>(number - 1), '1'))
            continue;
        ui::TSpeedButton* button = ToolButton(number);
        button->Show();
        button->SetLeft(left);
        left += kToolButtonStep;
    }

    if (FeatureFlagIs(LogoMode, '1')) {
        logo->SetPicture(PictureFromEntry(ReadEntry(kLogoEntry)));
        if (FeatureFlagIs(LogoStretchMode, '1'))
            logo->SetStretch(true);
    }
    if (FeatureFlagIs(LogoMode, '2'))
        logo->Hide();

    for (int number = 1; number <= kToolButtonCount; ++number) {
        const std::string bytes = ReadEntry(ButtonPictureEntry(number));
        if (!bytes.empty())
            ToolButton(number)->SetGlyph(PictureFromEntry(bytes));
    }
}

void TMainWindow::FormShow() {
    NoteShownPlacement();
    webBrowser->FocusDocument();
}

void TMainWindow::BrowserDocumentComplete(ui::TObject*, void*, const std::wstring& url) {
    webBrowser->FocusDocument();
    hitFind_.DocumentComplete(*webBrowser);
    contents_.PageShown(sys::WideToAnsi(url), sys::WideToAnsi(PageBase));
}

// ------------------------------------------------------------- navigation

void TMainWindow::OpenPage(const std::string& name) {
    const std::wstring address = PageBase + sys::AnsiToWide(name);
    if (FeatureFlagIs(FolderMode, '1'))
        webBrowser->Navigate2(address);
    else
        webBrowser->Navigate(address);
}

void TMainWindow::LoadPageList() {
    PageList = LinesThroughMemo(ReadEntry(kPageListEntry), true);
}

void TMainWindow::NextListedPage() {
    if (PageList.empty())
        return; // the list was never built (its set-up step failed)
    if (PageIndex < PageCount - 1)
        ++PageIndex;
    else
        PageIndex = 0;
    OpenPage(Trim(PageList[static_cast<std::size_t>(PageIndex)]));
}

void TMainWindow::PreviousListedPage() {
    if (PageList.empty())
        return;
    if (PageIndex != 0)
        --PageIndex;
    else
        PageIndex = PageCount - 1;
    OpenPage(Trim(PageList[static_cast<std::size_t>(PageIndex)]));
}

void TMainWindow::OnBackClick() {
    if (FeatureFlagIs(PageListMode, '1'))
        PreviousListedPage();
    else
        webBrowser->GoBack();
}

void TMainWindow::OnNextClick() {
    if (FeatureFlagIs(PageListMode, '1'))
        NextListedPage();
    else
        webBrowser->GoForward();
}

void TMainWindow::OnReloadClick() {
    webBrowser->Refresh();
}

void TMainWindow::OnHomeClick() {
    OpenPage(HomePage);
}

void TMainWindow::OnStopClick() {
    webBrowser->Stop();
}

void TMainWindow::OnOpenSearchClick() {
    searchSplitter->Show();
    searchPanel->Show();
    contents_.ShowSearch();
}

void TMainWindow::OnCloseSearchClick() {
    searchPanel->Hide();
    searchSplitter->Hide();
}

void TMainWindow::OnPrintClick() {
    webBrowser->PrintPage();
}

void TMainWindow::OnAboutClick() {
    AboutBox->closeButton->SetCaption(closeSearchButton->Hint());
    AboutBox->SetCaption(aboutButton->Caption());
    AboutBox->infoMemo->ClearLines();
    AboutBox->infoMemo->AddLine("");
    for (const std::string* value : {&Title, &BookNumber, &Author, &WebSite, &Email, &AboutText}) {
        if (value->empty())
            continue;
        AboutBox->infoMemo->AddLine(*value);
        AboutBox->infoMemo->AddLine("");
    }
    AboutBox->ShowModal();
}

void TMainWindow::OnExitClick() {
    Close();
}

void TMainWindow::OnLogoClick() {
    if (LogoLink.empty())
        return;
    ui::TForm* main = ui::Application ? ui::Application->MainForm() : nullptr;
    void* owner = main && main->GetPeer() ? main->GetPeer()->NativeHandle() : nullptr;
    sys::OpenWithShell(LogoLink, owner);
}

void TMainWindow::BrowserCommandStateChange(ui::TObject*, int command, std::int16_t enable) {
    if (!FeatureFlagIs(PageListMode, '0'))
        return;
    if (command == 1)
        nextButton->SetEnabled(enable != 0);
    else if (command == 2)
        backButton->SetEnabled(enable != 0);
}

BrowserAnswer TMainWindow::BrowserContextMenu(std::uint32_t, const void*, void*, void*) {
    return FeatureFlagIs(ContextMenuMode, '1') ? kBrowserHandled : kBrowserDefault;
}

BrowserAnswer TMainWindow::BrowserAcceleratorKey(const void*, const void*, std::uint32_t) {
    return sys::CtrlKeyDown() ? kBrowserHandled : kBrowserDefault;
}

// -------------------------------------------------- bookmark and the end

void TMainWindow::ReadBookmark() {
    if (BookmarkEnabled)
        SavedBookmark = sys::ReadBookmark(BookKey());
}

// The page is stored relative to the book, so that it opens under the next
// run's page base (see BookmarkPage.h).
void TMainWindow::SaveBookmark() {
    sys::WriteBookmark(BookKey(), BookmarkFor(sys::WideToAnsi(webBrowser->LocationURL()),
                                              sys::WideToAnsi(PageBase)));
}

void TMainWindow::FormClose(ui::TCloseAction&) {
    if (BookmarkEnabled) {
        // A store that cannot be written must not keep the window open: the
        // error is reported and closing goes on.
        try {
            SaveBookmark();
        } catch (const std::exception& error) {
            ui::Application->ShowException(error);
        }
    }
    try {
        KeepReading();
    } catch (const std::exception& error) {
        ui::Application->ShowException(error);
    }
    if (!book::CloseMessage.empty())
        ui::Application->ShowMessage(book::CloseMessage);
}

void TMainWindow::FormDestroy() {
    if (webBrowser) {
        webBrowser->Stop();
        delete webBrowser;
        webBrowser = nullptr;
    }
    if (FeatureFlags.empty())
        return;
    if (!FeatureFlagIs(FolderMode, '1')) {
        UnregisterPageProtocol();
        return;
    }
    // The extraction folder, in the system's own notation and without a
    // trailing separator. When the extraction never set PageBase there is
    // no folder of ours to delete.
    std::string folder = sys::WideToPath(PageBase);
    if (folder.empty())
        return;
    for (char& c : folder)
        if (c == '/')
            c = sys::kPathSeparator;
    if (folder.back() == sys::kPathSeparator)
        folder.pop_back();
    DeleteFolderTree(folder);
}

// ------------------------------------------------------------- search panel

void TMainWindow::OnSearchClick() {
    const bool textMode = textSearch_.Active();
    const std::string query = textMode ? std::string() : SearchQuery(queryEdit->Text());
    if (textMode ? !textSearch_.SetQuery(queryEdit->Text()) : query.empty())
        return;
    SearchHits.clear();
    searchAllButton->SetEnabled(false);
    resultList->ClearItems();
    ui::Application->SetCursor(ui::TCursor::crHourGlass);
    statusLabel->SetCaption("Searching...");
    searching_ = true;
    if (textMode)
        hitFind_.ResultsFor(textSearch_.HighlightText(), true);
    else
        hitFind_.ResultsFor(query);
    const auto finish = [this] {
        searching_ = false;
        searchAllButton->SetEnabled(true);
        ui::Application->SetCursor(ui::TCursor::crDefault);
        statusLabel->SetCaption(std::to_string(resultList->Items().size()) + " Pages found");
        FitResultListExtent();
    };
    try {
        if (ArchiveImage().empty())
            LoadArchiveImage();
        const auto listHit = [&](const std::string& line, const std::string& name) {
            resultList->AddItem(line);
            SearchHits.push_back(name);
        };
        const auto pump = [this] { PumpSearch(*this); };
        if (textMode)
            textSearch_.Search(ArchiveImage(), listHit, pump);
        else
            SearchPages(ArchiveImage(), query, listHit, pump);
        CheckArchiveImage(); // the hits are the book's only if its file stayed as it was
    } catch (const ESearchEnded&) {
        finish(); // the window is closed and hidden; the program is ending
        return;
    } catch (...) {
        finish();
        CheckArchiveImage(); // a changed file is the cause, whatever the search made of it
        throw;
    }
    finish();
}

void TMainWindow::FitResultListExtent() {
    int widest = 0;
    for (const std::string& line : resultList->Items())
        widest = std::max(widest, resultList->ItemWidth(line + "x"));
    resultList->SetHorizontalExtent(widest);
}

void TMainWindow::OnQueryKeyPress(char& key) {
    if (key != 13)
        return;
    if (!searching_) // a second search inside the running one would empty its list
        OnSearchClick();
    key = 0;
}

void TMainWindow::OnResultClick() {
    const int index = resultList->ItemIndex();
    if (index < 0 || index >= static_cast<int>(SearchHits.size()))
        return;
    hitFind_.HitOpened();
    OpenPage(Trim(SearchHits[static_cast<std::size_t>(index)]));
}

void TMainWindow::OnFindOnPageClick() {
    webBrowser->ShowFindDialog();
}

// The search panel's controls keep their designed distances from the
// splitter (MainWindowLayout.h); the rules end where the query field ends.
void TMainWindow::OnSplitterMoved() {
    constexpr int kQueryEditGap = kSearchSplitterLeft - kQueryEditWidth;                // 21
    constexpr int kSearchAllButtonGap = kSearchSplitterLeft - kSearchAllButtonLeft;     // 72
    constexpr int kCloseSearchButtonGap = kSearchSplitterLeft - kCloseSearchButtonLeft; // 28
    const int x = searchSplitter->Left();
    queryEdit->SetWidth(x - kQueryEditGap);
    searchAllButton->SetLeft(x - kSearchAllButtonGap);
    closeSearchButton->SetLeft(x - kCloseSearchButtonGap);
    allPagesRule->SetWidth(x - kQueryEditGap);
    resultsRule->SetWidth(x - kQueryEditGap);
    pageSearchRule->SetWidth(x - kQueryEditGap);
}
