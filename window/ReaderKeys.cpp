/*
 * Turns a key stroke into a reader command by walking a fixed table, where the first row that fits
 * wins. The answer carries the number of the toolbar button the command depends on, which the
 * caller has to check itself.
 */
#include "window/ReaderKeys.h"

#include <iterator>

namespace reader {

namespace {

using ui::TKey;

// What a row demands of the Shift key: up, down, or either.
enum class Shift { kNo, kYes, kAny };

struct Binding {
    TKey key;
    bool ctrl;
    bool alt;
    Shift shift;
    ReaderKey command;
};

// The browsers' usual keys for the same commands. The zoom keys take Shift
// either way: on many layouts "+" is a shifted key.
constexpr Binding kBindings[] = {
    {TKey::kPlus, true, false, Shift::kAny, {ReaderCommand::kZoomIn, 0}},
    {TKey::kMinus, true, false, Shift::kAny, {ReaderCommand::kZoomOut, 0}},
    {TKey::kZero, true, false, Shift::kAny, {ReaderCommand::kZoomNormal, 0}},
    {TKey::kWheelUp, true, false, Shift::kAny, {ReaderCommand::kZoomIn, 0}},
    {TKey::kWheelDown, true, false, Shift::kAny, {ReaderCommand::kZoomOut, 0}},
    {TKey::kLeft, false, true, Shift::kNo, {ReaderCommand::kBack, 1}},
    {TKey::kRight, false, true, Shift::kNo, {ReaderCommand::kNext, 2}},
    {TKey::kF5, false, false, Shift::kNo, {ReaderCommand::kReload, 3}},
    {TKey::kHome, false, true, Shift::kNo, {ReaderCommand::kHome, 4}},
    {TKey::kF, true, false, Shift::kNo, {ReaderCommand::kFindOnPage, 6}},
    {TKey::kF, true, false, Shift::kYes, {ReaderCommand::kSearchPanel, 6}},
    {TKey::kP, true, false, Shift::kNo, {ReaderCommand::kPrint, 7}},
    {TKey::kF6, false, false, Shift::kAny, {ReaderCommand::kSwitchFocus, 6}},
};

constexpr const char* kButtonNames[] = {"Back",   "Next",  "Reload", "Home", "Stop",
                                        "Search", "Print", "About",  "Exit"};

} // namespace

ReaderKey ReaderKeyFor(const ui::TKeyStroke& stroke) {
    for (const Binding& binding : kBindings) {
        // Ctrl and Alt must match exactly in both directions, so Ctrl+Alt+P finds nothing: the row
        // for P wants Alt up.
        if (binding.key != stroke.key || binding.ctrl != stroke.ctrl || binding.alt != stroke.alt)
            continue;
        // Ctrl+Shift+F shows the effect: the first F row wants Shift up and is skipped, the second
        // wants it down and gives kSearchPanel.
        if (binding.shift != Shift::kAny && (binding.shift == Shift::kYes) != stroke.shift)
            continue;
        return binding.command;
    }
    return {};
}

const char* ToolButtonName(int number) {
    // Numbers such as 0 or 10 give an empty name, never a null pointer.
    if (number < 1 || number > static_cast<int>(std::size(kButtonNames)))
        return "";
    return kButtonNames[number - 1];
}

} // namespace reader
