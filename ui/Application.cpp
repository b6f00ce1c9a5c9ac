#include "ui/Application.h"

#include "sys/Exception.h"
#include "sys/WideText.h"
#include "ui/Forms.h"

#include <vector>

namespace ui {

TApplication* Application = nullptr;

namespace {
// A static inside the function is built at the first call, so hooks can be added during static
// start in whatever order the files are initialised.
std::vector<std::function<void()>>& InitializeHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

std::vector<std::function<void()>>& FinalizeHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
} // namespace

TApplication::TApplication(Backend& backend) : TComponent(nullptr), backend_(backend) {
    // Throwing here leaves the global pointer at the first object, as the destructor of a
    // half-built object does not run.
    if (Application)
        throw Exception("An application object exists already");
    Application = this;
}

TApplication::~TApplication() {
    // Done here and not left to the base class, whose destructor runs only after this class's
    // members are gone, while a dying form may still call FormDestroyed.
    DestroyComponents();
    if (initialized_) {
        const auto& hooks = FinalizeHooks();
        for (auto hook = hooks.rbegin(); hook != hooks.rend(); ++hook) {
            try {
                (*hook)();
            } catch (...) {
                // The program is ending: nothing is left to report to.
            }
        }
    }
    Application = nullptr;
}

Backend& CurrentBackend() {
    if (!Application)
        throw Exception("No application object");
    return Application->GetBackend();
}

void TApplication::AddInitializeHook(std::function<void()> hook) {
    InitializeHooks().push_back(std::move(hook));
}

void TApplication::AddFinalizeHook(std::function<void()> hook) {
    FinalizeHooks().push_back(std::move(hook));
}

void TApplication::Initialize() {
    if (initialized_)
        return;
    // Set before the hooks run, so a nested call returns at once, and the ending hooks still run
    // if one of these throws. A hook must not add another initialisation hook, since that could
    // move the list during the loop.
    initialized_ = true;
    for (const auto& hook : InitializeHooks())
        hook();
}

void TApplication::SetTitle(std::string title) {
    title_ = std::move(title);
    backend_.TitleChanged(title_);
}

void TApplication::AfterCreate(TForm& form) {
    form.DoCreate();
}

void TApplication::FormDestroyed(TForm& form) {
    // Keeps Run from showing a main form that no longer exists.
    if (mainForm_ == &form)
        mainForm_ = nullptr;
}

void TApplication::Run() {
    // Terminate may have been called before Run, for example while a form was created; the main
    // form then stays hidden.
    if (mainForm_ && !terminated_)
        mainForm_->Show();
    backend_.RunLoop([this] { return terminated_; });
}

void TApplication::ProcessMessages() {
    backend_.ProcessMessages();
}

void TApplication::WaitForMessage(std::uint32_t ms) {
    backend_.WaitForMessage(ms);
}

void TApplication::Terminate() {
    terminated_ = true;
    // The flag is set first, so that a waiting loop finds it when it wakes and asks again.
    backend_.Wake();
}

void TApplication::EndSession() {
    if (OnEndSession && !terminated_) {
        try {
            OnEndSession();
        } catch (const std::exception&) {
        }
    }
    Terminate();
}

// The caption (the book's title) and the book's own messages are texts of
// the book; the message box takes UTF-8 like the exception messages.
void TApplication::ShowException(const std::exception& error) {
    backend_.ShowMessageBox(error.what(), sys::TextToPath(title_), MessageKind::Error);
}

void TApplication::MessageBox(const std::string& text, const std::string& caption) {
    backend_.ShowMessageBox(sys::TextToPath(text), sys::TextToPath(caption), MessageKind::Plain);
}

void TApplication::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    backend_.SetAppCursor(cursor);
}

bool TApplication::DispatchEvent(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        // Something thrown that is no std::exception carries no text, so a general message stands
        // in for it.
        ShowException(Exception("Unknown exception"));
    }
    return false;
}

bool DispatchEvent(const std::function<void()>& handler) {
    if (!Application) {
        handler();
        return true;
    }
    return Application->DispatchEvent(handler);
}

} // namespace ui
