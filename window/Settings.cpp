/*
 * Holds the book's settings as plain globals and fills them in one pass over a loaded INI reader.
 * Values needed later stay in the globals, while those for controls go straight out through the
 * callbacks in the targets. Code that tests a flag before ReadSettings has run sees an empty
 * string and gets false.
 */
#include "window/Settings.h"

#include "sys/Files.h"
#include "ui/IniFile.h"

#include <utility>

namespace Unit1 {

std::string FeatureFlags;
std::string home;
std::string start;
std::string close;
bool BookmarkEnabled = false;
std::string title;
std::string enumber;
std::string author;
std::string email;
std::string web;
std::string about;
std::string logoURL;
std::string bgColor;
std::string txColor;

namespace {

template <typename Callback, typename... Args>
void Apply(const Callback& callback, Args&&... args) {
    // Testing a std::function that holds no target gives false, so an unset callback is skipped
    // instead of throwing std::bad_function_call.
    if (callback)
        callback(std::forward<Args>(args)...);
}

} // namespace

bool FeatureFlagIs(std::size_t position, char c) {
    return position < FeatureFlags.size() && FeatureFlags[position] == c;
}

void ReadSettings(const ui::TMemIniFile& ini, const SettingsTargets& targets) {
    FeatureFlags = ini.ReadString("cSettings", "DATA", "");
    home = ini.ReadString("cSettings", "home", "");

    start = ini.ReadString("cEve", "start", "");
    close = ini.ReadString("cEve", "close", "");

    // A maximised window takes none of the size, border or centring settings: with max true, the
    // width, height and resize keys are not even read.
    if (ini.ReadBool("cEve", "max", false)) {
        Apply(targets.maximise);
    } else {
        Apply(targets.setWidth, ini.ReadInteger("cEve", "width", 640));
        Apply(targets.setHeight, ini.ReadInteger("cEve", "height", 480));
        Apply(targets.setResizable, ini.ReadBool("cEve", "resize", true));
        Apply(targets.centreOnScreen);
    }

    BookmarkEnabled = ini.ReadBool("cEve", "bookmark", false);

    title = ini.ReadString("cInfo", "title", "KELVRA eBook");
    enumber = ini.ReadString("cInfo", "enumber", "");
    author = ini.ReadString("cInfo", "author", "");
    email = ini.ReadString("cInfo", "email", "");
    web = ini.ReadString("cInfo", "web", "");
    about = ini.ReadString("cInfo", "about", "");

    logoURL = ini.ReadString("cTool", "logoURL", "");
    bgColor = ini.ReadString("cTool", "bgColor", "");
    txColor = ini.ReadString("cTool", "txColor", "");
    std::string searchButtonCaption;
    for (int button = 1; button <= 9; ++button) {
        const std::string caption = ini.ReadString("cTool", "BL" + std::to_string(button), "");
        Apply(targets.setSpeedButtonCaption, button, caption);
        // Caption 6 is kept for the search panel's button, which is set only after all nine
        // toolbar captions have been applied.
        if (button == 6)
            searchButtonCaption = caption;
    }

    Apply(targets.setLabel4Caption, ini.ReadString("search", "1", "Search current page:"));
    Apply(targets.setButton2Caption, ini.ReadString("search", "2", "Search this page"));
    Apply(targets.setLabel1Caption, ini.ReadString("search", "3", "Search all pages for:"));
    // The search panel's button repeats the caption the toolbar's Search button now has.
    Apply(targets.setButton1Caption, searchButtonCaption);
    Apply(targets.setLabel2Caption, ini.ReadString("search", "4", "Search results:"));
    Apply(targets.setSpeedButton10Hint, ini.ReadString("search", "5", "Close"));
}

std::string SettingsIniName() {
    std::string path = sys::ExecutablePath();
    // The last dot counts only when it lies after the last folder separator. For "C:\a.b\reader"
    // the dot is at 4 and the separator at 6, so ".ini" is appended to the whole path;
    // "C:\a\reader.exe" loses ".exe" first.
    const std::size_t folderEnd = path.find_last_of("/\\:");
    const std::size_t dot = path.rfind('.');
    if (dot != std::string::npos && (folderEnd == std::string::npos || dot > folderEnd))
        path.resize(dot);
    return path + ".ini";
}

} // namespace Unit1
