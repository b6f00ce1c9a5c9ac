// Panels, flat tool buttons, splitters, bevels and pictures.
#include "platform/gtk/GtkPeers.h"

#include "platform/gtk/GtkStyle.h"
#include "ui/ExtCtrls.h"

namespace gtk {

namespace {

// Shows five kinds of control as GTK widgets: a panel, a flat tool button, a splitter, a bevel and
// a picture. Each peer builds its widget and connects its signal handlers when constructed, and
// then receives the library's changes in UpdateOwn, where true ends the matter and false passes
// the change on to the base class as well. The draw handlers read colours and shapes from the
// library's control at the moment of drawing, so many changes need only a queued redraw. User
// input goes the other way, through UserClick and UserDrag. The control is held by reference and
// must stay alive as long as its peer is in use.
void SetSource(cairo_t* cr, ui::TColor color) {
    GdkRGBA rgba = ToRgba(color);
    gdk_cairo_set_source_rgba(cr, &rgba);
}

// A bevel edge: light on the top and left of a raised one, dark on a lowered one.
void DrawEdge(cairo_t* cr, double w, double h, bool raised) {
    // The edges are filled rectangles one pixel thick: for 10 x 5 the bottom one is the row y = 4
    // and the right one the column x = 9. The bottom and right edges are painted second, so the
    // top-right and bottom-left corner pixels take their colour.
    ui::TColor light = ui::clBtnHighlight, dark = ui::clBtnShadow;
    SetSource(cr, raised ? light : dark);
    cairo_rectangle(cr, 0, 0, w, 1);
    cairo_rectangle(cr, 0, 0, 1, h);
    cairo_fill(cr);
    SetSource(cr, raised ? dark : light);
    cairo_rectangle(cr, 0, h - 1, w, 1);
    cairo_rectangle(cr, w - 1, 0, 1, h);
    cairo_fill(cr);
}

// Paints its own background, bevel and caption, and at the same time holds the controls that lie
// on the panel.
class PanelPeer final : public GtkPeer {
  public:
    // A GtkLayout, not a GtkFixed: its size is the one the library gives
    // it, whatever its children would like.
    explicit PanelPeer(ui::TPanel& panel)
        : GtkPeer(panel, gtk_layout_new(nullptr, nullptr)), panel_(panel) {
        // The base was given no separate container, so the drawn layout itself is the one the
        // children are put into.
        container_ = widget_;
        Connect(widget_, "draw", G_CALLBACK(OnDraw));
    }

  protected:
    // Returns false even after queuing a redraw: the base does nothing for these four changes, but
    // still has to handle bounds, visibility, enabling, hint and cursor.
    bool UpdateOwn(ui::Change what) override {
        if (what == ui::Change::Color || what == ui::Change::Style || what == ui::Change::Caption ||
            what == ui::Change::Font)
            gtk_widget_queue_draw(widget_);
        return false;
    }

  private:
    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
        auto* self = static_cast<PanelPeer*>(data);
        // A GtkLayout keeps its content in a bin window apart from the widget's own window, and
        // the signal can come for either. Painting is done only for the bin window, where the
        // children are too.
        if (!gtk_cairo_should_draw_window(cr, gtk_layout_get_bin_window(GTK_LAYOUT(widget))))
            return FALSE;
        Guarded([&] {
            ui::TPanel& panel = self->panel_;
            double w = gtk_widget_get_allocated_width(widget);
            double h = gtk_widget_get_allocated_height(widget);
            // The order matters: the fill covers the whole area, so the bevel and the caption have
            // to come after it.
            SetSource(cr, panel.Color());
            FillWidget(cr, widget);
            if (panel.BevelOuter() != ui::TPanelBevel::bvNone)
                DrawEdge(cr, w, h, panel.BevelOuter() == ui::TPanelBevel::bvRaised);
            if (!panel.Caption().empty()) {
                PangoLayout* layout = gtk_widget_create_pango_layout(
                    widget, ToUtf8(WithoutShortcutMark(panel.Caption())).c_str());
                PangoFontDescription* font = NewFontDescription(panel.Font());
                pango_layout_set_font_description(layout, font);
                int tw = 0, th = 0;
                pango_layout_get_pixel_size(layout, &tw, &th);
                SetSource(cr, panel.Font().color);
                // Centred in both directions: a text 40 wide in a panel 100 wide starts at x = 30.
                // A text wider than the panel gets a negative start and loses the same amount at
                // both ends.
                cairo_move_to(cr, (w - tw) / 2, (h - th) / 2);
                pango_cairo_show_layout(cr, layout);
                pango_font_description_free(font);
                g_object_unref(layout);
            }
        });
        return FALSE; // the children are drawn next
    }

    ui::TPanel& panel_;
};

// A GtkButton without a frame, holding a vertical box with the glyph above the caption. Either
// part is hidden when it is empty, and the box stays centred vertically with what is left.
class SpeedButtonPeer final : public GtkPeer {
  public:
    explicit SpeedButtonPeer(ui::TSpeedButton& button)
        : GtkPeer(button, gtk_button_new()), button_(button) {
        gtk_button_set_relief(GTK_BUTTON(widget_), GTK_RELIEF_NONE);
        // Neither a click nor the Tab key gives the button the keyboard focus, so the control the
        // user is working in keeps it.
        gtk_widget_set_focus_on_click(widget_, FALSE);
        gtk_widget_set_can_focus(widget_, FALSE);
        gtk_style_context_add_class(gtk_widget_get_style_context(widget_), "kelvra-tool");
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 1);
        image_ = gtk_image_new();
        // The caption is drawn, not a label: it stays inside the button,
        // clipped at its edges, and is greyed while the button is disabled.
        caption_ = gtk_drawing_area_new();
        gtk_box_pack_start(GTK_BOX(box), image_, FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(box), caption_, FALSE, FALSE, 0);
        gtk_widget_set_valign(box, GTK_ALIGN_CENTER);
        gtk_container_add(GTK_CONTAINER(widget_), box);
        // Shows only the box and its contents. The button itself is shown by the base when it
        // handles Change::Visible.
        gtk_widget_show_all(box);
        Connect(widget_, "clicked", G_CALLBACK(OnClicked));
        Connect(caption_, "draw", G_CALLBACK(OnDrawCaption));
    }

  protected:
    bool UpdateOwn(ui::Change what) override {
        switch (what) {
        case ui::Change::Caption:
        case ui::Change::Font:
            // The font matters here as much as the text, because the height requested for the
            // caption comes from the measured layout.
            SizeCaption();
            return true;
        case ui::Change::Enabled:
            // The caption is painted by OnDrawCaption, which chooses its colours by Enabled(), so
            // it needs a redraw of its own.
            gtk_widget_queue_draw(caption_);
            return false; // the base makes the button insensitive
        case ui::Change::Picture: {
            // The image takes its own reference to the pixbuf, so the one obtained here is
            // released at once. A null pixbuf clears the image.
            GdkPixbuf* pixbuf = NewPixbuf(button_.Glyph(), true);
            gtk_image_set_from_pixbuf(GTK_IMAGE(image_), pixbuf);
            if (pixbuf)
                g_object_unref(pixbuf);
            // A hidden image takes no room in the box, which leaves a caption without a glyph in
            // the middle of the button.
            gtk_widget_set_visible(image_, !button_.Glyph().Empty());
            return true;
        }
        default:
            return false;
        }
    }

  private:
    // Used both for measuring and for drawing, so the height SizeCaption requests fits what
    // OnDrawCaption paints. The caller owns the returned layout and must unref it.
    PangoLayout* NewCaptionLayout(GtkWidget* widget) const {
        PangoLayout* layout = gtk_widget_create_pango_layout(
            widget, ToUtf8(WithoutShortcutMark(button_.Caption())).c_str());
        PangoFontDescription* font = NewFontDescription(button_.Font());
        // Pango copies the description, so it can be freed right away.
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        // A Pango font description has no underline, so it is added as a text attribute. The list
        // takes over the attribute, and the layout keeps its own reference to the list.
        if (button_.Font().underline) {
            PangoAttrList* attributes = pango_attr_list_new();
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            pango_layout_set_attributes(layout, attributes);
            pango_attr_list_unref(attributes);
        }
        return layout;
    }

    // As tall as the text, and no width of its own: a long caption never
    // widens the button.
    void SizeCaption() {
        PangoLayout* layout = NewCaptionLayout(caption_);
        int width = 0, height = 0;
        pango_layout_get_pixel_size(layout, &width, &height);
        g_object_unref(layout);
        // A text measured at 120 x 15 requests 0 x 15. The box then gives the caption whatever
        // width the button has, and OnDrawCaption centres the text in it.
        gtk_widget_set_size_request(caption_, 0, height);
        // Hidden when empty, since even an empty layout measures one line high and would push the
        // glyph upwards.
        gtk_widget_set_visible(caption_, !button_.Caption().empty());
        gtk_widget_queue_draw(caption_);
    }

    static gboolean OnDrawCaption(GtkWidget* widget, cairo_t* cr, gpointer data) {
        auto* self = static_cast<SpeedButtonPeer*>(data);
        Guarded([&] {
            PangoLayout* layout = self->NewCaptionLayout(widget);
            int tw = 0, th = 0;
            pango_layout_get_pixel_size(layout, &tw, &th);
            // Integer division keeps the text on whole pixels: (101 - 40) / 2 gives 30. For a text
            // of 80 in a width of 50 it gives -15, and the clip below cuts off both ends.
            const double x = (gtk_widget_get_allocated_width(widget) - tw) / 2;
            cairo_rectangle(cr, 0, 0, gtk_widget_get_allocated_width(widget),
                            gtk_widget_get_allocated_height(widget));
            cairo_clip(cr);
            if (self->button_.Enabled()) {
                SetSource(cr, self->button_.Font().color);
            } else {
                // Disabled: engraved, a light copy below a grey one.
                SetSource(cr, ui::clBtnHighlight);
                // The light copy lies one pixel to the right and below, and must be painted first
                // so that the grey text covers it where they overlap.
                cairo_move_to(cr, x + 1, 1);
                pango_cairo_show_layout(cr, layout);
                SetSource(cr, ui::clBtnShadow);
            }
            cairo_move_to(cr, x, 0);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        });
        return TRUE;
    }

    static void OnClicked(GtkButton*, gpointer data) {
        Guarded([&] { static_cast<SpeedButtonPeer*>(data)->button_.UserClick(); });
    }

    ui::TSpeedButton& button_;
    GtkWidget* image_;
    GtkWidget* caption_;
};

// The user drags the splitter; where the mouse is let go, the library
// moves the splitter and resizes its neighbour.
class SplitterPeer final : public GtkPeer {
  public:
    explicit SplitterPeer(ui::TSplitter& splitter)
        : GtkPeer(splitter, gtk_event_box_new()), splitter_(splitter) {
        // Motion is asked for only while the first button is held down, which is all that dragging
        // needs.
        gtk_widget_add_events(widget_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                           GDK_BUTTON1_MOTION_MASK);
        Connect(widget_, "button-press-event", G_CALLBACK(OnPress));
        Connect(widget_, "motion-notify-event", G_CALLBACK(OnMotion));
        Connect(widget_, "button-release-event", G_CALLBACK(OnRelease));
        Connect(widget_, "draw", G_CALLBACK(OnDraw));
    }

  protected:
    bool UpdateOwn(ui::Change what) override {
        if (what == ui::Change::Cursor || what == ui::Change::Style) {
            // Returning true for both changes keeps the base from setting the control's plain
            // cursor over the one chosen here.
            ApplyCursor();
            return true;
        }
        return false;
    }

    // True for a bar that lies across its parent and is dragged up and down. With any alignment
    // other than top or bottom it is dragged sideways.
    bool Horizontal() const {
        return splitter_.Align() == ui::TAlign::alTop || splitter_.Align() == ui::TAlign::alBottom;
    }

  private:
    void ApplyCursor() {
        // Without a window there is nothing to set the cursor on. The base sends Change::Cursor
        // again when the widget is realized, so the cursor is not lost.
        if (!gtk_widget_get_realized(widget_))
            return;
        GdkWindow* window = gtk_widget_get_window(widget_);
        // A default cursor is replaced by the split cursor that matches the drag direction; one
        // chosen explicitly is kept.
        GdkCursor* cursor =
            NewCursor(gdk_window_get_display(window),
                      splitter_.Cursor() != ui::TCursor::crDefault
                          ? splitter_.Cursor()
                          : (Horizontal() ? ui::TCursor::crVSplit : ui::TCursor::crHSplit));
        gdk_window_set_cursor(window, cursor);
        if (cursor)
            g_object_unref(cursor);
    }

    static gboolean OnPress(GtkWidget*, GdkEventButton* event, gpointer data) {
        auto* self = static_cast<SplitterPeer*>(data);
        if (event->button != 1)
            return FALSE;
        // Root coordinates, because the bar moves under the mouse during the drag and coordinates
        // relative to it would shift along.
        self->pressX_ = event->x_root;
        self->pressY_ = event->y_root;
        self->dragging_ = true;
        return TRUE;
    }

    // While dragging, the bar follows the mouse; the layout changes on release.
    static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer data) {
        auto* self = static_cast<SplitterPeer*>(data);
        if (!self->dragging_)
            return FALSE;
        ui::TSplitter& s = self->splitter_;
        if (GtkWidget* parent = gtk_widget_get_parent(widget)) {
            // The control's own Left and Top do not change in this handler, so each position is
            // the start plus the whole distance since the press, and nothing adds up from event to
            // event. With Top 100 and a press at 300, a mouse at 325 puts the bar at 125, and back
            // at 310 it is at 110.
            if (self->Horizontal())
                MoveChild(parent, widget, s.Left(),
                          s.Top() + static_cast<int>(event->y_root - self->pressY_));
            else
                MoveChild(parent, widget,
                          s.Left() + static_cast<int>(event->x_root - self->pressX_), s.Top());
        }
        return TRUE;
    }

    static gboolean OnRelease(GtkWidget* widget, GdkEventButton* event, gpointer data) {
        auto* self = static_cast<SplitterPeer*>(data);
        if (!self->dragging_ || event->button != 1)
            return FALSE;
        // Cleared before the library is called, so motion events that arrive while the layout
        // changes no longer move the bar.
        self->dragging_ = false;
        Guarded([&] {
            ui::TSplitter& s = self->splitter_;
            if (GtkWidget* parent = gtk_widget_get_parent(widget)) // back until laid out
                MoveChild(parent, widget, s.Left(), s.Top());
            // Hands over the new position, not the distance: with Left 200, a drag from 500 to 460
            // calls UserDrag(160).
            if (self->Horizontal())
                s.UserDrag(s.Top() + static_cast<int>(event->y_root - self->pressY_));
            else
                s.UserDrag(s.Left() + static_cast<int>(event->x_root - self->pressX_));
        });
        return TRUE;
    }

    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
        auto* self = static_cast<SplitterPeer*>(data);
        SetSource(cr, self->splitter_.Color());
        FillWidget(cr, widget);
        return FALSE;
    }

    ui::TSplitter& splitter_;
    // Where the mouse was pressed, in root coordinates. Meaningful only while dragging_ is true,
    // from OnPress to OnRelease.
    double pressX_ = 0, pressY_ = 0;
    bool dragging_ = false;
};

class BevelPeer final : public GtkPeer {
  public:
    explicit BevelPeer(ui::TBevel& bevel) : GtkPeer(bevel, gtk_drawing_area_new()), bevel_(bevel) {
        Connect(widget_, "draw", G_CALLBACK(OnDraw));
    }

  protected:
    bool UpdateOwn(ui::Change what) override {
        if (what == ui::Change::Style)
            gtk_widget_queue_draw(widget_);
        return false;
    }

  private:
    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
        auto* self = static_cast<BevelPeer*>(data);
        double w = gtk_widget_get_allocated_width(widget);
        double h = gtk_widget_get_allocated_height(widget);
        bool raised = self->bevel_.Style() == ui::TBevelStyle::bsRaised;
        // The first colour is for the upper or left line of a pair, the second for the line next
        // to it. Light before dark looks like a ridge, dark before light like a groove.
        ui::TColor first = raised ? ui::clBtnHighlight : ui::clBtnShadow;
        ui::TColor second = raised ? ui::clBtnShadow : ui::clBtnHighlight;
        auto line = [&](double x, double y, double lw, double lh, ui::TColor color) {
            SetSource(cr, color);
            cairo_rectangle(cr, x, y, lw, lh);
            cairo_fill(cr);
        };
        switch (self->bevel_.Shape()) {
        case ui::TBevelShape::bsBox:
            DrawEdge(cr, w, h, raised);
            break;
        // Two nested edges with opposite lighting form a frame two pixels thick. For 100 x 20 the
        // inner one is 98 x 18 and starts at (1, 1).
        case ui::TBevelShape::bsFrame:
            DrawEdge(cr, w, h, raised);
            cairo_save(cr);
            cairo_translate(cr, 1, 1);
            DrawEdge(cr, w - 2, h - 2, !raised);
            cairo_restore(cr);
            break;
        case ui::TBevelShape::bsTopLine:
            line(0, 0, w, 1, first);
            line(0, 1, w, 1, second);
            break;
        case ui::TBevelShape::bsBottomLine:
            // The pair ends at the lower border: with a height of 20 it fills the rows 18 and 19.
            line(0, h - 2, w, 1, first);
            line(0, h - 1, w, 1, second);
            break;
        case ui::TBevelShape::bsLeftLine:
            line(0, 0, 1, h, first);
            line(1, 0, 1, h, second);
            break;
        case ui::TBevelShape::bsRightLine:
            line(w - 2, 0, 1, h, first);
            line(w - 1, 0, 1, h, second);
            break;
        }
        return FALSE;
    }

    ui::TBevel& bevel_;
};

// A picture drawn at the top-left corner, centred, or stretched. Like a
// picture on Windows it lies below the other controls of its parent: it has
// no window of its own, is drawn before its siblings and takes the mouse only
// where they leave it (a logo in a narrow toolbar does not cover its buttons).
class ImagePeer final : public GtkPeer {
  public:
    explicit ImagePeer(ui::TImage& image) : GtkPeer(image, gtk_event_box_new()), image_(image) {
        // Without a visible window the event box draws on its parent's window and has only an
        // input-only window for the mouse.
        gtk_event_box_set_visible_window(GTK_EVENT_BOX(widget_), FALSE);
        gtk_widget_set_app_paintable(widget_, TRUE);
        gtk_widget_add_events(widget_, GDK_BUTTON_RELEASE_MASK);
        Connect(widget_, "draw", G_CALLBACK(OnDraw));
        Connect(widget_, "button-release-event", G_CALLBACK(OnRelease));
        // Runs after GTK's own map handler, which shows the input window and thereby raises it.
        // Lowering it any earlier would be undone.
        Connect(widget_, "map", G_CALLBACK(OnMap), true);
        // The base constructor has already put the widget into its parent, if there is one.
        // Siblings added later are placed after the picture anyway.
        PutBelowSiblings();
    }
    ~ImagePeer() override {
        if (pixbuf_)
            g_object_unref(pixbuf_);
    }

  protected:
    bool UpdateOwn(ui::Change what) override {
        // Handled here because the base sets cursors only on widgets with a window of their own,
        // which this one lacks.
        if (what == ui::Change::Cursor) {
            ApplyCursorOwn();
            return true;
        }
        if (what != ui::Change::Picture)
            return false;
        // The peer owns one reference to its pixbuf, so the old one is released before the pointer
        // is replaced. The new one may be null, and then nothing is drawn.
        if (pixbuf_)
            g_object_unref(pixbuf_);
        pixbuf_ = NewPixbuf(image_.Picture(), false);
        gtk_widget_queue_draw(widget_);
        return true;
    }

    void ApplyCursorOwn() {
        GdkWindow* input = InputWindow();
        if (!input)
            return;
        GdkCursor* cursor = NewCursor(gdk_window_get_display(input), image_.Cursor());
        gdk_window_set_cursor(input, cursor);
        if (cursor)
            g_object_unref(cursor);
    }

  private:
    // The siblings placed before the picture go after it, so they are drawn
    // over it.
    void PutBelowSiblings() {
        GtkWidget* parent = gtk_widget_get_parent(widget_);
        if (!parent)
            return;
        // GTK returns a fresh list, which stays valid while the children are taken out and put
        // back. The siblings keep their order: A, B, picture becomes picture, A, B. An earlier
        // picture is moved too, so the newest lies lowest.
        GList* children = gtk_container_get_children(GTK_CONTAINER(parent));
        for (GList* item = children; item; item = item->next) {
            GtkWidget* child = GTK_WIDGET(item->data);
            if (child == widget_)
                continue;
            int x = 0, y = 0;
            // The position belongs to the child's place in this container and is lost on removal,
            // so it is read first.
            gtk_container_child_get(GTK_CONTAINER(parent), child, "x", &x, "y", &y, nullptr);
            // The container drops its reference on removal, and that may be the last one.
            g_object_ref(child);
            gtk_container_remove(GTK_CONTAINER(parent), child);
            PutChild(parent, child, x, y);
            g_object_unref(child);
        }
        g_list_free(children);
    }

    // The event box's input-only window (it has no other).
    GdkWindow* InputWindow() const {
        // For a widget without its own window GTK returns the parent's, so the input window is
        // looked for among that window's children, by the widget registered as its user data. Null
        // before the widget is realized.
        if (!gtk_widget_get_realized(widget_))
            return nullptr;
        GList* windows =
            gdk_window_get_children_with_user_data(gtk_widget_get_window(widget_), widget_);
        GdkWindow* input = windows ? GDK_WINDOW(windows->data) : nullptr;
        g_list_free(windows);
        return input;
    }

    // Mapped: the input window goes below those of the siblings, and takes
    // the picture's cursor.
    static void OnMap(GtkWidget*, gpointer data) {
        auto* self = static_cast<ImagePeer*>(data);
        if (GdkWindow* input = self->InputWindow())
            gdk_window_lower(input);
        self->ApplyCursorOwn();
    }

    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
        auto* self = static_cast<ImagePeer*>(data);
        if (!self->pixbuf_)
            return TRUE;
        double w = gtk_widget_get_allocated_width(widget);
        double h = gtk_widget_get_allocated_height(widget);
        double pw = gdk_pixbuf_get_width(self->pixbuf_);
        double ph = gdk_pixbuf_get_height(self->pixbuf_);
        cairo_save(cr);
        // The clip keeps a picture larger than the control from spilling over its surroundings.
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        if (self->image_.Stretch()) {
            // Width and height are scaled separately, without keeping the proportions: a 50 x 50
            // picture in a 200 x 100 control is scaled by 4 and by 2.
            cairo_scale(cr, w / pw, h / ph);
            gdk_cairo_set_source_pixbuf(cr, self->pixbuf_, 0, 0);
        } else if (self->image_.Center()) {
            // The offset is negative for a larger picture: (100 - 140) / 2 = -20, so 20 pixels are
            // cut off on each side.
            gdk_cairo_set_source_pixbuf(cr, self->pixbuf_, (w - pw) / 2, (h - ph) / 2);
        } else {
            gdk_cairo_set_source_pixbuf(cr, self->pixbuf_, 0, 0);
        }
        cairo_paint(cr);
        cairo_restore(cr);
        return TRUE;
    }

    static gboolean OnRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
        // Only the first button counts as a click. FALSE lets the event travel on to other
        // handlers.
        if (event->button == 1)
            Guarded([&] { static_cast<ImagePeer*>(data)->image_.UserClick(); });
        return FALSE;
    }

    ui::TImage& image_;
    GdkPixbuf* pixbuf_ = nullptr;
};

} // namespace

// Like the functions below, this casts without a check: the caller must pass a control of the
// matching class.
std::unique_ptr<GtkPeer> NewPanelPeer(ui::TControl& panel) {
    return std::make_unique<PanelPeer>(static_cast<ui::TPanel&>(panel));
}
std::unique_ptr<GtkPeer> NewSpeedButtonPeer(ui::TControl& button) {
    return std::make_unique<SpeedButtonPeer>(static_cast<ui::TSpeedButton&>(button));
}
std::unique_ptr<GtkPeer> NewSplitterPeer(ui::TControl& splitter) {
    return std::make_unique<SplitterPeer>(static_cast<ui::TSplitter&>(splitter));
}
std::unique_ptr<GtkPeer> NewBevelPeer(ui::TControl& bevel) {
    return std::make_unique<BevelPeer>(static_cast<ui::TBevel&>(bevel));
}
std::unique_ptr<GtkPeer> NewImagePeer(ui::TControl& image) {
    return std::make_unique<ImagePeer>(static_cast<ui::TImage&>(image));
}

} // namespace gtk
