#pragma once
// The reader's own keys: a key for every toolbar command that has one (Stop
// has none: Escape belongs to the find bar and the page), the zoom keys, and
// F6 between the search panel and the page. The window decides whether a
// command may run now (a hidden toolbar button has no key).
#include "ui/Types.h"

namespace reader {

enum class ReaderCommand {
    kNone,
    kZoomIn,
    kZoomOut,
    kZoomNormal,
    kBack,
    kNext,
    kReload,
    kHome,
    kStop,
    kFindOnPage,
    kSearchPanel,
    kPrint,
    kSwitchFocus,
};

struct ReaderKey {
    ReaderCommand command = ReaderCommand::kNone;
    // The toolbar button (1 to 9) that must be on screen for the key to
    // work; 0 for the reader's own commands, which every book has.
    int button = 0;
    bool operator==(const ReaderKey&) const = default;
};

// The command of a key stroke; kNone for every key the reader leaves alone.
ReaderKey ReaderKeyFor(const ui::TKeyStroke& stroke);

// What a toolbar button is called where it has no caption of its own (its
// accessible name): button 1 "Back" to 9 "Exit".
const char* ToolButtonName(int number);

} // namespace reader
