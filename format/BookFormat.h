#pragma once
// The eBook's format as the reader reads it: the names of its own entries and
// what each position of the DATA switches means (the entry markers are in
// format/Marker.h). The reader, the builder,
// `ebook-pack check` and the settings reference all take them from here.
#include <cstddef>
#include <string>

namespace format {

// The reader's own entries end in this extension; pages never do.
inline constexpr const char* kResourceExtension = ".KELC";

inline constexpr const char* kSettingsEntry = "XSE1.KELC";      // the settings text
inline constexpr const char* kPageListEntry = "XSE2.KELC";      // one page name a line
inline constexpr const char* kSplashEntry = "XSE0.KELC";        // the splash picture
inline constexpr const char* kSplashSecondsEntry = "XSEI.KELC"; // its duration, as text
inline constexpr const char* kLogoEntry = "LOGO.KELC";          // the toolbar logo
inline constexpr const char* kContentsEntry = "XSE3.KELC"; // the contents tree (book/Contents.h)
// The pages renamed for a letter-case clash, by their names as on disk
// (book/RenamedPages.h); only in books where build renamed one.
inline constexpr const char* kRenamedPagesEntry = "XSE4.KELC";

// The mark of settings whose texts are UTF-8 (books made by ebook-pack):
// [text] charset=utf-8, the value in any letter case. A key, not a byte order
// mark: a reader that knows no mark ignores an unknown key, while a mark in
// front of the first line would hide that line's section from it. A section
// of its own, so that ebook-pack adds it at the end of an author's file
// without hiding any of the author's sections or moving their lines.
inline constexpr const char* kCharsetSection = "text";
inline constexpr const char* kCharsetKey = "charset";
inline constexpr const char* kUtf8Charset = "utf-8";

// The toolbar's buttons: Back, Next, Reload, Home, Stop, Search, Print,
// About, Exit, numbered from 1.
inline constexpr int kToolButtonCount = 9;

// The picture of toolbar button `number` (1 to 9): "B1.KELC" .. "B9.KELC".
inline std::string ButtonPictureEntry(int number) {
    return "B" + std::to_string(number) + kResourceExtension;
}

// Positions in cSettings/DATA, counted from 0. Button N is shown when
// position N - 1 holds '1'.
inline constexpr std::size_t FirstButtonMode = 0;
inline constexpr std::size_t ContextMenuMode = 10;   // '1': no context menu
inline constexpr std::size_t LogoMode = 15;          // '1': the book's logo, '2': none
inline constexpr std::size_t LogoStretchMode = 16;   // '1': the book's logo stretched
inline constexpr std::size_t FolderMode = 17;        // '1': pages written to a folder
inline constexpr std::size_t ToolbarHiddenMode = 18; // '1': no toolbar at all
inline constexpr std::size_t PageListMode = 19;      // '1': Back/Next follow the page list,
                                                     // '0': the history, as it allows
// The number of positions the builder writes.
inline constexpr std::size_t kDataLength = 20;

} // namespace format
