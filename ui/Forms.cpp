/*
 * Implements the top-level window: its frame and client sizes, showing, the modal loop and
 * closing. The stored bounds are the outer ones, and client sizes are derived from the backend's
 * frame insets. The first showing makes the native peer, and each showing applies the position
 * before the form appears. ShowModal runs a nested loop until a modal result is set, which is also
 * how Close ends a modal form. Handlers may destroy the form, so ShowModal and Release test a life
 * token before using it again.
 */
#include "ui/Forms.h"

#include "sys/Exception.h"
#include "ui/Application.h"
#include "ui/FormDefinition.h"
#include "ui/PropertyText.h"

#include <algorithm>

namespace ui {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    TControl::SetVisible(false); // shown by DoCreate, Show or ShowModal
    TFont font;
    SetFont(font);
    SetBounds(0, 0, 320, 240);
}

TForm::TForm(TComponent* owner, const FormDefinition& definition) : TForm(owner) {
    // During this constructor the object is still a plain TForm, so a derived form's SetProperty
    // override is not reached.
    BuildForm(*this, definition);
}

TForm::~TForm() {
    // Runs first, while the peer and the controls still exist for the handler.
    if (OnDestroy)
        DispatchEvent([this] { OnDestroy(this); });
    if (Application) {
        // ShowModal returns without calling EndModal when the form dies inside its loop, so the
        // modal state is ended here.
        if (modal_)
            CurrentBackend().EndModal(*this);
        Application->FormDestroyed(*this);
    }
    DestroyPeers();
}

void TForm::MissingComponent(std::string_view name) const {
    throw Exception("Form " + Name() + " has no component " + std::string(name) + " of that class");
}

void TForm::WindowChanged(Change what) {
    Changed(what);
    Realign(); // the frame, and so the client area, may have changed
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    WindowChanged(Change::Style);
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    WindowChanged(Change::Style);
}

void TForm::SetPosition(TPosition position) {
    position_ = position;
}

void TForm::SetWindowState(TWindowState state) {
    windowState_ = state;
    Changed(Change::Style);
}

void TForm::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    Changed(Change::Style);
}

int TForm::ClientWidth() const {
    if (!Application)
        return Width();
    TRect frame = CurrentBackend().FrameInsets(*this);
    return std::max(0, Width() - frame.left - frame.right);
}

int TForm::ClientHeight() const {
    if (!Application)
        return Height();
    TRect frame = CurrentBackend().FrameInsets(*this);
    return std::max(0, Height() - frame.top - frame.bottom);
}

void TForm::SetClientWidth(int width) {
    // Width less client width is the frame's share. With a 320 pixel form and insets of 8 on both
    // sides, the client width is 304, so asking for 326 sets 326 + 16 = 342.
    SetWidth(width + Width() - ClientWidth());
}

void TForm::SetClientHeight(int height) {
    SetHeight(height + Height() - ClientHeight());
}

void TForm::CenterOnScreen() {
    TSize screen = CurrentBackend().ScreenSize();
    SetBounds((screen.cx - Width()) / 2, (screen.cy - Height()) / 2, Width(), Height());
}

void TForm::ApplyPosition() {
    switch (position_) {
    case TPosition::poScreenCenter:
        CenterOnScreen();
        break;
    case TPosition::poMainFormCenter: {
        // The main form cannot be centred on itself, so it is centred on the screen, as is a form
        // shown while there is no main form.
        TForm* main = Application ? Application->MainForm() : nullptr;
        if (!main || main == this) {
            CenterOnScreen();
            break;
        }
        SetBounds(main->Left() + (main->Width() - Width()) / 2,
                  main->Top() + (main->Height() - Height()) / 2, Width(), Height());
        break;
    }
    default:
        break;
    }
}

void TForm::SetVisible(bool visible) {
    // Showing a visible form again does nothing, so OnShow runs once per appearance.
    if (visible == Visible())
        return;
    if (!visible) {
        TControl::SetVisible(false);
        return;
    }
    if (!GetPeer())
        CreatePeers(CurrentBackend());
    ApplyPosition();
    TControl::SetVisible(true);
    if (OnShow)
        DispatchEvent([this] { OnShow(this); });
}

void TForm::SetModalResult(TModalResult result) {
    modalResult_ = result;
    // Wakes the loop so that ShowModal's condition is tested without waiting for other input.
    if (Application)
        CurrentBackend().Wake();
}

TModalResult TForm::ShowModal() {
    if (Visible() || modal_)
        throw Exception("Cannot make a visible window modal");
    Backend& backend = CurrentBackend();
    auto alive = LifeToken();
    modalResult_ = mrNone;
    modal_ = true;
    backend.BeginModal(*this);
    Show();
    TCloseAction action = TCloseAction::caHide;
    for (;;) {
        backend.RunLoop(
            [&] { return alive.expired() || modalResult_ != mrNone || Application->Terminated(); });
        // The form is gone and its destructor has ended the modal state, so no member may be
        // touched.
        if (alive.expired())
            return mrCancel;
        // When the program ends without a result, OnClose is not asked and the caller gets mrNone.
        if (Application->Terminated() && modalResult_ == mrNone)
            break;
        // A modal form closes unless OnClose says caNone.
        action = TCloseAction::caHide;
        if (OnClose)
            DispatchEvent([&] { OnClose(this, action); });
        if (alive.expired())
            return mrCancel;
        if (action != TCloseAction::caNone)
            break;
        // Without this reset the old result would end the next RunLoop at once.
        modalResult_ = mrNone;
    }
    Hide();
    modal_ = false;
    backend.EndModal(*this);
    TModalResult result = modalResult_;
    // By now the form is hidden, so caMinimize acts like caHide here.
    if (action == TCloseAction::caFree)
        Release();
    return result;
}

void TForm::Close() {
    if (modal_) {
        // OnClose is left to the loop in ShowModal, which asks it once the result is set.
        SetModalResult(mrCancel);
        return;
    }
    // The main window's closing steps run once: closed again while the
    // program ends (from inside a long search), it has nothing left to do.
    if (Application && Application->MainForm() == this && Application->Terminated())
        return;
    // OnClose is called directly, so an exception leaves the form open and reaches the caller;
    // UserClose adds the error report.
    TCloseAction action = TCloseAction::caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == TCloseAction::caNone)
        return;
    // For the main form, any action but caNone ends the program, even caHide.
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else if (action == TCloseAction::caHide)
        Hide();
    else if (action == TCloseAction::caMinimize)
        SetWindowState(TWindowState::wsMinimized);
    else
        Release();
}

void TForm::UserClose() {
    if (Showing())
        DispatchEvent([this] { Close(); });
}

bool TForm::UserShortcut(const TKeyStroke& stroke) {
    if (!OnShortcut || stroke.key == TKey::kNone || !Showing() || !Enabled())
        return false;
    // Stays false when the handler throws, so the key counts as not handled.
    bool handled = false;
    DispatchEvent([&] { handled = OnShortcut(this, stroke); });
    return handled;
}

void TForm::UserWindowState(TWindowState state) {
    // Only records the state; unlike SetWindowState, it does not notify the peer.
    windowState_ = state;
}

void TForm::SetBounds(int left, int top, int width, int height) {
    TWinControl::SetBounds(left, top, width, height);
    // Bounds set while minimized or maximized do not overwrite the normal ones.
    if (windowState_ == TWindowState::wsNormal)
        normalBounds_ = BoundsRect();
}

void TForm::Release() {
    // Deletion waits for the loop, so a handler of this form can call Release and still finish.
    // After a second Release, the later call finds the token expired.
    auto alive = LifeToken();
    CurrentBackend().Post([alive, this] {
        if (!alive.expired())
            delete this;
    });
}

void TForm::DoCreate() {
    if (created_)
        return;
    // Set before OnCreate, so a nested call from the handler does not run it again.
    created_ = true;
    if (OnCreate)
        DispatchEvent([this] { OnCreate(this); });
    if (visibleByDefinition_)
        Show();
}

bool TForm::SetProperty(std::string_view name, std::string_view value) {
    // Only noted, because BuildForm applies this before the controls exist; DoCreate shows the
    // form after OnCreate.
    if (name == "Visible")
        visibleByDefinition_ = ParseBool(value);
    else if (name == "BorderStyle")
        SetBorderStyle(ParseFormBorderStyle(value));
    else if (name == "BorderIcons")
        SetBorderIcons(ParseBorderIcons(value));
    else if (name == "Position")
        SetPosition(ParsePosition(value));
    else if (name == "WindowState")
        SetWindowState(ParseWindowState(value));
    else if (name == "FormStyle")
        SetFormStyle(ParseFormStyle(value));
    else if (name == "ClientWidth")
        SetClientWidth(ParseInt(value));
    else if (name == "ClientHeight")
        SetClientHeight(ParseInt(value));
    else
        return TWinControl::SetProperty(name, value);
    return true;
}

} // namespace ui
