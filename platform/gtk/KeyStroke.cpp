/*
 * Translates GDK key and scroll events into ui::TKeyStroke values and ties a form to its top-level
 * window through GObject data. Both event paths first pick a key, then read the modifiers through
 * WithModifiers. SetFormOfWindow has to run on a window before FormOfWidget can find its form.
 */
#include "platform/gtk/KeyStroke.h"

namespace gtk {

namespace {

constexpr const char* kFormKey = "kelvra-form";

ui::TKey KeyOf(guint keyval) {
    switch (keyval) {
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
        return ui::TKey::kLeft;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
        return ui::TKey::kRight;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home:
        return ui::TKey::kHome;
    case GDK_KEY_Escape:
        return ui::TKey::kEscape;
    case GDK_KEY_F5:
        return ui::TKey::kF5;
    case GDK_KEY_F6:
        return ui::TKey::kF6;
    case GDK_KEY_plus:
    case GDK_KEY_equal: // "+" without Shift on US layouts
    case GDK_KEY_KP_Add:
        return ui::TKey::kPlus;
    case GDK_KEY_minus:
    case GDK_KEY_KP_Subtract:
        return ui::TKey::kMinus;
    case GDK_KEY_0:
    case GDK_KEY_KP_0:
        return ui::TKey::kZero;
    // Shift or Caps Lock changes the keyval from f to F, so both map to one key.
    case GDK_KEY_f:
    case GDK_KEY_F:
        return ui::TKey::kF;
    case GDK_KEY_p:
    case GDK_KEY_P:
        return ui::TKey::kP;
    default:
        return ui::TKey::kNone;
    }
}

ui::TKeyStroke WithModifiers(ui::TKey key, guint state) {
    return {key, (state & GDK_CONTROL_MASK) != 0, (state & GDK_SHIFT_MASK) != 0,
            (state & GDK_MOD1_MASK) != 0};
}

} // namespace

ui::TKeyStroke KeyStrokeOf(const GdkEventKey& event) {
    return WithModifiers(KeyOf(event.keyval), event.state);
}

ui::TKeyStroke WheelStrokeOf(const GdkEventScroll& event) {
    ui::TKey key = ui::TKey::kNone;
    // Smooth scrolling reports an amount, of which only the sign counts: a delta_y of -0.5 gives
    // kWheelUp, 0.5 gives kWheelDown, and 0 leaves kNone.
    if (event.direction == GDK_SCROLL_UP)
        key = ui::TKey::kWheelUp;
    else if (event.direction == GDK_SCROLL_DOWN)
        key = ui::TKey::kWheelDown;
    else if (event.direction == GDK_SCROLL_SMOOTH && event.delta_y != 0)
        key = event.delta_y < 0 ? ui::TKey::kWheelUp : ui::TKey::kWheelDown;
    return WithModifiers(key, event.state);
}

ui::TForm* FormOfWidget(GtkWidget* widget) {
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    return top ? static_cast<ui::TForm*>(g_object_get_data(G_OBJECT(top), kFormKey)) : nullptr;
}

void SetFormOfWindow(GtkWidget* window, ui::TForm* form) {
    // Stored without a destroy function, so the window never frees the form; a null form clears
    // the link.
    g_object_set_data(G_OBJECT(window), kFormKey, form);
}

} // namespace gtk
