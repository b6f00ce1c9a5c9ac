/*
 * Translates the library's fonts, colours, bitmaps, cursors and texts into the forms that Pango,
 * GDK and GTK take. The functions keep no state between calls, so they can be used in any order.
 * ApplyFont builds on NewFontDescription and ToRgba to dress a whole widget. Texts cross in both
 * directions: ToUtf8 on the way into a widget and FromUtf8 on the way back.
 */
#include "platform/gtk/GtkStyle.h"

#include "ui/Colors.h"

#include <cstddef>
#include <string>

namespace gtk {

PangoFontDescription* NewFontDescription(const ui::TFont& font) {
    PangoFontDescription* description = pango_font_description_new();
    std::string family = font.name;
    if (family.empty() || family == "MS Sans Serif")
        family = "Sans";
    pango_font_description_set_family(description, family.c_str());
    // An absolute size is in device units times PANGO_SCALE (1024), so a height of 13 pixels is
    // passed as 13312 and the screen's resolution does not alter it.
    pango_font_description_set_absolute_size(description, font.PixelHeight() * PANGO_SCALE);
    pango_font_description_set_weight(description,
                                      font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description,
                                     font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

GdkRGBA ToRgba(ui::TColor color) {
    // Red is in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128/255 and
    // blue 1.
    std::uint32_t rgb = ui::ColorToRGB(color);
    return GdkRGBA{(rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0,
                   1.0};
}

GdkPixbuf* NewPixbuf(const ui::TBitmap& bitmap, bool transparentCorner) {
    if (bitmap.Empty())
        return nullptr;
    const int width = bitmap.Width(), height = bitmap.Height();
    // GdkPixbuf answers NULL when it cannot have the memory or the sizes
    // overflow its own arithmetic; the control then shows no picture.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    if (!pixbuf)
        return nullptr;
    const std::size_t stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    guchar* data = gdk_pixbuf_get_pixels(pixbuf);
    // Taken before the loop, so that every pixel is compared with the same corner colour.
    const std::uint32_t clear = bitmap.Pixel(0, height - 1);
    for (int y = 0; y < height; ++y) {
        guchar* row = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            // Four bytes per pixel, in the order red, green, blue, alpha. Rows are found through
            // the stride, as GdkPixbuf may pad them.
            const std::size_t at = 4 * static_cast<std::size_t>(x);
            std::uint32_t argb = bitmap.Pixel(x, y);
            // Here red is in the third byte, the reverse of the order in ToRgba.
            row[at + 0] = (argb >> 16) & 0xFF;
            row[at + 1] = (argb >> 8) & 0xFF;
            row[at + 2] = argb & 0xFF;
            // Alpha is either 0 or 255; the top byte of the source pixel is not carried over.
            row[at + 3] = transparentCorner && argb == clear ? 0 : 0xFF;
        }
    }
    return pixbuf;
}

GdkCursor* NewCursor(GdkDisplay* display, ui::TCursor cursor) {
    const char* name = nullptr;
    switch (cursor) {
    case ui::TCursor::crDefault:
        return nullptr;
    case ui::TCursor::crArrow:
        name = "default";
        break;
    case ui::TCursor::crHourGlass:
        name = "wait";
        break;
    case ui::TCursor::crHandPoint:
        name = "pointer";
        break;
    case ui::TCursor::crHSplit:
        name = "col-resize";
        break;
    case ui::TCursor::crVSplit:
        name = "row-resize";
        break;
    case ui::TCursor::crIBeam:
        name = "text";
        break;
    }
    return gdk_cursor_new_from_name(display, name);
}

void FillWidget(cairo_t* cr, GtkWidget* widget) {
    cairo_rectangle(cr, 0, 0, gtk_widget_get_allocated_width(widget),
                    gtk_widget_get_allocated_height(widget));
    cairo_fill(cr);
}

void ApplyFont(GtkWidget* widget, const ui::TFont& font) {
    PangoFontDescription* description = NewFontDescription(font);
    gtk_widget_override_font(widget, description);
    pango_font_description_free(description);
    GdkRGBA color = ToRgba(font.color);
    gtk_widget_override_color(widget, GTK_STATE_FLAG_NORMAL, &color);
    if (GTK_IS_LABEL(widget)) {
        // The list is set even when it is empty, which removes an underline left by an earlier
        // font.
        PangoAttrList* attributes = pango_attr_list_new();
        if (font.underline)
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        gtk_label_set_attributes(GTK_LABEL(widget), attributes);
        pango_attr_list_unref(attributes);
    }
}

} // namespace gtk

namespace gtk {

std::string ToUtf8(std::string_view text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return std::string(text);
    // Reached when the bytes are not valid UTF-8: a lone 0xE9, for example, is read as "é" and
    // becomes 0xC3 0xA9. If the conversion fails, the result is an empty string.
    gchar* converted =
        g_convert_with_fallback(text.data(), static_cast<gssize>(text.size()), "UTF-8",
                                "WINDOWS-1252", "?", nullptr, nullptr, nullptr);
    if (!converted)
        return std::string();
    std::string result(converted);
    g_free(converted);
    return result;
}

std::string FromUtf8(std::string_view text) {
    // A character that the code page lacks becomes "?", so the way back can lose text. If the
    // conversion fails, as on invalid UTF-8, the input is returned unchanged.
    gchar* converted =
        g_convert_with_fallback(text.data(), static_cast<gssize>(text.size()), "WINDOWS-1252",
                                "UTF-8", "?", nullptr, nullptr, nullptr);
    if (!converted)
        return std::string(text);
    std::string result(converted);
    g_free(converted);
    return result;
}

} // namespace gtk
