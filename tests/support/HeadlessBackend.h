#pragma once
// A backend without native widgets, for driving forms in unit tests.
//
//   HeadlessBackend backend;
//   ui::TApplication app(backend);
//   app.CreateForm(form);             // OnCreate runs, message boxes recorded
//   backend.Click(*button);           // user events, through the error report
//   backend.FireTimers();             // one tick of every running timer
//   backend.Post([&] { ... });        // a "message" the next loop handles
//
// Message boxes are recorded in `messages`; `onMessageBox` runs while a box
// is open (the user's turn: fire timers, look at state). A message loop
// (Run, ShowModal) handles posted actions in order; when none is left it
// calls `onIdle`, and without one it throws, since a real loop would wait
// forever.
#include "ui/Application.h"
#include "ui/Backend.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "ui/Timer.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Every change a control's peer was told about, in order.
class HeadlessPeer : public ui::Peer {
  public:
    explicit HeadlessPeer(ui::TControl& control) : control_(control) {}
    void Update(ui::Change what) override { changes.push_back(what); }
    void Repaint() override { ++repaints; }
    void BringToFront() override { ++broughtToFront; }
    ui::TControl& Control() const { return control_; }

    std::vector<ui::Change> changes;
    int repaints = 0;
    int broughtToFront = 0;

  private:
    ui::TControl& control_;
};

struct RecordedMessage {
    std::string text;
    std::string caption;
    ui::MessageKind kind;
};

class HeadlessBackend : public ui::Backend {
  public:
    // --- ui::Backend ---
    std::unique_ptr<ui::Peer> CreatePeer(ui::TControl& control) override;
    void RunLoop(const std::function<bool()>& done) override;
    void ProcessMessages() override;
    // Sleeps the whole time: nothing arrives from outside.
    void WaitForMessage(std::uint32_t ms) override;
    int waits = 0;         // calls of WaitForMessage
    int processRounds = 0; // calls of ProcessMessages
    void Post(std::function<void()> action) override { queue_.push_back(std::move(action)); }
    void Wake() override {}
    void StartTimer(ui::TimerId id, std::uint32_t intervalMs) override;
    void StopTimer(ui::TimerId id) override { timers_.erase(id); }
    void ShowMessageBox(const std::string& text, const std::string& caption,
                        ui::MessageKind kind) override;
    void BeginModal(ui::TForm& form) override { modal_.push_back(&form); }
    void EndModal(ui::TForm& form) override;
    void SetAppCursor(ui::TCursor shape) override { cursor = shape; }
    ui::TSize ScreenSize() override { return screen; }
    std::vector<ui::TRect> WorkAreas() override {
        return workAreas.empty() ? ui::Backend::WorkAreas() : workAreas;
    }
    // A fixed metric: each byte is half the font's pixel height wide, rounded up (one
    // more when bold); a line is the pixel height plus 2.
    int TextWidth(const ui::TFont& font, std::string_view text) override;
    int TextHeight(const ui::TFont& font) override { return font.PixelHeight() + 2; }
    // No frame without a border; otherwise 4 pixels around and a 19-pixel
    // caption bar on top.
    ui::TRect FrameInsets(const ui::TForm& form) override;
    void TitleChanged(const std::string& title) override { titles.push_back(title); }

    // --- What the program did ---
    std::vector<RecordedMessage> messages;
    std::vector<std::string> titles;
    ui::TCursor cursor = ui::TCursor::crDefault;
    ui::TSize screen{1024, 768};
    // The monitors' work areas; empty: the whole screen is one.
    std::vector<ui::TRect> workAreas;
    // The forms running modally, innermost last.
    const std::vector<ui::TForm*>& ModalForms() const { return modal_; }

    // --- Timers ---
    bool TimerRunning(const ui::TTimer& timer) const { return timers_.count(timer.Id()) > 0; }
    // Interval the running timer was started with (0 when not running).
    std::uint32_t TimerInterval(const ui::TTimer& timer) const;
    // One tick of every running timer, in the order they were started.
    void FireTimers();
    // Number of running timers.
    std::size_t RunningTimers() const { return timers_.size(); }

    // --- The user ---
    // Each returns false when a real user could not do it: the control is
    // hidden or disabled, or another form runs modally.
    bool Click(ui::TControl& control);
    // Types each character: OnKeyPress may change or drop it; what remains
    // goes into the field (8 erases the last character).
    bool Type(ui::TEdit& edit, std::string_view characters);
    bool Select(ui::TListBox& list, int index);
    bool DragSplitter(ui::TSplitter& splitter, int position);
    bool SelectTab(ui::TTabControl& tabs, int index);
    // Moves the tree's selection (arrow keys); opens an item (click, Enter).
    bool SelectItem(ui::TTreeView& tree, int index);
    bool OpenItem(ui::TTreeView& tree, int index);
    bool CloseBox(ui::TForm& form);
    // A key pressed in the form (wherever its focus is); true when the form
    // acted on it.
    bool Press(ui::TForm& form, const ui::TKeyStroke& stroke);

    // --- Scripts ---
    std::function<void(const RecordedMessage&)> onMessageBox;
    std::function<void()> onIdle;
    std::size_t PendingActions() const { return queue_.size(); }

    static HeadlessPeer* PeerOf(const ui::TControl& control) {
        return static_cast<HeadlessPeer*>(control.GetPeer());
    }

  private:
    bool Reachable(const ui::TControl& control) const;
    bool RunOneAction();

    std::deque<std::function<void()>> queue_;
    std::map<ui::TimerId, std::uint32_t> timers_;
    std::vector<ui::TimerId> timerOrder_;
    std::vector<ui::TForm*> modal_;
};

// A headless backend with an application object on it, for one test.
struct HeadlessApp {
    HeadlessBackend backend;
    ui::TApplication application{backend};
};
