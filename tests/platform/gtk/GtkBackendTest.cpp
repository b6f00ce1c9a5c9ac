// The GTK backend and the WebKitGTK browser on a real (Xvfb) display.
#include "platform/gtk/GtkBackend.h"
#include "archive/BookImage.h"
#include "delivery/PageProtocol.h"
#include "format/Marker.h"
#include "platform/gtk/FolderScheme.h"
#include "platform/gtk/GtkBrowser.h"
#include "platform/gtk/PageScheme.h"
#include "platform/posix/FileIgnoringCase.h"
#include "sys/Files.h"
#include "sys/WideText.h"
#include "tests/support/TempDir.h"
#include "tools/pack/EntryWriter.h"
#include "ui/Application.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "ui/Timer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Runs the GLib loop until `done` or the time is up.
bool Await(const std::function<bool()>& done, int seconds = 20) {
    // The steady clock keeps the limit independent of changes to the system time.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The condition is tested before the clock, so one that already holds succeeds without running
    // the loop at all.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        // The iteration does not block: with no event pending it returns at once, and both the
        // condition and the deadline are looked at again. The short sleep keeps the wait from
        // using a whole processor.
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(1000);
    }
    return true;
}

// The cast is unchecked. It holds because every control here belongs to an application made with
// the GTK backend, and the control must already have its peer.
GtkWidget* WidgetOf(const ui::TControl& control) {
    return static_cast<gtk::GtkPeer*>(control.GetPeer())->Widget();
}

// One backend serves the whole suite, while each test gets its own application. The book image,
// the protocol mode and the page base are globals that tests change, so they are reset after each
// test and no book leaks into the next one.
class GtkBackendTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { backend = new gtk::GtkBackend(); }
    void SetUp() override { app = std::make_unique<ui::TApplication>(*backend); }
    void TearDown() override {
        // The application goes before the book's globals are reset, so its teardown runs while
        // they still hold this test's values.
        app.reset();
        ClearArchiveImage();
        ProtocolMode = 0;
        PageBase.clear();
    }

    static gtk::GtkBackend* backend;
    std::unique_ptr<ui::TApplication> app;
};

gtk::GtkBackend* GtkBackendTest::backend = nullptr;

TEST_F(GtkBackendTest, WidgetsSitWhereTheLibraryLaysThemOut) {
    auto* form = new ui::TForm(app.get());
    form->SetBounds(10, 10, 300, 200);
    auto* top = new ui::TPanel(form);
    top->SetParent(form);
    top->SetHeight(40);
    // Top alignment keeps the height of 40 and takes the form's full width of 300. The list then
    // fills what is left: it starts at y 40 and is 200 - 40 = 160 high.
    top->SetAlign(ui::TAlign::alTop);
    top->SetColor(ui::clRed);
    auto* button = new ui::TSpeedButton(form);
    button->SetParent(top);
    button->SetBounds(58, 1, 57, 38);
    button->SetCaption("Next");
    auto* list = new ui::TListBox(form);
    list->SetParent(form);
    list->SetAlign(ui::TAlign::alClient);
    form->Show();

    // GTK hands out sizes while its loop runs, not inside Show. The panel and the button are read
    // only once the list has its final place.
    ASSERT_TRUE(Await([&] {
        GtkAllocation a;
        gtk_widget_get_allocation(WidgetOf(*list), &a);
        return a.y == 40 && a.height == 160;
    }));
    GtkAllocation panel, speed;
    gtk_widget_get_allocation(WidgetOf(*top), &panel);
    gtk_widget_get_allocation(WidgetOf(*button), &speed);
    EXPECT_EQ((std::vector<int>{panel.x, panel.y, panel.width, panel.height}),
              (std::vector<int>{0, 0, 300, 40}));
    // The button's bounds are relative to the panel. The panel sits at 0, 0, so the same numbers
    // are expected from GTK.
    EXPECT_EQ((std::vector<int>{speed.x, speed.y, speed.width, speed.height}),
              (std::vector<int>{58, 1, 57, 38}));
}

// Each control paints only its own area: a label and a bevel made after a
// panel leave the panel's colour alone, and the memo shows its lines.
TEST_F(GtkBackendTest, ControlsPaintOnlyTheirOwnArea) {
    auto* form = new ui::TForm(app.get());
    form->SetBounds(10, 10, 200, 150);
    form->SetColor(ui::clWhite);
    auto* panel = new ui::TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 60, 60);
    panel->SetColor(ui::clRed);
    auto* label = new ui::TLabel(form);
    label->SetParent(form);
    label->SetBounds(100, 100, 40, 14);
    label->SetCaption("x");
    auto* bevel = new ui::TBevel(form);
    bevel->SetParent(form);
    bevel->SetBounds(100, 70, 50, 10);
    form->Show();

    GtkWidget* window = WidgetOf(*form);
    // Reads one pixel back from the form's window as 0xRRGGBB. When no picture can be taken it
    // returns 0, black, which equals neither of the colours waited for or compared.
    auto pixel = [&](int x, int y) {
        GdkPixbuf* shot = gdk_pixbuf_get_from_window(gtk_widget_get_window(window), x, y, 1, 1);
        if (!shot)
            return 0u;
        const guchar* p = gdk_pixbuf_get_pixels(shot);
        // The channels must be copied out before the picture is released, since p points into its
        // memory.
        unsigned rgb = p[0] << 16 | p[1] << 8 | p[2];
        g_object_unref(shot);
        return rgb;
    };
    // The point 150, 20 lies outside all three controls, so white there means the form itself has
    // been painted. The point 30, 30 checked next is the middle of the red panel.
    ASSERT_TRUE(Await([&] { return pixel(150, 20) == 0xFFFFFF; }));
    for (int i = 0; i < 20; ++i) // a few more frames
        EXPECT_EQ(pixel(30, 30), 0xFF0000u);
}

// A form that stays on top stays above a window shown after it, also
// without a window manager.
TEST_F(GtkBackendTest, StayOnTopFormsStayAboveLaterWindows) {
    // This form covers 50 to 150 in both directions and the later one 0 to 300. The point 100, 100
    // is thus in both and shows which is on top, while 250, 250 belongs to the later form alone.
    auto* top = new ui::TForm(app.get());
    top->SetBounds(50, 50, 100, 100);
    top->SetColor(ui::clRed);
    top->SetFormStyle(ui::TFormStyle::fsStayOnTop);
    top->Show();
    auto* later = new ui::TForm(app.get());
    later->SetBounds(0, 0, 300, 300);
    later->SetColor(ui::clBlue);
    later->Show();
    // Reads from the root window in screen coordinates, because only there does the stacking of
    // the two windows show.
    auto screenAt = [](int x, int y) {
        GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, 1, 1);
        const guchar* p = gdk_pixbuf_get_pixels(shot);
        unsigned rgb = p[0] << 16 | p[1] << 8 | p[2];
        g_object_unref(shot);
        return rgb;
    };
    // Blue at this point proves the later window is on screen; without that wait, red at 100, 100
    // would say nothing about the order.
    ASSERT_TRUE(Await([&] { return screenAt(250, 250) == 0x0000FFu; }));
    EXPECT_EQ(screenAt(100, 100), 0xFF0000u);
}

TEST_F(GtkBackendTest, UserEventsReachTheControls) {
    auto* form = new ui::TForm(app.get());
    form->SetBounds(10, 10, 300, 200);
    auto* edit = new ui::TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(0, 0, 200, 24);
    // Setting the key to 0 swallows it. The handler is asked for each character of an inserted
    // text, so "axbx" arrives as "ab".
    edit->OnKeyPress = [](ui::TObject*, char& key) { key = key == 'x' ? 0 : key; };
    auto* list = new ui::TListBox(form);
    list->SetParent(form);
    list->SetBounds(0, 30, 200, 100);
    list->SetItems({"one", "two", "three"});
    int clicks = 0;
    list->OnClick = [&](ui::TObject*) { ++clicks; };
    form->Show();

    // GTK reads the insert position from this variable and moves it past the new text. The length
    // -1 means the text ends at its NUL.
    gint position = 0;
    gtk_editable_insert_text(GTK_EDITABLE(WidgetOf(*edit)), "axbx", -1, &position);
    EXPECT_EQ(edit->Text(), "ab");

    // The list's widget is a container, and the tree view with the rows is its child.
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(WidgetOf(*list)));
    // The indices are a list ended by -1, so this path names the third top-level row.
    GtkTreePath* path = gtk_tree_path_new_from_indices(2, -1);
    // Moving the cursor selects the row through GTK, as a user would, and so must both update the
    // index and raise one click.
    gtk_tree_view_set_cursor(GTK_TREE_VIEW(view), path, nullptr, FALSE);
    gtk_tree_path_free(path);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);

    list->SetItemIndex(0); // set by the program: no click
    EXPECT_EQ(clicks, 1);
}

// GTK gives typed text as UTF-8: a field in the input encoding keeps it as
// typed, any other field takes the program's Windows-1252.
TEST_F(GtkBackendTest, TypedTextKeepsTheFieldsEncoding) {
    // Each letter takes two bytes in UTF-8, so six bytes must turn into three question marks, not
    // six, in a field without the input encoding.
    const std::string cyrillic = "\xD0\xBC\xD0\xB8\xD1\x80"; // three letters
    const struct {
        bool inputEncoding;
        std::string typed;
        std::string text;
    } cases[] = {{true, cyrillic + " caf\xC3\xA9", cyrillic + " caf\xC3\xA9"},
                 {false, cyrillic + " caf\xC3\xA9", "??? caf\xE9"}};
    for (const auto& c : cases) {
        auto* form = new ui::TForm(app.get());
        auto* edit = new ui::TEdit(form);
        edit->SetParent(form);
        edit->SetInputEncoding(c.inputEncoding);
        form->Show();
        gint position = 0;
        gtk_editable_insert_text(GTK_EDITABLE(WidgetOf(*edit)), c.typed.c_str(), -1, &position);
        EXPECT_EQ(edit->Text(), c.text) << c.inputEncoding;
        edit->SetText(c.text); // the same text: the entry keeps it
        EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(WidgetOf(*edit))), c.typed.c_str());
        delete form;
    }
}

// The tree: UTF-8 titles as given, nested rows, the program's selection
// opening the parents, the user's row activation and tab choice; and a long,
// deep tree is filled without hanging.
TEST_F(GtkBackendTest, TheTreeShowsItsItemsAndTheUserOpensThem) {
    auto* form = new ui::TForm(app.get());
    form->SetBounds(10, 10, 300, 300);
    auto* tabs = new ui::TTabControl(form);
    tabs->SetParent(form);
    tabs->SetBounds(0, 0, 200, 24);
    tabs->SetTabs({"Contents", "Search"});
    auto* tree = new ui::TTreeView(form);
    tree->SetParent(form);
    tree->SetBounds(0, 30, 200, 200);
    // The number is the nesting level: Two lies under the first item, Three under Two, and Four is
    // at the top again. Item indices ignore the nesting and count straight through, so Three is 2
    // and Four is 3.
    tree->SetItems({{"Caf\xC3\xA9 \xE2\x80\x94 one", 0}, {"Two", 1}, {"Three", 2}, {"Four", 0}});
    std::vector<int> opened;
    // Stores the index as seen inside the handler, which shows that the selection is already up to
    // date when the event is raised.
    tree->OnOpen = [&](ui::TObject*) { opened.push_back(tree->ItemIndex()); };
    int tabChanges = 0;
    tabs->OnChange = [&](ui::TObject*) { ++tabChanges; };
    form->Show();

    GtkTreeView* view = GTK_TREE_VIEW(gtk_bin_get_child(GTK_BIN(WidgetOf(*tree))));
    GtkTreeModel* model = gtk_tree_view_get_model(view);
    ASSERT_NE(model, nullptr);
    // A null parent asks for the top-level rows: the first item and Four.
    EXPECT_EQ(gtk_tree_model_iter_n_children(model, nullptr), 2);
    GtkTreeIter row;
    // The path reads as first row, its first child, and that row's first child, which is Three.
    ASSERT_TRUE(gtk_tree_model_get_iter_from_string(model, &row, "0:0:0"));
    gchar* text = nullptr;
    // The model returns a copy of the string, which the caller must free before the pointer is
    // used again. Column 0 holds the title.
    gtk_tree_model_get(model, &row, 0, &text, -1);
    EXPECT_STREQ(text, "Three");
    g_free(text);
    ASSERT_TRUE(gtk_tree_model_get_iter_first(model, &row));
    gtk_tree_model_get(model, &row, 0, &text, -1);
    EXPECT_STREQ(text, "Caf\xC3\xA9 \xE2\x80\x94 one");
    g_free(text);

    tree->SetItemIndex(2); // by the program: its parents open, no event
    // The path 0:0 is Two, the direct parent of the selected Three; it can be expanded only if the
    // program's selection opened it.
    GtkTreePath* path = gtk_tree_path_new_from_string("0:0");
    EXPECT_TRUE(gtk_tree_view_row_expanded(view, path));
    gtk_tree_path_free(path);
    EXPECT_TRUE(opened.empty());
    path = gtk_tree_path_new_from_string("1");
    // Activation is what GTK raises for a double click or Enter on a row. The path "1" is the
    // second top-level row, Four, so index 3 is expected.
    gtk_tree_view_row_activated(view, path, gtk_tree_view_get_column(view, 0));
    gtk_tree_path_free(path);
    EXPECT_EQ(opened, std::vector<int>{3});
    EXPECT_EQ(tree->ItemIndex(), 3);

    GtkWidget* searchTab = nullptr;
    // The returned list belongs to the caller, but the buttons in it do not, so only the list is
    // freed and searchTab stays usable.
    GList* buttons = gtk_container_get_children(GTK_CONTAINER(WidgetOf(*tabs)));
    ASSERT_EQ(g_list_length(buttons), 2u);
    searchTab = GTK_WIDGET(g_list_nth_data(buttons, 1));
    g_list_free(buttons);
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(searchTab)), "Search");
    // Raises the button's click as a user would, which must change the tab index and notify the
    // program once.
    gtk_button_clicked(GTK_BUTTON(searchTab));
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_EQ(tabChanges, 1);

    std::vector<ui::TTreeItem> many;
    // The levels run from 0 to 19 and start again, so every twentieth item is a top-level row:
    // 100000 / 20 = 5000.
    for (int i = 0; i < 100000; ++i)
        many.push_back({"item " + std::to_string(i), i % 20});
    tree->SetItems(std::move(many));
    // The last item is at level 19, the deepest one, so selecting it has to deal with a full chain
    // of parents.
    tree->SetItemIndex(99999);
    // The model is asked for again because the pointer taken before the new items were set need
    // not be the one now shown.
    model = gtk_tree_view_get_model(view);
    EXPECT_EQ(gtk_tree_model_iter_n_children(model, nullptr), 5000);
    GtkTreeModel* selectedModel = nullptr;
    ASSERT_TRUE(
        gtk_tree_selection_get_selected(gtk_tree_view_get_selection(view), &selectedModel, &row));
    gint index = -1;
    // Column 1 holds the item's index counted through the whole tree, which ties a GTK row back to
    // the program's list.
    gtk_tree_model_get(selectedModel, &row, 1, &index, -1);
    EXPECT_EQ(index, 99999);
}

// Keys go to the form before the focused widget; assistive tools read the
// names the program gave its controls.
TEST_F(GtkBackendTest, TheFormSeesKeysFirstAndControlsCarryTheirNames) {
    auto* form = new ui::TForm(app.get());
    form->SetBounds(10, 10, 300, 200);
    auto* edit = new ui::TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(0, 0, 200, 24);
    auto* button = new ui::TSpeedButton(form);
    button->SetParent(form);
    button->SetBounds(0, 30, 57, 48);
    button->SetAccessibleName("Back");
    auto* list = new ui::TListBox(form);
    list->SetParent(form);
    list->SetBounds(0, 80, 200, 100);
    list->SetAccessibleName("Search results:");
    std::vector<ui::TKeyStroke> strokes;
    // Records each stroke and claims only the plus key. The return value decides whether the key
    // ends here or goes on to the focused widget.
    form->OnShortcut = [&](ui::TObject*, const ui::TKeyStroke& stroke) {
        strokes.push_back(stroke);
        return stroke.key == ui::TKey::kPlus;
    };
    form->Show();
    // The focus must be in the field for the plain "a" below to end up in its text.
    gtk_widget_grab_focus(WidgetOf(*edit));

    // Builds a key press by hand and sends it to the form's window, not to the field, so it takes
    // the route through the form first. The result tells whether anything handled it.
    const auto press = [&](guint keyval, GdkModifierType state) {
        GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
        // Freeing the event also releases its window, so the event needs a reference of its own;
        // without it the form's window would lose one it still needs.
        event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(WidgetOf(*form))));
        event->key.keyval = keyval;
        event->key.state = state;
        event->key.send_event = TRUE;
        // An event made by hand has no device, so it is given the default seat's keyboard as a
        // real key press would have.
        gdk_event_set_device(
            event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        const gboolean handled = gtk_widget_event(WidgetOf(*form), event);
        gdk_event_free(event);
        return handled != FALSE;
    };
    // The handler claims Control+Shift+plus, so it counts as handled. Alt+Left is reported to the
    // handler too, but nothing takes it.
    EXPECT_TRUE(press(GDK_KEY_plus, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK)));
    EXPECT_FALSE(press(GDK_KEY_Left, GDK_MOD1_MASK));
    press(GDK_KEY_a, GdkModifierType(0)); // no key of the library's: the field's own
    EXPECT_EQ(edit->Text(), "a");
    // Only two strokes are recorded although three keys were pressed: the plain "a" never reaches
    // the handler. The last flag of a stroke is Alt, the two before it belong to Control and
    // Shift.
    EXPECT_EQ(strokes, (std::vector<ui::TKeyStroke>{{ui::TKey::kPlus, true, true, false},
                                                    {ui::TKey::kLeft, false, false, true}}));

    EXPECT_STREQ(atk_object_get_name(gtk_widget_get_accessible(WidgetOf(*button))), "Back");
    // The name must be on the inner tree view, which holds the rows and takes the focus, not on
    // the container around it.
    GtkWidget* rows = gtk_bin_get_child(GTK_BIN(WidgetOf(*list)));
    EXPECT_STREQ(atk_object_get_name(gtk_widget_get_accessible(rows)), "Search results:");
}

// A timer keeps ticking while a message box waits; here it closes the box.
TEST_F(GtkBackendTest, TimersTickDuringAMessageBox) {
    ui::TTimer timer(app.get());
    int ticks = 0;
    timer.SetInterval(20);
    timer.OnTimer = [&](ui::TObject*) {
        // The first two ticks only count. The third answers the box, so closing it depends on the
        // timer having run several times while the box was open.
        if (++ticks < 3)
            return;
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w; w = w->next)
            if (GTK_IS_MESSAGE_DIALOG(w->data))
                gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_OK);
        // Frees the list alone; the windows in it still belong to GTK.
        g_list_free(windows);
    };
    timer.SetEnabled(true);
    // This call returns only after the box has been answered. If the timer stood still meanwhile,
    // the test would wait here and not reach the check below.
    app->ShowMessage("Waiting");
    EXPECT_GE(ticks, 3);
}

// A page served from memory through the page scheme: its style sheet and
// picture come the same way. The page reports what it got in its title.
// A red picture of 2 x 2 pixels.
std::string TinyBmp() {
    std::string file = "BM";
    // Appends the n low bytes of v, lowest first, as the bitmap format stores its 2-byte and
    // 4-byte fields.
    auto le = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            file += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // A row of two pixels takes 6 bytes and is padded to 8, so two rows make the 16 bytes added to
    // the 54 of the headers.
    le(54 + 16, 4), le(0, 4), le(54, 4), le(40, 4), le(2, 4), le(2, 4), le(1, 2), le(24, 2);
    le(0, 4), le(16, 4), le(0, 4), le(0, 4), le(0, 4), le(0, 4);
    for (int row = 0; row < 2; ++row)
        file += std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00", 8);
    return file;
}

TEST_F(GtkBackendTest, PagesStyleSheetsAndPicturesComeFromMemory) {
    const std::string bmp = TinyBmp();
    // The page asks for 'pics/a%20b.bmp' while the entry is called "PICS/A B.BMP", so the handler
    // has to undo the escape and ignore letter case. The title is set when the picture has loaded:
    // the colour proves the style sheet arrived, the width of 2 the picture.
    SetArchiveImage("program" +
                    EncodeEntry("INDEX.HTM", "<html><head><link rel=stylesheet href='STYLE.CSS'>"
                                             "</head><body><p id=p>x</p><img id=i src='pics/"
                                             "a%20b.bmp' onload=\"document.title="
                                             "getComputedStyle(p).color+' '+this.naturalWidth\">"
                                             "</body></html>") +
                    EncodeEntry("STYLE.CSS", "p { color: rgb(1, 2, 3) }") +
                    EncodeEntry("PICS/A B.BMP", bmp));
    // Must come before PageBase is used, as it gives PageBase the address checked on the next
    // line.
    RegisterPageProtocol();
    EXPECT_EQ(PageBase, L"kelvra://kelvra-pages-invalid/");

    auto* form = new ui::TForm(app.get());
    form->SetBounds(10, 10, 300, 200);
    form->Show();
    // The browser is placed in the form's native container, which is available from the peer after
    // the form is made.
    auto* container = static_cast<GtkWidget*>(form->GetPeer()->NativeHandle());
    gtk::GtkBrowser browser(container);
    browser.SetBounds(0, 0, 300, 200);
    std::wstring completed;
    browser.OnDocumentComplete = [&](void*, const std::wstring& url) { completed = url; };

    browser.Navigate(PageBase + L"index.htm");
    // The title stays empty until the picture's load handler runs, so any title means that the
    // page and its parts are through.
    ASSERT_TRUE(Await([&] {
        const char* title = webkit_web_view_get_title(browser.View());
        return title && *title;
    }));
    EXPECT_STREQ(webkit_web_view_get_title(browser.View()), "rgb(1, 2, 3) 2");
    // Completion is reported separately from the title and may come later, so it gets a wait of
    // its own.
    EXPECT_TRUE(Await([&] { return !completed.empty(); }));
    EXPECT_EQ(completed, L"kelvra://kelvra-pages-invalid/index.htm");
    EXPECT_EQ(browser.LocationURL(), completed);
}

// Scripts whose entry is missing or does not inflate still load, empty: the
// failure stays inside the scheme handler.
TEST_F(GtkBackendTest, MissingAndBrokenEntriesGiveEmptyDocuments) {
    // The markers and the name are well formed, so the entry is found; only its content fails to
    // inflate.
    const std::string broken = format::StartMarker() + "BROKEN.JS" + format::kNameTerminator +
                               "not a zlib stream" + format::kEndMarker + "BROKEN.JS";
    SetArchiveImage("program" +
                    EncodeEntry("INDEX.HTM", "<script>var got = [];</script>"
                                             "<script src='BROKEN.JS' onload=\"got.push('b')\" "
                                             "onerror=\"got.push('B')\"></script>"
                                             "<script src='MISSING.JS' onload=\"got.push('m')\" "
                                             "onerror=\"got.push('M')\"></script>"
                                             "<script>document.title = got.join('');</script>") +
                    broken);
    RegisterPageProtocol();
    auto* form = new ui::TForm(app.get());
    form->SetBounds(10, 10, 300, 200);
    form->Show();
    gtk::GtkBrowser browser(static_cast<GtkWidget*>(form->GetPeer()->NativeHandle()));
    browser.Navigate(PageBase + L"INDEX.HTM");
    ASSERT_TRUE(Await([&] {
        const char* title = webkit_web_view_get_title(browser.View());
        return title && *title;
    }));
    EXPECT_STREQ(webkit_web_view_get_title(browser.View()), "bm");
}

// The find bar over the page: search as typed, letter case ignored unless
// "Match case" is ticked.
TEST_F(GtkBackendTest, FindBarSearchesThePage) {
    SetArchiveImage("program" + EncodeEntry("INDEX.HTM", "<p>alpha beta alpha</p>"));
    RegisterPageProtocol();
    auto* form = new ui::TForm(app.get());
    form->SetBounds(10, 10, 400, 200);
    form->Show();
    gtk::GtkBrowser browser(static_cast<GtkWidget*>(form->GetPeer()->NativeHandle()));
    browser.SetBounds(0, 0, 400, 200);
    bool loaded = false;
    // Waits for the completed document, not a title, because this page sets none.
    browser.OnDocumentComplete = [&](void*, const std::wstring&) { loaded = true; };
    browser.Navigate(PageBase + L"INDEX.HTM");
    ASSERT_TRUE(Await([&] { return loaded; }));

    browser.ShowFindDialog();
    GtkWidget* text = nullptr;
    GtkWidget* matchCase = nullptr;
    GtkWidget* bar = nullptr;
    // The find bar is not offered by the browser class, so the test looks for it among the widgets
    // that share the web view's parent: it is the one that is a box.
    GtkWidget* overlay = gtk_widget_get_parent(GTK_WIDGET(browser.View()));
    GList* parts = gtk_container_get_children(GTK_CONTAINER(overlay));
    for (GList* p = parts; p; p = p->next)
        if (GTK_IS_BOX(p->data))
            bar = GTK_WIDGET(p->data);
    g_list_free(parts);
    ASSERT_NE(bar, nullptr);
    // The bar must be visible after ShowFindDialog, not merely exist.
    EXPECT_TRUE(gtk_widget_get_visible(bar));
    parts = gtk_container_get_children(GTK_CONTAINER(bar));
    for (GList* p = parts; p; p = p->next) {
        if (GTK_IS_SEARCH_ENTRY(p->data))
            text = GTK_WIDGET(p->data);
        if (GTK_IS_CHECK_BUTTON(p->data))
            matchCase = GTK_WIDGET(p->data);
    }
    g_list_free(parts);
    ASSERT_TRUE(text && matchCase);

    // -1 stands for no answer yet, 0 for nothing found, and a positive number is the count of
    // matches. Both signals write here, so one wait covers either outcome.
    int found = -1;
    WebKitFindController* finder = webkit_web_view_get_find_controller(browser.View());
    g_signal_connect(finder, "found-text",
                     G_CALLBACK(+[](WebKitFindController*, guint n, gpointer f) {
                         *static_cast<int*>(f) = static_cast<int>(n);
                     }),
                     &found);
    g_signal_connect(
        finder, "failed-to-find-text",
        G_CALLBACK(+[](WebKitFindController*, gpointer f) { *static_cast<int*>(f) = 0; }), &found);
    // The page has "alpha" twice in lower case, so the capitals match both only while letter case
    // is ignored.
    gtk_entry_set_text(GTK_ENTRY(text), "ALPHA");
    g_signal_emit_by_name(text, "activate");
    ASSERT_TRUE(Await([&] { return found >= 0; }));
    EXPECT_EQ(found, 2);

    // Set back before the box is ticked, so that the old count of 2 is not taken for the answer of
    // the new search. With case respected "ALPHA" occurs nowhere, which gives 0.
    found = -1;
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(matchCase), TRUE);
    // A count of the case-blind search may still arrive first on a slow
    // machine; wait for the answer of the new one.
    EXPECT_TRUE(Await([&] { return found == 0; })) << "last count " << found;
    // The handlers hold the address of a local variable that is destroyed before the browser, so
    // they must be removed while it still exists.
    g_signal_handlers_disconnect_by_data(finder, &found);
}

TEST_F(GtkBackendTest, ControlsKeepTheirDesignedSizeAndEmptyFormsStayHidden) {
    auto* form = new ui::TForm(app.get());
    form->SetBounds(10, 10, 300, 100);
    auto* tool = new ui::TSpeedButton(form);
    tool->SetParent(form);
    tool->SetBounds(0, 0, 57, 48);
    // The captions are wider than their buttons. GTK would by itself ask for enough room for the
    // text, and the designed widths of 57 and 59 must win over that.
    tool->SetCaption("Exit with a long caption");
    auto* button = new ui::TButton(form);
    button->SetParent(form);
    button->SetBounds(100, 0, 59, 17);
    button->SetCaption("Search all the pages of the book");
    auto* empty = new ui::TForm(app.get());
    empty->SetBorderStyle(ui::TFormBorderStyle::bsNone);
    // A form without border and without area: GTK cannot show a window smaller than one pixel, so
    // it has to be kept hidden.
    empty->SetBounds(0, 0, 0, 0);
    form->Show();
    empty->Show();
    ASSERT_TRUE(Await([&] { return gtk_widget_get_mapped(WidgetOf(*button)); }));
    g_usleep(100000);
    GtkAllocation a;
    gtk_widget_get_allocation(WidgetOf(*tool), &a);
    EXPECT_EQ(a.width, 57);
    gtk_widget_get_allocation(WidgetOf(*button), &a);
    EXPECT_EQ(a.width, 59);
    // To the program the form counts as shown even though its window is hidden. The two states are
    // separate, so a later size can bring the window up.
    EXPECT_TRUE(empty->Visible());
    EXPECT_FALSE(gtk_widget_get_visible(WidgetOf(*empty))); // no 1 x 1 window on screen
    // Giving the form an area is enough to make the window appear; no second Show is needed.
    empty->SetBounds(0, 0, 20, 20);
    EXPECT_TRUE(gtk_widget_get_visible(WidgetOf(*empty)));
}

TEST_F(GtkBackendTest, AMaximisedFormFillsTheScreenAndItsControlsFollow) {
    auto* form = new ui::TForm(app.get());
    form->SetBounds(10, 10, 300, 200);
    auto* page = new ui::TPanel(form);
    page->SetParent(form);
    page->SetAlign(ui::TAlign::alClient);
    // Set before Show, so the form opens maximised and its bounds of 300 x 200 must not limit it.
    form->SetWindowState(ui::TWindowState::wsMaximized);
    form->Show();
    const ui::TSize screen = backend->ScreenSize();
    // The panel fills the client area, so its size shows both that the window grew and that the
    // controls were laid out again.
    ASSERT_TRUE(Await([&] {
        GtkAllocation a;
        gtk_widget_get_allocation(WidgetOf(*page), &a);
        return a.width == screen.cx && a.height == screen.cy;
    })) << "no window manager here: the form maximises itself";
    // The library's own numbers must follow as well, since the program lays out by them and not by
    // GTK's allocations.
    EXPECT_EQ(form->ClientWidth(), screen.cx);
    EXPECT_EQ(page->Height(), screen.cy);
}

TEST_F(GtkBackendTest, PicturesLieBelowTheControlsBesideThem) {
    auto* form = new ui::TForm(app.get());
    form->SetBounds(10, 10, 300, 100);
    auto* exit = new ui::TSpeedButton(form);
    exit->SetParent(form);
    exit->SetBounds(100, 0, 57, 48);
    // The picture is made after the button and spans x 50 to 250, over the button's 100 to 157. In
    // order of creation it would cover the button.
    auto* logo = new ui::TImage(form);
    logo->SetParent(form);
    logo->SetBounds(50, 0, 200, 48); // covers the button
    form->Show();
    ASSERT_TRUE(Await([&] { return gtk_widget_get_mapped(WidgetOf(*logo)); }));
    GtkWidget* container = static_cast<GtkWidget*>(form->GetPeer()->NativeHandle());
    // GTK draws a container's children in this order, so the first one lies lowest.
    GList* children = gtk_container_get_children(GTK_CONTAINER(container));
    EXPECT_EQ(children ? children->data : nullptr, WidgetOf(*logo)); // drawn first
    g_list_free(children);
}

TEST_F(GtkBackendTest, FolderFilesOpenInAnyLetterCaseUnderAPathOfAnyBytes) {
    TempDir temp;
    // The byte E9 alone is not valid UTF-8, so the path works only if it is carried as bytes and
    // not as text.
    const std::string folder = temp.Path().string() + "/caf\xE9/TMP1-2/";
    // Folders are made one level at a time, each parent before its child.
    sys::CreateFolder(temp.Path().string() + "/caf\xE9");
    sys::CreateFolder(folder);
    sys::CreateFolder(folder + "SUB");
    // The page refers to 'style.css?v=1' one folder up, while the file is STYLE.CSS: the query
    // must be dropped and the letter case ignored for the colour to arrive.
    sys::WriteWholeFile(folder + "SUB/PAGE.HTM",
                        "<html><head><link rel=stylesheet href='../style.css?v=1'></head><body>"
                        "<p id=p>Alpha beta</p><script>addEventListener('load', function () {"
                        "document.title = getComputedStyle(p).color; })</script></body></html>");
    sys::WriteWholeFile(folder + "STYLE.CSS", "p { color: rgb(4, 5, 6) }");
    // In this mode the page base is a plain folder path, and no page protocol is registered.
    PageBase = sys::AnsiToWide(folder);

    auto* form = new ui::TForm(app.get());
    form->SetBounds(10, 10, 300, 200);
    form->Show();
    gtk::GtkBrowser browser(static_cast<GtkWidget*>(form->GetPeer()->NativeHandle()));
    browser.SetBounds(0, 0, 300, 200);
    // Neither the folder nor the file is written as on disk, where they are SUB/PAGE.HTM.
    browser.Navigate2(PageBase + L"sub/Page.htm");
    ASSERT_TRUE(Await([&] {
        const char* title = webkit_web_view_get_title(browser.View());
        return title && *title;
    }));
    EXPECT_STREQ(webkit_web_view_get_title(browser.View()), "rgb(4, 5, 6)");
    // The program sees the file's own address; navigating to it opens it again.
    EXPECT_EQ(browser.LocationURL(),
              sys::AnsiToWide("file://" + temp.Path().string() + "/caf%E9/TMP1-2/sub/Page.htm"));
    // The address reported to the program must also be accepted as input. The added fragment tells
    // the new navigation apart from the page already open.
    browser.Navigate2(browser.LocationURL() + L"#x");
    ASSERT_TRUE(Await([&] { return browser.LocationURL().find(L"#x") != std::wstring::npos; }));

    // The query of an opened hit is found on its page.
    int found = -1;
    WebKitFindController* finder = webkit_web_view_get_find_controller(browser.View());
    g_signal_connect(finder, "found-text",
                     G_CALLBACK(+[](WebKitFindController*, guint n, gpointer f) {
                         *static_cast<int*>(f) = static_cast<int>(n);
                     }),
                     &found);
    // The page has "beta" in lower case, so a count of 1 also shows that this search ignores
    // letter case.
    browser.FindOnPage(L"BETA");
    ASSERT_TRUE(Await([&] { return found >= 0; }));
    EXPECT_EQ(found, 1);
    g_signal_handlers_disconnect_by_data(finder, &found);
}

// A page that tries every way a page has to read a book's file at `base`:
// synchronous and asynchronous requests, fetch, a picture and a frame whose
// page reports to its parent. Its title lists what each got, in order.
std::string ProbePage(const std::string& base) {
    // Each of the five attempts reports once through put, and the title is written when the
    // counter reaches 0, so a title means all have answered. A frame that fails to load sends no
    // message, so after 3 seconds a dash is entered for it; otherwise the title would never come.
    return "<html><body><script>var got = {}, left = 5;"
           "function put(k, v) { got[k] = v; if (--left == 0) document.title = "
           "['sync', 'async', 'fetch', 'img', 'frame'].map(function (k) { return k + ':' + "
           "got[k]; }).join(' '); }"
           "var B = '" +
           base +
           "';"
           "try { var x = new XMLHttpRequest(); x.open('GET', B + 'SECRET.TXT', false); x.send();"
           " put('sync', x.status == 200 ? x.responseText : '-'); } catch (e) { put('sync', '-'); }"
           "var a = new XMLHttpRequest(); a.open('GET', B + 'SECRET.TXT');"
           "a.onload = function () { put('async', a.status == 200 ? a.responseText : '-'); };"
           "a.onerror = function () { put('async', '-'); }; a.send();"
           "fetch(B + 'SECRET.TXT').then(function (r) { return r.text(); })"
           ".then(function (t) { put('fetch', t); }, function () { put('fetch', '-'); });"
           "var i = new Image(); i.onload = function () { put('img', i.naturalWidth); };"
           "i.onerror = function () { put('img', '-'); }; i.src = B + 'PIC.BMP';"
           "addEventListener('message', function (e) { put('frame', e.data); });"
           "var f = document.createElement('iframe'); f.src = B + 'FRAME.HTM';"
           "document.body.appendChild(f);"
           "setTimeout(function () { if (!('frame' in got)) put('frame', '-'); }, 3000);"
           "</script></body></html>";
}

// The files every probe asks for, as a book holds them.
const std::pair<const char*, std::string> kProbedFiles[] = {
    {"SECRET.TXT", "secret"},
    {"PIC.BMP", TinyBmp()},
    {"FRAME.HTM", "<script>parent.postMessage('framed', '*')</script>"},
};

// An outside page (one a book links to) gets nothing of the book by any
// means, while the book's own page gets everything; in both modes.
TEST_F(GtkBackendTest, OnlyTheBooksOwnPagesReadItsFiles) {
    TempDir temp;
    // Protocol mode runs first, then folder mode. Each round builds the same files in its own way
    // and ends with the globals reset.
    for (const bool folderMode : {false, true}) {
        std::string base;
        if (folderMode) {
            const std::string folder = temp.Path().string() + "/TMP1-2/";
            sys::CreateFolder(folder);
            for (const auto& [name, bytes] : kProbedFiles)
                sys::WriteWholeFile(folder + name, bytes);
            // The page in the folder asks by the folder scheme's address, the same base that the
            // outside page gets below.
            sys::WriteWholeFile(folder + "INDEX.HTM", ProbePage(gtk::FolderFileUri(folder)));
            PageBase = sys::AnsiToWide(folder);
            base = gtk::FolderFileUri(folder);
        } else {
            std::string image = "program";
            for (const auto& [name, bytes] : kProbedFiles)
                image += EncodeEntry(name, bytes);
            SetArchiveImage(image +
                            EncodeEntry("INDEX.HTM", ProbePage("kelvra://kelvra-pages-invalid/")));
            RegisterPageProtocol();
            // Read only after registration, which is what fills PageBase.
            base = sys::WideToAnsi(PageBase);
        }
        auto* form = new ui::TForm(app.get());
        form->SetBounds(10, 10, 300, 200);
        form->Show();
        gtk::GtkBrowser browser(static_cast<GtkWidget*>(form->GetPeer()->NativeHandle()));
        // Loads a page and returns the title it ends with. A wait that runs out is not reported
        // here: the title then differs from the expected one and fails the comparison.
        const auto titleAfter = [&](const std::function<void()>& load) {
            // An empty page comes first, so the title left by the previous probe cannot be
            // mistaken for the new result.
            webkit_web_view_load_html(browser.View(), "", "about:blank");
            Await([&] { return !webkit_web_view_is_loading(browser.View()); });
            load();
            // The probe writes "frame:" only together with all the other results. The 20 seconds
            // of the wait leave ample room for the page's own 3.
            Await([&] {
                const char* title = webkit_web_view_get_title(browser.View());
                return title && std::string(title).find("frame:") != std::string::npos;
            });
            const char* title = webkit_web_view_get_title(browser.View());
            return std::string(title ? title : "(no title)");
        };
        const char* mode = folderMode ? "folder mode" : "protocol mode";
        // The number after img is the picture's width in pixels, 2, so the picture was decoded and
        // not only delivered.
        EXPECT_EQ(titleAfter([&] { browser.Navigate2(PageBase + L"INDEX.HTM"); }),
                  "sync:secret async:secret fetch:secret img:2 frame:framed")
            << mode;
        for (const char* outside : {"http://outside.invalid/", "https://outside.invalid/"})
            EXPECT_EQ(titleAfter([&] {
                          // The page text is handed over directly, and the address given with it
                          // makes it count as a page of that site without any network access. Its
                          // base is the book's real one, so the dashes come from refusal and not
                          // from a wrong address.
                          webkit_web_view_load_html(browser.View(), ProbePage(base).c_str(),
                                                    outside);
                      }),
                      "sync:- async:- fetch:- img:- frame:-")
                << mode << " from " << outside;
        // Done inside the loop, because the folder round must not find the image of the round
        // before.
        ClearArchiveImage();
        ProtocolMode = 0;
        PageBase.clear();
    }
}

TEST(FolderSchemeTest, AddressesKeepEveryByteOfThePath) {
    // These paths hold what an address cannot carry as it is: a byte that is no valid UTF-8, a
    // blank, a percent sign, a question mark and a hash sign. Unescaped, the last two would cut
    // the path short.
    const std::string paths[] = {"/tmp/TMP1-2/INDEX.HTM", "/tmp/caf\xE9/A B%.HTM",
                                 "/t/\xC3\xA9?#.htm"};
    for (const std::string& path : paths) {
        const std::string uri = gtk::FolderFileUri(path);
        // Position 0 means the address begins with this scheme and host.
        EXPECT_EQ(uri.find("kelvra-folder://kelvra-pages-invalid/"), 0u) << uri;
        EXPECT_EQ(gtk::FolderFilePath(uri).value_or("(none)"), path) << uri;
    }
    // A query and a fragment are no part of the file name and are cut off.
    EXPECT_EQ(gtk::FolderFilePath("kelvra-folder://kelvra-pages-invalid/a/B.HTM?x=1#top"),
              "/a/B.HTM");
    // Another scheme or another host gives no path at all, even if the rest looks right.
    EXPECT_FALSE(gtk::FolderFilePath("kelvra://kelvra-pages-invalid/a"));
    EXPECT_FALSE(gtk::FolderFilePath("kelvra-folder://other/a"));
    // A control byte names no file: a NUL would cut the path for the system.
    for (const char* escape : {"%00", "%01", "%0A", "%1F", "%7F"})
        EXPECT_FALSE(gtk::FolderFilePath(
            std::string("kelvra-folder://kelvra-pages-invalid/t/SECRET.TXT") + escape + ".htm"))
            << escape;
    // Only the front of the address is exchanged: %E9 and the fragment stay as written, and an
    // address of another scheme comes back unchanged.
    EXPECT_EQ(gtk::FileAddressOf("kelvra-folder://kelvra-pages-invalid/t/caf%E9/A.HTM#s"),
              "file:///t/caf%E9/A.HTM#s");
    EXPECT_EQ(gtk::FileAddressOf("kelvra://kelvra-pages-invalid/A.HTM"),
              "kelvra://kelvra-pages-invalid/A.HTM");
    // The scheme is recognised in any letter case, and the query and fragment are kept. The host
    // localhost means the same as none.
    EXPECT_EQ(gtk::FolderAddressOf("FILE:///t/caf%E9/A%20B.HTM?q=1#s"),
              "kelvra-folder://kelvra-pages-invalid/t/caf%E9/A%20B.HTM?q=1#s");
    EXPECT_EQ(gtk::FolderAddressOf("file://localhost/t/A.HTM"),
              "kelvra-folder://kelvra-pages-invalid/t/A.HTM");
    EXPECT_EQ(gtk::FolderAddressOf("http://example.com/"), "http://example.com/");
}

TEST(FolderSchemeTest, FilesAreFoundIgnoringAsciiLetterCaseOnly) {
    TempDir temp;
    const std::string folder = temp.Path().string() + "/";
    sys::CreateFolder(folder + "LIBRARY");
    sys::WriteWholeFile(folder + "LIBRARY/OS.HTML", "x");
    sys::WriteWholeFile(folder + "INDEX.HTML", "x");
    sys::WriteWholeFile(folder + "CAF\xC3\xA9.HTM", "x");
    sys::WriteWholeFile(folder + "Mixed.htm", "x");
    // The left side is the path asked for, the right side the name as it is on disk, or null when
    // nothing may be found. Paths with dots, empty parts or a leading slash are refused even where
    // the system would resolve them to an existing file.
    const std::pair<const char*, const char*> cases[] = {
        {"index.html", "INDEX.HTML"},
        {"library/os.html", "LIBRARY/OS.HTML"},
        {"Library/Os.Html", "LIBRARY/OS.HTML"},
        {"MIXED.HTM", "Mixed.htm"},
        {"caf\xC3\xA9.htm", "CAF\xC3\xA9.HTM"},
        {"caf\xC3\x89.htm", nullptr}, // only ASCII letters change case
        {"library", nullptr},         // a folder is no file
        {"index.html/x", nullptr},
        {"library/../index.html", nullptr},
        {"./index.html", nullptr},
        {"library//os.html", nullptr},
        {"/index.html", nullptr},
        {"", nullptr},
        {"missing.htm", nullptr},
    };
    for (auto [relative, file] : cases) {
        const std::optional<std::string> found = sys::FindFileIgnoringCase(folder, relative);
        // The expected result is the full path in the spelling on disk: "library/os.html" gives
        // the folder followed by "LIBRARY/OS.HTML".
        EXPECT_EQ(found.value_or("(none)"), file ? folder + file : "(none)") << relative;
    }
    // The system would read "index.html" up to the NUL.
    EXPECT_FALSE(sys::FindFileIgnoringCase(folder, std::string("index.html\0.txt", 15)));
}

TEST(PageSchemeTest, MimeTypeComesFromTheExtension) {
    // Letter case and a query do not matter, and a dot in a folder name is no extension, so
    // "DIR.D/NOEXT" has none. A name without extension counts as a page, an unknown extension as
    // plain bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"INDEX.HTM", "text/html"},
        {"A/STYLE.CSS", "text/css"},
        {"PIC.Gif", "image/gif"},
        {"X.JPG?size=2", "image/jpeg"},
        {"NOEXT", "text/html"},
        {"DIR.D/NOEXT", "text/html"},
        {"DATA.BIN", "application/octet-stream"},
    };
    for (auto [name, type] : cases)
        EXPECT_EQ(gtk::MimeTypeFor(name), type) << name;
}

} // namespace
