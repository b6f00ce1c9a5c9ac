/*
 * Translates raw key and wheel messages into the library's key names, together with the state of
 * Ctrl, Shift and Alt. A key that KeyOf does not list becomes kNone, which OfferShortcut in the
 * backend does not pass to a form.
 */
#include "platform/win32/ui/KeyStroke.h"

namespace win32 {

namespace {

ui::TKey KeyOf(WPARAM key) {
    switch (key) {
    case VK_LEFT:
        return ui::TKey::kLeft;
    case VK_RIGHT:
        return ui::TKey::kRight;
    case VK_HOME:
        return ui::TKey::kHome;
    case VK_ESCAPE:
        return ui::TKey::kEscape;
    case VK_F5:
        return ui::TKey::kF5;
    case VK_F6:
        return ui::TKey::kF6;
    case VK_OEM_PLUS:
    case VK_ADD:
        return ui::TKey::kPlus;
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
        return ui::TKey::kMinus;
    case '0':
    case VK_NUMPAD0:
        return ui::TKey::kZero;
    case 'F':
        return ui::TKey::kF;
    case 'P':
        return ui::TKey::kP;
    default:
        return ui::TKey::kNone;
    }
}

} // namespace

ui::TKeyStroke KeyStrokeOf(const MSG& message) {
    ui::TKey key = ui::TKey::kNone;
    // With Alt held, a key press arrives as WM_SYSKEYDOWN.
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN)
        key = KeyOf(message.wParam);
    else if (message.message == WM_MOUSEWHEEL && GET_WHEEL_DELTA_WPARAM(message.wParam) != 0)
        key =
            GET_WHEEL_DELTA_WPARAM(message.wParam) > 0 ? ui::TKey::kWheelUp : ui::TKey::kWheelDown;
    if (key == ui::TKey::kNone)
        return {};
    // GetKeyState sets the top bit of its result for a held key, which makes the value negative.
    return {key, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_MENU) < 0};
}

} // namespace win32
