#pragma once
// The reader's main window: toolbar, hidden search panel, the browser, and
// everything the window does at set-up, on navigation and at its end.
#include "ui/Browser.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "window/ContentsPane.h"
#include "window/HitFind.h"
#include "window/TextSearchPanel.h"

#include <cstdint>
#include <string>
#include <vector>

class TEmbeddedWB;

namespace reader {

// Page-list mode (FeatureFlags position 19 '1'): the names of "XSE2.KELC",
// built once at set-up, the position Back and Next last opened, and the
// number of names. Outside page-list mode the list is empty and both are 0.
extern std::vector<std::string> PageList;
extern int PageIndex;
extern int PageCount;

// The bookmark read at set-up when the eBook asks for one; empty otherwise.
extern std::string SavedBookmark;

// The entry names of the last search's hits, line i of resultList belonging
// to entry i.
extern std::vector<std::string> SearchHits;

} // namespace reader

class TMainWindow : public ui::TForm {
  public:
    explicit TMainWindow(ui::TComponent* owner);
    // Runs FormDestroy while the window is still whole.
    ~TMainWindow() override;

    ui::TPanel* toolbar;
    ui::TSpeedButton* backButton;
    ui::TSpeedButton* nextButton;
    ui::TSpeedButton* reloadButton;
    ui::TSpeedButton* homeButton;
    ui::TSpeedButton* stopButton;
    ui::TSpeedButton* searchButton;
    ui::TSpeedButton* printButton;
    ui::TSpeedButton* aboutButton;
    ui::TSpeedButton* exitButton;
    ui::TImage* logo;
    ui::TPanel* searchPanel;
    ui::TSplitter* searchSplitter;
    TEmbeddedWB* webBrowser; // null once FormDestroy has released it
    ui::TPanel* searchBox;
    ui::TSpeedButton* closeSearchButton;
    ui::TBevel* pageSearchRule;
    ui::TLabel* pageSearchLabel;
    ui::TButton* findOnPageButton;
    ui::TBevel* allPagesRule;
    ui::TLabel* allPagesLabel;
    ui::TEdit* queryEdit;
    ui::TButton* searchAllButton;
    ui::TBevel* resultsRule;
    ui::TLabel* resultsLabel;
    ui::TPanel* statusBar;
    ui::TLabel* statusLabel;
    ui::TListBox* resultList;
    ui::TMemo* lineMemo;

    // Toolbar button 1 to 9.
    ui::TSpeedButton* ToolButton(int number) const;

    // --- Set-up, focus and end ---
    void FormCreate();
    void LayOutToolbar();
    void ReadBookmark();
    void FormShow();
    void BrowserDocumentComplete(ui::TObject* sender, void* document, const std::wstring& url);
    void FormClose(ui::TCloseAction& action);
    void SaveBookmark();
    void FormEndSession(); // the system ends the reader: the bookmark, quietly
    void FormDestroy();

    // --- Navigation ---
    void OpenPage(const std::string& name);
    void LoadPageList();
    void NextListedPage();
    void PreviousListedPage();
    void OnBackClick();        // Back
    void OnNextClick();        // Next
    void OnReloadClick();      // Reload
    void OnHomeClick();        // Home
    void OnStopClick();        // Stop
    void OnOpenSearchClick();  // Search: shows the search panel
    void OnCloseSearchClick(); // the search panel's "X": hides it
    void OnPrintClick();       // Print
    void OnAboutClick();       // About
    void OnExitClick();        // Exit
    void OnLogoClick();        // the logo

    // --- Search panel ---
    void OnSearchClick(); // full-text search over every page entry
    void FitResultListExtent();
    void OnQueryKeyPress(char& key);
    void OnResultClick();
    void OnFindOnPageClick(); // find on the page on screen
    void OnSplitterMoved();
    void BrowserCommandStateChange(ui::TObject* sender, int command, std::int16_t enable);
    BrowserAnswer BrowserContextMenu(std::uint32_t menuKind, const void* point, void* commandTarget,
                                     void* element);
    BrowserAnswer BrowserAcceleratorKey(const void* message, const void* commandGroup,
                                        std::uint32_t commandId);

    // The contents tree and its tabs; built only for a book with contents.
    TContentsPane& Contents() { return contents_; }

    // --- The reader's own: keys, zoom, the window's place (MainWindowReading.cpp) ---
    void NameToolButtons();
    void RestoreReading();     // at set-up: the kept zoom and place
    void NoteShownPlacement(); // when shown: the place to compare at closing
    void KeepReading();        // at closing: what the reader changed
    void SetPageZoom(int percent);
    bool ReaderKeyPressed(const ui::TKeyStroke& stroke);

  private:
    TContentsPane contents_;
    int zoom_ = 100;              // the page zoom in percent
    int storedZoom_ = 100;        // as the store had it at start
    bool panelFocused_ = false;   // F6 last gave the search panel the focus
    std::string shownPlacement_;  // the window's place as stored or first shown
    THitFind hitFind_;            // the opened hit's page shows the query
    TTextSearchPanel textSearch_; // the search of a book with mode=text
    bool searching_ = false;      // a search is running (Enter in queryEdit is ignored)
    std::vector<std::string> LinesThroughMemo(const std::string& entryText, bool keep);
    std::wstring StartAddress() const;
};

extern TMainWindow* MainWindow;
