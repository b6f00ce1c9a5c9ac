#pragma once
// The browser control of the class library: a control that owns the
// platform's browser (ui/Browser.h) and passes its operations and
// events on, in the form the windows use.
#include "ui/Browser.h"
#include "ui/Control.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TEmbeddedWB;

// Makes the platform's browser for a control whose parent already has its
// native widget. Set once by the platform's backend (and by tests).
using TBrowserFactory = std::function<std::unique_ptr<TBrowser>(TEmbeddedWB& control)>;
void SetBrowserFactory(TBrowserFactory factory);
// Makes the platform's browser before its window exists, for the control's
// first navigation, where the platform's browser can load without a window
// (WebKitGTK: its view is a widget of its own until it is placed): the page is
// then on its way while the window's other controls are made. Without one, the
// navigation waits for the window.
void SetEarlyBrowserFactory(TBrowserFactory factory);

class TEmbeddedWB : public ui::TWinControl {
  public:
    explicit TEmbeddedWB(ui::TComponent* owner);
    // Destroys the browser while the control is still whole.
    ~TEmbeddedWB() override;

    ui::ControlKind Kind() const override { return ui::ControlKind::Custom; }
    std::unique_ptr<ui::Peer> CreatePeer(ui::Backend& backend) override;

    // The browser exists once the control's native side does (the form was
    // shown), or from the first navigation where the platform makes it early
    // (SetEarlyBrowserFactory). What the window asks of it before then is
    // kept: the last navigation and GoOnline happen as soon as the browser
    // exists; the other operations have no page to act on and do nothing.
    void Navigate(const std::wstring& address);
    void Navigate2(const std::wstring& address);
    void GoBack();
    void GoForward();
    void Refresh();
    void Stop();
    std::wstring LocationURL();
    void GoOnline();
    void FocusDocument();
    void PrintPage();
    void ShowFindDialog();
    void FindOnPage(const std::wstring& text);
    void MarkOnPage(const std::wstring& text);
    // Kept for a browser that does not exist yet, like the navigation.
    void SetZoom(int percent);

    // The events; each handler runs through the application's error report.
    // Without a handler, or when it fails, the browser gets kBrowserDefault.
    std::function<void(ui::TObject* sender, int command, std::int16_t enable)> OnCommandStateChange;
    std::function<void(ui::TObject* sender, void* document, const std::wstring& url)>
        OnDocumentComplete;
    std::function<BrowserAnswer(ui::TObject* sender, std::uint32_t menuKind, const void* point,
                                void* commandTarget, void* element)>
        OnShowContextMenu;
    std::function<BrowserAnswer(ui::TObject* sender, const void* message, const void* commandGroup,
                                std::uint32_t commandId)>
        OnTranslateAccelerator;

    // The platform's browser, or null before the native side exists.
    TBrowser* Browser() const { return browser_; }

  private:
    friend class TEmbeddedWBPeer;
    void Attach(TBrowser* browser);
    void MakeEarlyBrowser();
    void PassOn(std::function<void()> event);
    void PassOnHeldEvents(ui::Backend& backend);

    struct PendingNavigation {
        bool useNavigate2;
        std::wstring address;
    };

    TBrowser* browser_ = nullptr;
    std::unique_ptr<TBrowser> early_; // made before the native side, which takes it
    // The early browser's page events, held until its window is shown.
    bool holding_ = false;
    std::vector<std::function<void()>> held_;
    std::optional<PendingNavigation> pendingNavigation_;
    bool pendingOnline_ = false;
    int zoom_ = 100; // the normal size needs no call
};
