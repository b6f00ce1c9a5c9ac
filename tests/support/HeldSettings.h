#pragma once
// Every value the settings reader holds after book::ReadSettings, keyed
// "section/key" as in the settings text; cEve/bookmark as "1" or "0".
#include "book/Settings.h"

#include <map>
#include <string>

inline std::map<std::string, std::string> HeldSettings() {
    return {
        {"cSettings/DATA", book::FeatureFlags},
        {"cSettings/home", book::HomePage},
        {"cEve/start", book::StartMessage},
        {"cEve/close", book::CloseMessage},
        {"cEve/bookmark", book::BookmarkEnabled ? "1" : "0"},
        {"cInfo/title", book::Title},
        {"cInfo/enumber", book::BookNumber},
        {"cInfo/author", book::Author},
        {"cInfo/email", book::Email},
        {"cInfo/web", book::WebSite},
        {"cInfo/about", book::AboutText},
        {"cTool/logoURL", book::LogoLink},
        {"cTool/bgColor", book::ToolbarColor},
        {"cTool/txColor", book::ButtonTextColor},
        {"text/charset", book::Charset},
    };
}
