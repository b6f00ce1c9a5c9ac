#pragma once
// The application object: owns the forms, runs the message loop and is the
// general error report for exceptions that escape event handlers.
#include "ui/Backend.h"
#include "ui/Component.h"
#include "ui/Types.h"

#include <functional>
#include <string>

namespace ui {

class TForm;

class TApplication : public TComponent {
  public:
    // Makes this the global `Application`. The backend must outlive it.
    explicit TApplication(Backend& backend);
    // Destroys the forms (the last created first), then, when Initialize ran,
    // runs the ending hooks (the last added first), then clears `Application`.
    ~TApplication() override;

    Backend& GetBackend() const { return backend_; }

    // Runs every initialisation hook once, in the order they were added.
    void Initialize();
    // Adds a step for Initialize (COM start and class registration, ...).
    // May be called before any application exists, e.g. at static start.
    static void AddInitializeHook(std::function<void()> hook);
    // Adds a step for the application's end, after its forms are gone (release
    // of what an initialisation hook took, ...). Ending hooks run in reverse
    // order of adding; an exception from one does not stop the others.
    static void AddFinalizeHook(std::function<void()> hook);

    const std::string& Title() const { return title_; }
    void SetTitle(std::string title);

    // Creates a form owned by the application, sets `reference` to it, runs
    // its OnCreate and shows it when its definition makes it visible. The
    // first form created this way becomes the main form.
    template <class T> void CreateForm(T*& reference) {
        T* form = new T(this);
        reference = form;
        if (!mainForm_)
            mainForm_ = form;
        AfterCreate(*form);
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form, then handles messages until Terminate.
    void Run();
    void ProcessMessages();
    void WaitForMessage(std::uint32_t ms);
    // Ends Run and every running modal loop.
    void Terminate();
    // The system ends the program (logout, shutdown, a signal): OnEndSession
    // keeps what must outlive the program, then Terminate. Nothing may wait
    // for the user now, so an exception from it is dropped, not shown.
    void EndSession();
    std::function<void()> OnEndSession;
    bool Terminated() const { return terminated_; }

    // The general error report: shows the message in a message box with OK.
    void ShowException(const std::exception& error);
    // A modal message box with an OK button; the caption defaults to Title.
    // A message of the book (text and caption are texts of the book).
    void MessageBox(const std::string& text, const std::string& caption);
    void ShowMessage(const std::string& text) { MessageBox(text, title_); }

    // The application-wide cursor (crHourGlass while busy, crDefault after).
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    // Runs an event handler; an exception ends the handler and goes to the
    // error report. Returns false when that happened.
    bool DispatchEvent(const std::function<void()>& handler);

  private:
    friend class TForm;
    static void AfterCreate(TForm& form);
    void FormDestroyed(TForm& form);

    Backend& backend_;
    std::string title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool initialized_ = false;
    TCursor cursor_ = TCursor::crDefault;
};

// The one application object (null while none exists).
extern TApplication* Application;

// The backend of the application object. Throws when none exists.
Backend& CurrentBackend();

// Every event from the user or a timer runs through here: an exception in
// `handler` goes to the application's error report and the loop goes on.
// Without an application object the exception passes on.
bool DispatchEvent(const std::function<void()>& handler);

} // namespace ui
