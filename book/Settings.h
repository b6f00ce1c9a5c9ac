#pragma once
// The eBook's settings: the values the reader keeps for
// the life of the program, and the one function that reads them.
#include <cstddef>
#include <functional>
#include <string>

namespace format {
class TMemIniFile;
}

namespace book {

// cSettings/DATA: one-character feature switches, read by position from 0.
extern std::string FeatureFlags;
extern std::string HomePage;     // cSettings/home: home page name, relative to PageBase
extern std::string Charset;      // text/charset: "utf-8" (any case) marks UTF-8 texts
extern std::string StartMessage; // cEve/start: message shown once at start when not empty
extern std::string CloseMessage; // cEve/close: message shown on closing when not empty
extern bool BookmarkEnabled;     // cEve/bookmark
extern std::string Title;        // cInfo/title ("KELVRA eBook" when absent)
extern std::string BookNumber;   // cInfo/...
extern std::string Author;
extern std::string Email;
extern std::string WebSite;
extern std::string AboutText;
extern std::string LogoLink;     // cTool/...: address opened by the toolbar logo
extern std::string ToolbarColor; // colour texts, converted when the toolbar is set up
extern std::string ButtonTextColor;

// True when FeatureFlags has a character at position and it equals c; a
// position at or beyond the end matches nothing. Callers test at the moment
// they need a flag.
bool FeatureFlagIs(std::size_t position, char c);

// Whether the settings' texts are UTF-8 (the mark, format/BookFormat.h);
// ReadSettings tells sys::SetSettingsTextUtf8 the same.
bool SettingsTextIsUtf8();

// The key of the book's bookmark, zoom and window place in the store: the
// title as trimmed at set-up directly followed by the number, built afresh at
// every access.
std::string BookKey();

// Where the settings that are applied at once go: the main window fills these
// with its controls. An empty callback is skipped.
struct SettingsTargets {
    std::function<void()> maximise;         // cEve/max true
    std::function<void(int)> setWidth;      // otherwise: cEve/width
    std::function<void(int)> setHeight;     // cEve/height
    std::function<void(bool)> setResizable; // cEve/resize: sizeable border or single
    std::function<void()> centreOnScreen;   // then the window is centred
    std::function<void(int, const std::string&)> setButtonCaption; // 1..9, cTool/BL1..BL9
    std::function<void(const std::string&)> setPageSearchLabel;    // search/1
    std::function<void(const std::string&)> setFindOnPageCaption;  // search/2
    std::function<void(const std::string&)> setAllPagesLabel;      // search/3
    std::function<void(const std::string&)> setSearchAllCaption;   // searchButton's caption
    std::function<void(const std::string&)> setResultsLabel;       // search/4
    std::function<void(const std::string&)> setCloseSearchHint;    // search/5
};

// Reads every setting from the loaded INI reader into the values above and
// applies the immediate ones to targets, in the window set-up's order: DATA
// and home; start and close; the window size; bookmark; the cInfo texts; the
// cTool texts and button captions; the search panel texts. Every value is
// assigned, absent keys taking their defaults.
//
// The caller (FormCreate) loads the reader beforehand, for example
//   format::TMemIniFile ini(SettingsIniName());
//   ini.SetStrings(SplitEntryLines(ReadEntry("XSE1.KELC")));
// and afterwards trims title once more.
void ReadSettings(const format::TMemIniFile& ini, const SettingsTargets& targets);

// The name the settings reader bears: the program file's path with its
// extension changed to ".ini". Nothing is read from or written to it.
std::string SettingsIniName();

} // namespace book
