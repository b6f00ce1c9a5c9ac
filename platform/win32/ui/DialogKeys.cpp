/*
 * Turns Enter and Escape into clicks on a form's buttons. PressDialogButton takes the control
 * behind the message's window, FormOf climbs from it to the topmost parent, and FindButton
 * searches down from there. A true result tells the message loop that the key is used up.
 */
#include "platform/win32/ui/DialogKeys.h"

#include "platform/win32/ui/Win32Peer.h"
#include "ui/StdCtrls.h"

namespace win32 {

namespace {

// The first showing, enabled button below `parent` that `wanted` accepts.
ui::TButton* FindButton(const ui::TWinControl& parent, bool (*wanted)(const ui::TButton&)) {
    // Depth first in the order of Controls(): of two matches the earlier wins, and a hidden or
    // disabled container is skipped with all it holds.
    for (ui::TControl* child : parent.Controls()) {
        if (!child->Showing() || !child->EnabledInParents())
            continue;
        if (child->Kind() == ui::ControlKind::Button) {
            auto* button = static_cast<ui::TButton*>(child);
            if (wanted(*button))
                return button;
        } else if (auto* container = dynamic_cast<ui::TWinControl*>(child)) {
            if (ui::TButton* found = FindButton(*container, wanted))
                return found;
        }
    }
    return nullptr;
}

// A control without a parent is its own form; the topmost one must be a TWinControl, as the cast
// is unchecked.
const ui::TWinControl& FormOf(const ui::TControl& control) {
    const ui::TControl* form = &control;
    while (form->Parent())
        form = form->Parent();
    return static_cast<const ui::TWinControl&>(*form);
}

} // namespace

bool PressDialogButton(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE))
        return false;
    Win32Peer* target = Win32Peer::FromWindow(msg.hwnd);
    if (!target)
        return false; // hosted controls (the browser) handle their own keys
    ui::TControl& focused = target->Control();
    ui::TButton* button = nullptr;
    if (msg.wParam == VK_ESCAPE)
        button = FindButton(FormOf(focused), [](const ui::TButton& b) { return b.Cancel(); });
    else if (focused.Kind() == ui::ControlKind::Button)
        button = static_cast<ui::TButton*>(&focused);
    else if (focused.Kind() != ui::ControlKind::Memo) // a memo keeps its Enter
        button = FindButton(FormOf(focused), [](const ui::TButton& b) { return b.Default(); });
    // The key then travels on to the focused window as usual.
    if (!button)
        return false;
    button->UserClick();
    return true;
}

} // namespace win32
