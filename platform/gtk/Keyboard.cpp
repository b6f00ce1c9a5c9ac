// The Ctrl key state for the window's shortcut filter: GTK carries the
// modifiers in the event being handled.
#include "sys/Keyboard.h"

#include <gtk/gtk.h>

namespace gtk {

namespace {

bool CtrlDownInCurrentEvent() {
    GdkEvent* event = gtk_get_current_event();
    if (!event)
        return false;
    bool down = false;
    GdkModifierType state;
    if (gdk_event_get_state(event, &state))
        down = (state & GDK_CONTROL_MASK) != 0;
    // The Ctrl key's own press: the state above is the one before it.
    if (event->type == GDK_KEY_PRESS &&
        (event->key.keyval == GDK_KEY_Control_L || event->key.keyval == GDK_KEY_Control_R))
        down = true;
    gdk_event_free(event);
    return down;
}

} // namespace

void InstallCtrlKeyStateSource() {
    sys::SetCtrlKeyStateSource(CtrlDownInCurrentEvent);
}

} // namespace gtk
