#pragma once
// The browser of delivery/Browser.h on WebKitGTK: a WebKitWebView (with a
// find bar over it) placed in the parent control's container.
#include "ui/Browser.h"
#include "ui/Control.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

namespace gtk {

// The point of a context-menu request, in the web view's coordinates (what
// OnShowContextMenu gets as its point).
struct ContextMenuPoint {
    int x = 0;
    int y = 0;
};

class GtkBrowser final : public TBrowser {
  public:
    // `parentContainer` is the GtkFixed or GtkLayout the browser goes in.
    explicit GtkBrowser(GtkWidget* parentContainer);
    // The browser of a control: it goes in the container of the control's
    // parent, now or, made before its window, when it is first placed.
    explicit GtkBrowser(const ui::TControl& control);
    ~GtkBrowser() override;

    void Navigate(const std::wstring& address) override;
    void Navigate2(const std::wstring& address) override;
    void GoBack() override;
    void GoForward() override;
    void Refresh() override;
    void Stop() override;
    std::wstring LocationURL() override;
    void GoOnline() override {} // nothing on Linux: the browser never works offline
    void FocusDocument() override;
    void PrintPage() override;
    void ShowFindDialog() override;
    void FindOnPage(const std::wstring& text) override;
    void SetZoom(int percent) override;
    void SetBounds(int left, int top, int width, int height) override;

    WebKitWebView* View() const { return view_; }

  private:
    explicit GtkBrowser(const ui::TControl* control);
    void Load(const std::wstring& address);
    void FireHistoryState();
    void Find(bool backwards);
    void MakeFindBar();

    static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static void OnHistoryChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer,
                                 gpointer self);
    static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent* event,
                                  WebKitHitTestResult*, gpointer self);
    static gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
    static gboolean OnScroll(GtkWidget* widget, GdkEventScroll* event, gpointer self);
    static gboolean OnFindKey(GtkWidget*, GdkEventKey* event, gpointer self);
    static void OnFindNext(GtkWidget*, gpointer self);
    static void OnFindPrevious(GtkWidget*, gpointer self);
    static void OnFindClose(GtkWidget*, gpointer self);

    const ui::TControl* control_; // null: placed by whoever made it
    GtkWidget* overlay_;
    WebKitWebView* view_;
    GtkWidget* findBar_ = nullptr; // made when first shown
    GtkWidget* findText_ = nullptr;
    GtkWidget* matchCase_ = nullptr;
    int canBack_ = -1;
    int canForward_ = -1;
};

// Wide text and UTF-8, for addresses.
std::string WideToUtf8(const std::wstring& text);
std::wstring Utf8ToWide(const char* text);

// A plain folder-mode path, or a "file://" address, becomes an address of the
// folder scheme (FolderScheme.h), its bytes kept; any other address stays as
// it is.
std::string AddressToUri(const std::wstring& address);

} // namespace gtk
