#pragma once
// GTK's keys and wheel turns as the class library names them (ui::TKeyStroke),
// and the way from any widget to the form whose window holds it.
#include "ui/Forms.h"

#include <gtk/gtk.h>

namespace gtk {

ui::TKeyStroke KeyStrokeOf(const GdkEventKey& event);
// A turn of the wheel with its modifiers; kNone for a sideways or empty one.
ui::TKeyStroke WheelStrokeOf(const GdkEventScroll& event);

// The form whose top-level window holds `widget`; null for none.
ui::TForm* FormOfWidget(GtkWidget* widget);
void SetFormOfWindow(GtkWidget* window, ui::TForm* form);

} // namespace gtk
