/*
 * Connects a form control to a platform browser that a factory makes, either together with the
 * control's native peer or earlier, at the first navigation. Calls on the control go to the
 * browser when there is one; without one, the zoom, the last navigation and GoOnline are
 * remembered for Attach to replay. Events come back through closures that Attach puts on the
 * browser, and the two page events pass through PassOn, which queues them while an early browser
 * waits for its window. The peer ends up owning the browser; browser_ merely points to it.
 */
#include "ui/EmbeddedWB.h"

#include "ui/Application.h"
#include "ui/Backend.h"
#include "ui/FormDefinition.h"

namespace {

// A static inside a function is constructed on first use, so the factory can be set even from
// another file's static initializer.
TBrowserFactory& Factory() {
    static TBrowserFactory factory;
    return factory;
}

TBrowserFactory& EarlyFactory() {
    static TBrowserFactory factory;
    return factory;
}

// Form definitions name the control by its class.
const bool kRegistered = [] {
    ui::RegisterComponentClass("TEmbeddedWB",
                               [](ui::TComponent* owner) { return new TEmbeddedWB(owner); });
    return true;
}();

} // namespace

void SetBrowserFactory(TBrowserFactory factory) {
    Factory() = std::move(factory);
}

void SetEarlyBrowserFactory(TBrowserFactory factory) {
    EarlyFactory() = std::move(factory);
}

// The native side: owns the browser and keeps it where the layout puts the
// control.
class TEmbeddedWBPeer final : public ui::Peer {
  public:
    TEmbeddedWBPeer(TEmbeddedWB& control, std::unique_ptr<TBrowser> browser)
        : control_(control), browser_(std::move(browser)) {
        // The bounds come first because Attach may start a remembered navigation, and the page
        // should load at its real size.
        Place();
        control_.Attach(browser_.get());
    }
    // This body runs before the member browser_ is destroyed, so the control drops its pointer
    // while the browser still exists.
    ~TEmbeddedWBPeer() override { control_.Attach(nullptr); }

    void Update(ui::Change what) override {
        if (what == ui::Change::Bounds)
            Place();
    }

  private:
    void Place() {
        browser_->SetBounds(control_.Left(), control_.Top(), control_.Width(), control_.Height());
    }

    TEmbeddedWB& control_;
    std::unique_ptr<TBrowser> browser_;
};

TEmbeddedWB::TEmbeddedWB(ui::TComponent* owner) : TWinControl(owner) {
    (void)kRegistered;
}

TEmbeddedWB::~TEmbeddedWB() {
    // The peer's destructor calls Attach on this control, so it must run here; in a base
    // destructor the members that Attach uses would already be gone.
    DestroyPeers();
    // Still set only when no peer took the early browser over.
    if (early_) {
        Attach(nullptr);
        early_.reset();
    }
}

std::unique_ptr<ui::Peer> TEmbeddedWB::CreatePeer(ui::Backend& backend) {
    // Ownership moves to the peer, but the control's browser_ already points to this object, so
    // the peer's Attach returns at once and replays nothing twice.
    std::unique_ptr<TBrowser> browser = std::move(early_);
    if (browser)
        PassOnHeldEvents(backend);
    else if (Factory())
        browser = Factory()(*this);
    if (!browser)
        return nullptr;
    return std::make_unique<TEmbeddedWBPeer>(*this, std::move(browser));
}

void TEmbeddedWB::PassOn(std::function<void()> event) {
    if (holding_)
        held_.push_back(std::move(event));
    else
        event();
}

// The events come from the loop, after the window is shown, as they would
// from a browser made with the window; later ones queue behind them.
void TEmbeddedWB::PassOnHeldEvents(ui::Backend& backend) {
    // With events waiting, holding_ stays true until the posted call runs, so an event raised in
    // between joins the queue instead of overtaking it.
    if (held_.empty()) {
        holding_ = false;
        return;
    }
    // The control can be destroyed before the loop gets here; the token tells without touching it.
    backend.Post([this, alive = LifeToken()] {
        if (alive.expired())
            return;
        holding_ = false;
        const std::vector<std::function<void()>> events = std::move(held_);
        // A moved-from vector has an unspecified content, so it is emptied explicitly.
        held_.clear();
        for (const std::function<void()>& event : events)
            event();
    });
}

void TEmbeddedWB::Attach(TBrowser* browser) {
    if (browser == browser_)
        return; // the browser made early, now in its window
    browser_ = browser;
    if (!browser_)
        return;

    // The handler is looked up when the event is delivered, not when it is raised, so one bound
    // while events are held still gets them.
    browser_->OnCommandStateChange = [this](int command, std::int16_t enable) {
        PassOn([this, command, enable] {
            if (OnCommandStateChange)
                ui::DispatchEvent([&] { OnCommandStateChange(this, command, enable); });
        });
    };
    browser_->OnDocumentComplete = [this](void* document, const std::wstring& url) {
        PassOn([this, document, url] {
            if (OnDocumentComplete)
                ui::DispatchEvent([&] { OnDocumentComplete(this, document, url); });
        });
    };
    // The browser needs the answer at once, so this event and the next bypass the queue even while
    // page events are held.
    browser_->OnShowContextMenu = [this](std::uint32_t kind, const void* point, void* target,
                                         void* element) {
        BrowserAnswer answer = kBrowserDefault;
        if (OnShowContextMenu)
            ui::DispatchEvent(
                [&] { answer = OnShowContextMenu(this, kind, point, target, element); });
        return answer;
    };
    browser_->OnTranslateAccelerator = [this](const void* message, const void* group,
                                              std::uint32_t id) {
        BrowserAnswer answer = kBrowserDefault;
        if (OnTranslateAccelerator)
            ui::DispatchEvent([&] { answer = OnTranslateAccelerator(this, message, group, id); });
        return answer;
    };

    // Zoom and online state are replayed before the navigation. With SetZoom(125) called before
    // the first Navigate, the browser gets 125 here and only then an address.
    if (zoom_ != 100)
        browser_->SetZoom(zoom_);
    if (pendingOnline_) {
        pendingOnline_ = false;
        browser_->GoOnline();
    }
    if (pendingNavigation_) {
        // Copied because reset destroys the stored address, and cleared before the call so that
        // the request is replayed only once.
        const PendingNavigation navigation = *pendingNavigation_;
        pendingNavigation_.reset();
        if (navigation.useNavigate2)
            browser_->Navigate2(navigation.address);
        else
            browser_->Navigate(navigation.address);
    }
}

// When the factory returns null, early_, holding_ and browser_ all stay unset, and the calling
// Navigate falls back to remembering the address.
void TEmbeddedWB::MakeEarlyBrowser() {
    if (browser_ || GetPeer() || !EarlyFactory())
        return;
    early_ = EarlyFactory()(*this);
    // Its page may load while the window is still being made (a message
    // shown meanwhile runs the loop): the window's handlers wait for it.
    holding_ = early_ != nullptr;
    Attach(early_.get());
}

void TEmbeddedWB::Navigate(const std::wstring& address) {
    MakeEarlyBrowser();
    if (browser_)
        browser_->Navigate(address);
    else
        pendingNavigation_ = PendingNavigation{false, address};
}

void TEmbeddedWB::Navigate2(const std::wstring& address) {
    MakeEarlyBrowser();
    if (browser_)
        browser_->Navigate2(address);
    else
        pendingNavigation_ = PendingNavigation{true, address};
}

void TEmbeddedWB::SetZoom(int percent) {
    // Stored even when a browser exists, so that one attached later, after the peer is made anew,
    // starts with the same zoom.
    zoom_ = percent;
    if (browser_)
        browser_->SetZoom(percent);
}

void TEmbeddedWB::GoBack() {
    if (browser_)
        browser_->GoBack();
}

void TEmbeddedWB::GoForward() {
    if (browser_)
        browser_->GoForward();
}

void TEmbeddedWB::Refresh() {
    if (browser_)
        browser_->Refresh();
}

void TEmbeddedWB::Stop() {
    if (browser_)
        browser_->Stop();
}

std::wstring TEmbeddedWB::LocationURL() {
    if (browser_)
        return browser_->LocationURL();
    return pendingNavigation_ ? pendingNavigation_->address : std::wstring();
}

// Attach clears the flag as it replays it, so a second browser does not get the call again.
void TEmbeddedWB::GoOnline() {
    if (browser_)
        browser_->GoOnline();
    else
        pendingOnline_ = true;
}

void TEmbeddedWB::FocusDocument() {
    if (browser_)
        browser_->FocusDocument();
}

void TEmbeddedWB::PrintPage() {
    if (browser_)
        browser_->PrintPage();
}

void TEmbeddedWB::ShowFindDialog() {
    if (browser_)
        browser_->ShowFindDialog();
}

void TEmbeddedWB::FindOnPage(const std::wstring& text) {
    if (browser_)
        browser_->FindOnPage(text);
}

void TEmbeddedWB::MarkOnPage(const std::wstring& text) {
    if (browser_)
        browser_->MarkOnPage(text);
}
