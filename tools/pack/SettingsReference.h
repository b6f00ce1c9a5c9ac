#pragma once
// Everything an author can set in an eBook's settings text, in one table: the
// reference `ebook-pack settings` prints (and docs/ebook-settings.md holds),
// the settings.ini of `ebook-pack new` and the settings a build writes when
// it is given none all come from it.
#include <string>
#include <vector>

struct SettingKey {
    const char* section;
    const char* key;
    const char* defaultValue; // what the reader takes when the key is missing
    const char* meaning;      // one line
};

// One position of the DATA switches.
struct FlagPosition {
    int first; // positions first..last
    int last;
    const char* meaning; // one line, the values in words
};

const std::vector<SettingKey>& SettingKeys();
const std::vector<FlagPosition>& FlagPositions();

// The window width a generated settings text holds: the nine buttons
// (kToolButtonStep apart) and the built-in logo, 200 pixels, side by side
// with the window's frame and room to spare. At the reader's own default, 640,
// Exit would lie under the logo.
inline constexpr int kBuiltInLogoWidth = 200;
inline constexpr int kWrittenWindowWidth = 760;

// The author's choices for a generated settings text.
struct SettingsChoices {
    std::string title;       // cInfo/title
    std::string home;        // cSettings/home
    bool folderMode = false; // DATA position 17
};

// DATA for a sound book: all nine buttons, built-in logo, Back and Next
// following the browser's history, pages from memory or (folderMode) a folder.
std::string DefaultFeatureFlags(bool folderMode);

// A settings text with every key of the table, each under a comment line with
// its meaning and default, DATA explained position by position, and the
// choices (plus button captions) filled in.
std::string SettingsTemplate(const SettingsChoices& choices);

// The reference text: sections, keys, defaults, colour names, DATA positions.
std::string SettingsReferenceText();
