#pragma once
// TForm: a top-level window. Its controls usually come from a form
// definition (ui/FormDefinition.h).
#include "ui/Control.h"

#include <string_view>

namespace ui {

struct FormDefinition;

class TForm : public TWinControl {
  public:
    // An empty form owned by `owner` (normally Application).
    explicit TForm(TComponent* owner);
    // A form built from its definition: its properties, then its controls.
    TForm(TComponent* owner, const FormDefinition& definition);
    // Runs OnDestroy, destroys the window and every control.
    ~TForm() override;

    ControlKind Kind() const override { return ControlKind::Form; }

    // --- Frame ---
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    // Applied whenever the form is shown: poScreenCenter centres it on the
    // screen, poMainFormCenter over the main form (on the screen when this
    // is the main form), poDefault leaves the place to the system.
    void SetPosition(TPosition position);
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);

    // Width/Height are the outer size; the client size is that less the
    // frame the backend draws for this border style.
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    void CenterOnScreen();

    // --- Showing and closing ---
    // Makes the window (and its controls' peers) on first use.
    void SetVisible(bool visible) override;
    // Shows the form modally: other windows are disabled until the form
    // closes or the application terminates. Returns the modal result.
    TModalResult ShowModal();
    bool Modal() const { return modal_; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result);
    // Asks OnClose; then a modal form ends its modal loop, the main form ends
    // the application, any other form hides (or is released for caFree).
    void Close();
    // Destroys the form later, from the message loop: safe from the form's
    // own event handlers.
    void Release();

    // The user pressed the close box (or Alt+F4): same as Close.
    void UserClose();
    // A key went to this window or one of its controls (the browser too),
    // before the control itself sees it. True when OnShortcut acted on it.
    bool UserShortcut(const TKeyStroke& stroke);
    // The user (or the window manager) maximised or restored the window;
    // the window itself already shows it.
    void UserWindowState(TWindowState state);

    // The outer bounds the window last had in the normal state, so that a
    // maximised window still knows where it goes back to.
    TRect NormalBounds() const { return normalBounds_; }
    void SetBounds(int left, int top, int width, int height) override;

    // --- Events ---
    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;
    // The window's keys: see UserShortcut.
    TShortcutEvent OnShortcut;

    // Finds a control (or other component) of this form by name; throws
    // Exception when there is none of that name and class.
    template <class T> T* Find(std::string_view name) const {
        T* found = dynamic_cast<T*>(FindComponent(name));
        if (!found)
            MissingComponent(name);
        return found;
    }

    bool SetProperty(std::string_view name, std::string_view value) override;

  protected:
    // Runs OnCreate through the error report; Application::CreateForm and
    // NewForm call it once the derived constructor has bound the handlers.
    void DoCreate();
    friend class TApplication;
    template <class T, class... Args> friend T* NewForm(TComponent* owner, Args&&... args);

  private:
    [[noreturn]] void MissingComponent(std::string_view name) const;
    void ApplyPosition();
    void WindowChanged(Change what);

    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    TBorderIcons borderIcons_;
    TPosition position_ = TPosition::poDesigned;
    TWindowState windowState_ = TWindowState::wsNormal;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool created_ = false;
    bool visibleByDefinition_ = false;
    TRect normalBounds_;
};

// Creates a form of class T (constructor T(owner, args...)), runs its
// OnCreate and shows it when its definition makes it visible. Unlike
// Application->CreateForm it never makes the form the main form.
template <class T, class... Args> T* NewForm(TComponent* owner, Args&&... args) {
    T* form = new T(owner, std::forward<Args>(args)...);
    form->DoCreate();
    return form;
}

} // namespace ui
