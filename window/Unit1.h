#pragma once
// The reader's main window: toolbar, hidden search panel, the browser, and
// everything the window does at set-up, on navigation and at its end.
#include "delivery/Browser.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "window/HitFind.h"

#include <cstdint>
#include <string>
#include <vector>

class TEmbeddedWB;

namespace Unit1 {

// Page-list mode (FeatureFlags position 19 '1'): the names of "XSE2.KELC",
// built once at set-up, the position Back and Next last opened, and the
// number of names. Outside page-list mode the list is empty and both are 0.
extern std::vector<std::string> PageList;
extern int PageIndex;
extern int PageCount;

// The bookmark read at set-up when the eBook asks for one; empty otherwise.
extern std::string SavedBookmark;

// The entry names of the last search's hits, line i of ListBox1 belonging
// to entry i.
extern std::vector<std::string> SearchHits;

} // namespace Unit1

class TForm1 : public ui::TForm {
  public:
    explicit TForm1(ui::TComponent* owner);
    // Runs FormDestroy while the window is still whole.
    ~TForm1() override;

    ui::TPanel* Panel1;
    ui::TSpeedButton* SpeedButton1;
    ui::TSpeedButton* SpeedButton2;
    ui::TSpeedButton* SpeedButton3;
    ui::TSpeedButton* SpeedButton4;
    ui::TSpeedButton* SpeedButton5;
    ui::TSpeedButton* SpeedButton6;
    ui::TSpeedButton* SpeedButton7;
    ui::TSpeedButton* SpeedButton8;
    ui::TSpeedButton* SpeedButton9;
    ui::TImage* Image1;
    ui::TPanel* Panel2;
    ui::TSplitter* Splitter1;
    TEmbeddedWB* webbrowser1; // null once FormDestroy has released it
    ui::TPanel* Panel3;
    ui::TSpeedButton* SpeedButton10;
    ui::TBevel* Bevel3;
    ui::TLabel* Label4;
    ui::TButton* Button2;
    ui::TBevel* Bevel1;
    ui::TLabel* Label1;
    ui::TEdit* Edit1;
    ui::TButton* Button1;
    ui::TBevel* Bevel2;
    ui::TLabel* Label2;
    ui::TPanel* Panel4;
    ui::TLabel* Label3;
    ui::TListBox* ListBox1;
    ui::TMemo* Memo1;

    // Toolbar button 1 to 9.
    ui::TSpeedButton* ToolButton(int number) const;

    // --- Set-up, focus and end ---
    void FormCreate();
    void set_toolbar();
    void doregistry();
    void FormShow();
    void webbrowser1DocumentComplete(ui::TObject* sender, void* document, const std::wstring& url);
    void FormClose(ui::TCloseAction& action);
    void bookmarkLAST();
    void FormEndSession(); // the system ends the reader: the bookmark, quietly
    void FormDestroy();

    // --- Navigation ---
    void OpenPage(const std::string& name);
    void extract_olista();
    void listaNext();
    void listaBack();
    void SpeedButton1Click();  // Back
    void SpeedButton2Click();  // Next
    void SpeedButton3Click();  // Reload
    void SpeedButton4Click();  // Home
    void SpeedButton5Click();  // Stop
    void SpeedButton6Click();  // Search: shows the search panel
    void SpeedButton10Click(); // the search panel's "X": hides it
    void SpeedButton7Click();  // Print
    void SpeedButton8Click();  // About
    void SpeedButton9Click();  // Exit
    void Image1Click();        // the logo

    // --- Search panel ---
    void Button1Click(); // full-text search over every page entry
    void SetScrollbar();
    void Edit1KeyPress(char& key);
    void ListBox1Click();
    void Button2Click(); // find on the page on screen
    void Splitter1Moved();
    void webbrowser1CommandStateChange(ui::TObject* sender, int command, std::int16_t enable);
    BrowserAnswer webbrowser1ShowContextMenu(std::uint32_t menuKind, const void* point,
                                             void* commandTarget, void* element);
    BrowserAnswer webbrowser1TranslateAccelerator(const void* message, const void* commandGroup,
                                                  std::uint32_t commandId);

  private:
    THitFind hitFind_;       // the opened hit's page shows the query
    bool searching_ = false; // a search is running (Enter in Edit1 is ignored)
    std::vector<std::string> LinesThroughMemo(const std::string& entryText, bool keep);
    std::wstring StartAddress() const;
};

extern TForm1* Form1;
