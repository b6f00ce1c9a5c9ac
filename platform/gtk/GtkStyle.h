#pragma once
// Turning the library's fonts, colours and pictures into GTK ones.
#include "ui/Bitmap.h"
#include "ui/Font.h"
#include "ui/Types.h"

#include <gtk/gtk.h>

namespace gtk {

// A Pango font of the same pixel height; "MS Sans Serif" becomes the
// platform's sans-serif dialog font. The caller frees it.
PangoFontDescription* NewFontDescription(const ui::TFont& font);

GdkRGBA ToRgba(ui::TColor color);

// A pixbuf holding the bitmap's pixels (null for an empty bitmap, or when
// GdkPixbuf cannot allocate one that size). With `transparentCorner` the
// colour of the bottom-left pixel becomes clear, as tool button glyphs expect.
// The caller unrefs it.
GdkPixbuf* NewPixbuf(const ui::TBitmap& bitmap, bool transparentCorner);

// The GDK cursor of a library cursor (null for the default arrow).
GdkCursor* NewCursor(GdkDisplay* display, ui::TCursor cursor);

// Fills the widget's own area with the current source. (cairo_paint would
// fill the whole region being redrawn, covering the widget's neighbours.)
void FillWidget(cairo_t* cr, GtkWidget* widget);

// Applies font and font colour to a widget (labels, entries, ...).
void ApplyFont(GtkWidget* widget, const ui::TFont& font);

// Runs a native-event callback so that no C++ exception crosses GTK's C code.
template <class F> void Guarded(F&& callback) noexcept {
    try {
        callback();
    } catch (const std::exception& error) {
        g_warning("unhandled exception in an event: %s", error.what());
    } catch (...) {
        g_warning("unhandled exception in an event");
    }
}

} // namespace gtk

#include <string>
#include <string_view>

namespace gtk {

// The program's texts are bytes in the Windows code page; GTK wants UTF-8.
// Text that already is valid UTF-8 passes unchanged.
std::string ToUtf8(std::string_view text);
// Back from a GTK widget's UTF-8 to the program's bytes.
std::string FromUtf8(std::string_view text);

} // namespace gtk
