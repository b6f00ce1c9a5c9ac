#pragma once
// The seam between the portable class library and a native toolkit.
//
// The library keeps every property in plain C++ members and computes layout
// itself. A backend mirrors that state into native widgets ("peers") and
// routes native events back through the entry points of the controls
// (TControl::UserClick, TEdit::UserKeyPress, ...), of the forms
// (TForm::UserClose) and ui::TimerElapsed. No platform type appears here.
// See ui/README.md.
#include "ui/Font.h"
#include "ui/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TControl;
class TForm;

// What changed on a control, so that a peer can update just that.
enum class Change {
    Bounds,  // Left/Top/Width/Height (for a form: its outer frame)
    Visible, // shown or hidden (for a form: show or hide the window)
    Enabled,
    Caption, // caption of a form, button or label
    Text,    // text of an edit field (set by the program)
    Color,
    Font,
    Hint, // hint text or ShowHint
    Cursor,
    Picture,   // picture of an image or speed button; stretch/centre
    Items,     // list box items
    ItemIndex, // list box selection
    Extent,    // list box horizontal extent or item height
    Lines,     // memo lines
    Style,     // any other look: border style and icons, form style, window
               // state, alignment, word wrap, scroll bars, read-only, bevels
};

// The native counterpart of one control. The backend makes it in
// CreatePeer; destroying it destroys the native widget.
class Peer {
  public:
    virtual ~Peer() = default;
    // A property of the control changed; read the new value from the control.
    virtual void Update(Change what) = 0;
    virtual void Repaint() {}
    virtual void SetFocus() {}
    virtual void BringToFront() {}
    // The native window or widget (HWND on Windows, GtkWidget* on GTK), so
    // that a platform-specific control can put its own widget inside it.
    virtual void* NativeHandle() { return nullptr; }
};

// How a message box looks; it always has exactly one button, OK.
enum class MessageKind { Plain, Error };

using TimerId = std::uint32_t;

class Backend {
  public:
    virtual ~Backend() = default;

    // --- Peers ---
    // Creates the native widget of a library control (forms, panels,
    // buttons, ...; see TControl::Kind). Called parent-first, after the
    // parent's peer exists. A backend may return nullptr for controls it
    // draws inside their parent. Controls of other kinds (TControl::Kind()
    // == ControlKind::Custom) make their peer themselves.
    // A form's peer is its top-level window: Change::Visible shows or hides
    // it, Change::Style applies border, icons, stay-on-top and window state.
    // With TPosition::poDefault the peer may choose the window's place.
    virtual std::unique_ptr<Peer> CreatePeer(TControl& control) = 0;

    // --- Message loop ---
    // Handles native messages until done() is true. done() is checked after
    // every message and after Wake(). Used by Run and by ShowModal.
    virtual void RunLoop(const std::function<bool()>& done) = 0;
    // Handles every pending message, then returns without waiting.
    virtual void ProcessMessages() = 0;
    // Sleeps until a message arrives or `ms` milliseconds pass, whichever
    // comes first (a backend may handle that message at once).
    virtual void WaitForMessage(std::uint32_t ms) = 0;
    // Queues an action to run later from the message loop (deferred delete).
    // Run it through ui::DispatchEvent, like every event.
    virtual void Post(std::function<void()> action) = 0;
    // Makes a waiting RunLoop look at done() again (after Terminate, Close).
    virtual void Wake() = 0;

    // --- Timers --- A started timer calls ui::TimerElapsed(id) from the
    // message loop every interval until stopped. Starting a started id
    // restarts it with the new interval.
    virtual void StartTimer(TimerId id, std::uint32_t intervalMs) = 0;
    virtual void StopTimer(TimerId id) = 0;

    // --- Modal things ---
    // Shows a modal message box with an OK button; returns when it is closed.
    // Text and caption are UTF-8, as paths and exception messages are.
    // Messages (timers, ...) keep being handled meanwhile.
    virtual void ShowMessageBox(const std::string& text, const std::string& caption,
                                MessageKind kind) = 0;
    // Disables every other top-level window while `form` runs modally, and
    // enables them again.
    virtual void BeginModal(TForm& form) = 0;
    virtual void EndModal(TForm& form) = 0;

    // --- Screen, cursor, text ---
    // The application-wide cursor (crDefault gives back each control's own).
    virtual void SetAppCursor(TCursor cursor) = 0;
    virtual TSize ScreenSize() = 0;
    // The part of each monitor that windows may use (without task bars),
    // in screen coordinates; the primary monitor first.
    virtual std::vector<TRect> WorkAreas() {
        const TSize screen = ScreenSize();
        return {{0, 0, screen.cx, screen.cy}};
    }
    // Width in pixels of `text` drawn in `font`; height of one line.
    virtual int TextWidth(const TFont& font, std::string_view text) = 0;
    // The same for UTF-8 text; backends whose program text already takes
    // UTF-8 as it is measure it as TextWidth does.
    virtual int Utf8TextWidth(const TFont& font, std::string_view utf8) {
        return TextWidth(font, utf8);
    }
    virtual int TextHeight(const TFont& font) = 0;
    // The frame a form of this border style puts around its client area:
    // widths of the left, top (caption included), right and bottom edges.
    virtual TRect FrameInsets(const TForm& form) = 0;
    // The application's title changed (taskbar text).
    virtual void TitleChanged(const std::string& title) {}
};

} // namespace ui
