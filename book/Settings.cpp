/*
 * Keeps the settings in global variables and fills them from an INI reader in one pass, handing
 * those that act on the window to callbacks as they are read. FeatureFlagIs, SettingsTextIsUtf8
 * and BookKey look at the globals at each call, so their answers mean nothing until ReadSettings
 * has run.
 */
#include "book/Settings.h"

#include "format/BookFormat.h"
#include "format/IniFile.h"
#include "sys/Files.h"
#include "sys/Text.h"
#include "sys/WideText.h"

#include <utility>

namespace book {

std::string FeatureFlags;
std::string HomePage;
std::string Charset;
std::string StartMessage;
std::string CloseMessage;
bool BookmarkEnabled = false;
std::string Title;
std::string BookNumber;
std::string Author;
std::string Email;
std::string WebSite;
std::string AboutText;
std::string LogoLink;
std::string ToolbarColor;
std::string ButtonTextColor;

namespace {

// The arguments are worked out before the callback is tested, so a setting is read even when
// nobody takes it.
template <typename Callback, typename... Args>
void Apply(const Callback& callback, Args&&... args) {
    if (callback)
        callback(std::forward<Args>(args)...);
}

} // namespace

bool FeatureFlagIs(std::size_t position, char c) {
    // The length test comes first and keeps the index in range; with no flags loaded every
    // position fails.
    return position < FeatureFlags.size() && FeatureFlags[position] == c;
}

bool SettingsTextIsUtf8() {
    return SameIgnoringAsciiCase(Charset, format::kUtf8Charset);
}

std::string BookKey() {
    // Trimming Title after ReadSettings can change this key, so a key taken before the trim may
    // not match one taken after it.
    return Title + BookNumber;
}

void ReadSettings(const format::TMemIniFile& ini, const SettingsTargets& targets) {
    FeatureFlags = ini.ReadString("cSettings", "DATA", "");
    HomePage = ini.ReadString("cSettings", "home", "");
    Charset = ini.ReadString(format::kCharsetSection, format::kCharsetKey, "");
    // Charset must be assigned first, because SettingsTextIsUtf8 compares that global.
    sys::SetSettingsTextUtf8(SettingsTextIsUtf8());

    StartMessage = ini.ReadString("cEve", "start", "");
    CloseMessage = ini.ReadString("cEve", "close", "");

    // A maximised window skips the other branch whole: width, height, resize and centring are
    // neither read nor applied.
    if (ini.ReadBool("cEve", "max", false)) {
        Apply(targets.maximise);
    } else {
        Apply(targets.setWidth, ini.ReadInteger("cEve", "width", 640));
        Apply(targets.setHeight, ini.ReadInteger("cEve", "height", 480));
        Apply(targets.setResizable, ini.ReadBool("cEve", "resize", true));
        Apply(targets.centreOnScreen);
    }

    BookmarkEnabled = ini.ReadBool("cEve", "bookmark", false);

    Title = ini.ReadString("cInfo", "title", "KELVRA eBook");
    BookNumber = ini.ReadString("cInfo", "enumber", "");
    Author = ini.ReadString("cInfo", "author", "");
    Email = ini.ReadString("cInfo", "email", "");
    WebSite = ini.ReadString("cInfo", "web", "");
    AboutText = ini.ReadString("cInfo", "about", "");

    LogoLink = ini.ReadString("cTool", "logoURL", "");
    ToolbarColor = ini.ReadString("cTool", "bgColor", "");
    ButtonTextColor = ini.ReadString("cTool", "txColor", "");
    std::string searchButtonCaption;
    for (int button = 1; button <= 9; ++button) {
        const std::string caption = ini.ReadString("cTool", "BL" + std::to_string(button), "");
        // An absent caption is applied too, as an empty text.
        Apply(targets.setButtonCaption, button, caption);
        // Kept beyond the loop because the search panel needs it further down.
        if (button == 6)
            searchButtonCaption = caption;
    }

    Apply(targets.setPageSearchLabel, ini.ReadString("search", "1", "Search current page:"));
    Apply(targets.setFindOnPageCaption, ini.ReadString("search", "2", "Search this page"));
    Apply(targets.setAllPagesLabel, ini.ReadString("search", "3", "Search all pages for:"));
    // The search panel's button repeats the caption the toolbar's Search button now has.
    Apply(targets.setSearchAllCaption, searchButtonCaption);
    Apply(targets.setResultsLabel, ini.ReadString("search", "4", "Search results:"));
    Apply(targets.setCloseSearchHint, ini.ReadString("search", "5", "Close"));
}

std::string SettingsIniName() {
    std::string path = sys::ExecutablePath();
    const std::size_t folderEnd = path.find_last_of("/\\:");
    const std::size_t dot = path.rfind('.');
    // A dot counts only after the last separator. In "/opt/v1.2/reader" the last dot is at 7 and
    // the last separator at 9, so nothing is cut and the result is "/opt/v1.2/reader.ini".
    if (dot != std::string::npos && (folderEnd == std::string::npos || dot > folderEnd))
        path.resize(dot);
    return path + ".ini";
}

} // namespace book
