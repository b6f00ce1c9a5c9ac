#pragma once
// The class library's backend on GTK 3: native widgets for the controls,
// the GLib main loop, timers, message boxes, cursors and Pango text sizes.
#include "ui/Backend.h"
#include "ui/Control.h"

#include <gtk/gtk.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace gtk {

// Every peer of this backend. `widget` is what sits in the parent's
// container; `container` (forms and panels) is the GtkLayout that children
// are placed in at their computed positions. NativeHandle() gives the
// container when there is one, so a platform control (the browser) can put
// its own widget inside it.
class GtkPeer : public ui::Peer {
  public:
    GtkPeer(ui::TControl& control, GtkWidget* widget, GtkWidget* container = nullptr);
    ~GtkPeer() override;
    void Update(ui::Change what) override;
    void Repaint() override;
    void SetFocus() override;
    void BringToFront() override;
    void* NativeHandle() override { return container_ ? container_ : widget_; }

    GtkWidget* Widget() const { return widget_; }
    GtkWidget* Container() const { return container_; }
    ui::TControl& Control() const { return control_; }

    // Applies every property once, right after the peer is made.
    void ApplyAll();

  protected:
    // Connects a signal handler whose data is this peer; every handler is
    // disconnected before the widgets go, so none runs on a dying peer.
    void Connect(gpointer instance, const char* signal, GCallback callback, bool after = false);
    // Kind-specific updates; the base handles bounds, visibility, enabling,
    // hints and cursors.
    // Returns true when it has dealt with the change completely.
    virtual bool UpdateOwn(ui::Change what) { return false; }
    // Puts the widget into the parent's container (not for forms).
    void Place();
    // The widget whose GDK window shows the control's cursor.
    virtual GtkWidget* CursorWidget() const { return widget_; }
    void ApplyCursor();
    void ApplyAccessibleName();

    ui::TControl& control_;
    GtkWidget* widget_;
    GtkWidget* container_;

  private:
    std::vector<std::pair<gpointer, gulong>> handlers_;
};

// Object data on a form's GtkWindow: set while the form stays on top.
inline constexpr const char* kStayOnTop = "kelvra-stay-on-top";

// The container (GtkLayout) of the control's parent, where its widget goes.
GtkWidget* ParentContainer(const ui::TControl& control);

class GtkBackend final : public ui::Backend {
  public:
    GtkBackend();
    ~GtkBackend() override;

    std::unique_ptr<ui::Peer> CreatePeer(ui::TControl& control) override;
    void RunLoop(const std::function<bool()>& done) override;
    void ProcessMessages() override;
    void WaitForMessage(std::uint32_t ms) override;
    void Post(std::function<void()> action) override;
    void Wake() override;
    void StartTimer(ui::TimerId id, std::uint32_t intervalMs) override;
    void StopTimer(ui::TimerId id) override;
    void ShowMessageBox(const std::string& text, const std::string& caption,
                        ui::MessageKind kind) override;
    void BeginModal(ui::TForm& form) override;
    void EndModal(ui::TForm& form) override;
    void SetAppCursor(ui::TCursor cursor) override;
    ui::TSize ScreenSize() override;
    std::vector<ui::TRect> WorkAreas() override;
    int TextWidth(const ui::TFont& font, std::string_view text) override;
    int TextHeight(const ui::TFont& font) override;
    ui::TRect FrameInsets(const ui::TForm& form) override;
    void TitleChanged(const std::string& title) override;

    // Top-level windows of the forms, for the busy cursor and modal state.
    void AddWindow(GtkWindow* window);
    void RemoveWindow(GtkWindow* window);
    // Puts stay-on-top windows above the others again: without a window
    // manager (Xvfb) a window shown later would cover them.
    void RaiseStayOnTop();
    // Answers the message box on screen, if any.
    void CloseMessageBox();

  private:
    static gboolean OnTimer(gpointer id);
    std::map<ui::TimerId, guint> timers_;
    std::vector<guint> signals_;
    GtkWidget* messageBox_ = nullptr;
    std::set<GtkWindow*> windows_;
    PangoContext* pango_ = nullptr;
    ui::TCursor appCursor_ = ui::TCursor::crDefault;
};

// The backend made by ui::CreateNativeBackend (null before).
GtkBackend* CurrentGtkBackend();

} // namespace gtk

namespace gtk {

// Places a child widget inside a container (GtkFixed or GtkLayout).
void PutChild(GtkWidget* container, GtkWidget* child, int x, int y);
void MoveChild(GtkWidget* container, GtkWidget* child, int x, int y);

} // namespace gtk
