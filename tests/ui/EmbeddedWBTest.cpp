/*
 * Checks how the browser control ties a native browser to its window. The fixture installs a
 * factory that hands out recording browsers and notes each one in creation order, so a test sees
 * both when a browser is made and what it was told. With this factory alone the browser appears
 * when the form is shown, and earlier requests are then replayed into it. The derived fixture adds
 * an early factory: the first navigation makes the browser, and page events are held back until
 * the window is up. Both factories are reset in teardown.
 */
#include "ui/EmbeddedWB.h"
#include "sys/Exception.h"
#include "tests/support/HeadlessBackend.h"
#include "tests/support/RecordingBrowser.h"
#include "ui/FormDefinition.h"

#include <gtest/gtest.h>

namespace {

// The panel takes the top 50 pixels and the browser control gets the rest, so the tests expect the
// native browser at a top of 50.
const ui::FormDefinition kBrowserForm = {
    "Form1",
    {{"Width", "725"}, {"Height", "488"}},
    {
        {"Panel1", "TPanel", "", ui::TAlign::alTop, {0, 0, 717, 50}, {}},
        {"webbrowser1", "TEmbeddedWB", "", ui::TAlign::alClient, {0, 50, 717, 404}, {}},
    }};

class BrowserForm : public ui::TForm {
  public:
    explicit BrowserForm(ui::TComponent* owner) : TForm(owner, kBrowserForm) {}
    // Member initialisers run after the base constructor, which has built the controls from the
    // table by then; that is why Find can be called here.
    TEmbeddedWB* webBrowser = Find<TEmbeddedWB>("webbrowser1");
};

class EmbeddedWBTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The lambda holds a pointer to this fixture, so it must be taken out again in TearDown
        // before the fixture is destroyed.
        SetBrowserFactory([this](TEmbeddedWB&) {
            auto browser = std::make_unique<TRecordingBrowser>();
            // Noted before ownership passes to the control. The pointer dangles once the form is
            // deleted; from then on a test may use the size of the list and the live count, but
            // not this entry.
            made.push_back(browser.get());
            return browser;
        });
        form = new BrowserForm(&app.application);
        browser = form->webBrowser;
    }
    void TearDown() override { SetBrowserFactory(nullptr); }

    // at() throws when no browser has been made yet, so a test that asks too early fails with an
    // exception instead of reading past the list.
    TRecordingBrowser& Native() { return *made.at(0); }

    HeadlessApp app;
    std::vector<TRecordingBrowser*> made;
    BrowserForm* form = nullptr;
    TEmbeddedWB* browser = nullptr;
};

TEST_F(EmbeddedWBTest, WhatTheWindowAsksBeforeTheBrowserExistsHappensWhenItDoes) {
    browser->GoOnline();
    browser->Navigate(L"http://kelvra-pages-invalid/INDEX.HTM");
    browser->FocusDocument(); // no page yet: nothing to focus
    EXPECT_TRUE(made.empty());
    // The control answers with the address it was asked for, although there is no browser yet to
    // ask.
    EXPECT_EQ(browser->LocationURL(), L"http://kelvra-pages-invalid/INDEX.HTM");

    form->Show();
    ASSERT_EQ(made.size(), 1u);
    // Requests are replayed in the order they were made, and the early FocusDocument has left no
    // trace.
    EXPECT_EQ(Native().calls,
              (std::vector<TRecordingBrowser::Call>{
                  {"GoOnline", L""}, {"Navigate", L"http://kelvra-pages-invalid/INDEX.HTM"}}));

    browser->Navigate2(L"C:/TEMP/TMP1-2/A.HTM");
    browser->GoBack();
    browser->PrintPage();
    // Two replayed calls and three that went straight to the browser.
    EXPECT_EQ(Native().calls.size(), 5u);
    EXPECT_EQ(Native().calls[2], (TRecordingBrowser::Call{"Navigate2", L"C:/TEMP/TMP1-2/A.HTM"}));
    EXPECT_EQ(browser->LocationURL(), L"C:/TEMP/TMP1-2/A.HTM");
}

TEST_F(EmbeddedWBTest, TheBrowserFillsTheControlsPlace) {
    form->Show();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(Native().bounds.left, browser->Left());
    EXPECT_EQ(Native().bounds.top, 50);
    EXPECT_EQ(Native().bounds.width, browser->Width());
    EXPECT_EQ(Native().bounds.height, browser->Height());
    // The form lays out its controls again, and the new width is passed on to the native browser
    // with no further call.
    form->SetClientWidth(500);
    EXPECT_EQ(Native().bounds.width, 500);
}

TEST_F(EmbeddedWBTest, EventsReachTheHandlersWithTheControlAsSender) {
    form->Show();
    TBrowser& native = Native();
    EXPECT_EQ(native.FireShowContextMenu(0, nullptr, nullptr, nullptr), kBrowserDefault);
    EXPECT_EQ(native.FireTranslateAccelerator(nullptr, nullptr, 0), kBrowserDefault);

    std::vector<ui::TObject*> senders;
    std::int16_t enabled = 0;
    std::wstring completed;
    browser->OnCommandStateChange = [&](ui::TObject* sender, int, std::int16_t enable) {
        senders.push_back(sender);
        enabled = enable;
    };
    browser->OnDocumentComplete = [&](ui::TObject* sender, void*, const std::wstring& url) {
        senders.push_back(sender);
        completed = url;
    };
    browser->OnShowContextMenu = [&](ui::TObject* sender, std::uint32_t, const void*, void*,
                                     void*) {
        senders.push_back(sender);
        return kBrowserHandled;
    };
    // The return type is written out because the body only throws; without it the lambda would
    // return void and would not fit the handler.
    browser->OnTranslateAccelerator = [&](ui::TObject*, const void*, const void*,
                                          std::uint32_t) -> BrowserAnswer {
        throw Exception("handler failed");
    };

    native.FireCommandStateChange(2, -1);
    native.FireDocumentComplete(nullptr, L"http://kelvra-pages-invalid/A.HTM");
    EXPECT_EQ(native.FireShowContextMenu(0, nullptr, nullptr, nullptr), kBrowserHandled);
    // A failing handler goes to the error report, and the browser carries on.
    EXPECT_EQ(native.FireTranslateAccelerator(nullptr, nullptr, 0), kBrowserDefault);

    // One entry each from the command, document and menu handlers; the one that throws adds none.
    EXPECT_EQ(senders, (std::vector<ui::TObject*>{browser, browser, browser}));
    EXPECT_EQ(enabled, -1);
    EXPECT_EQ(completed, L"http://kelvra-pages-invalid/A.HTM");
    // The exception stops at the control and its text ends up as a message in the backend, while
    // the browser gets the default answer.
    ASSERT_EQ(app.backend.messages.size(), 1u);
    EXPECT_EQ(app.backend.messages[0].text, "handler failed");
}

TEST_F(EmbeddedWBTest, TheBrowserGoesWithTheControl) {
    form->Show();
    ASSERT_EQ(made.size(), 1u);
    // Browser() hands out the very object the factory returned, not a wrapper around it.
    EXPECT_EQ(browser->Browser(), made[0]);
    EXPECT_EQ(TRecordingBrowser::live, 1);
    // Deleting the form takes its controls along, and the control its browser; the live count
    // falling to 0 shows that the browser was destroyed and not just let go.
    delete form;
    form = nullptr;
    EXPECT_EQ(TRecordingBrowser::live, 0);
    // Nothing reaches a browser that is gone; a new form makes a new one.
    BrowserForm* again = new BrowserForm(&app.application);
    again->webBrowser->Navigate(L"x");
    again->Show();
    // The first entry still points to the deleted browser, so only the second one is read.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->Navigations(), std::vector<std::wstring>{L"x"});
}

// A platform whose browser loads without a window (WebKitGTK) makes it at the
// first navigation; the window then places that very browser.
class EarlyBrowserTest : public EmbeddedWBTest {
  protected:
    void SetUp() override {
        EmbeddedWBTest::SetUp();
        // Comes on top of the ordinary factory, and both add to the same list. If showing the
        // window made a second browser, the list would grow to two.
        SetEarlyBrowserFactory([this](TEmbeddedWB&) {
            auto browser = std::make_unique<TRecordingBrowser>();
            made.push_back(browser.get());
            return browser;
        });
    }
    void TearDown() override {
        SetEarlyBrowserFactory(nullptr);
        EmbeddedWBTest::TearDown();
    }
};

TEST_F(EarlyBrowserTest, TheFirstNavigationMakesTheBrowserThatTheWindowThenPlaces) {
    // Zoom and GoOnline are held like this one after another; neither of them is a reason to make
    // a browser.
    browser->SetZoom(150);
    browser->GoOnline();
    browser->FocusDocument(); // asks for nothing: no browser yet
    EXPECT_TRUE(made.empty());
    browser->Navigate(L"kelvra://kelvra-pages-invalid/INDEX.HTM");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(browser->Browser(), made[0]);
    // The held requests come before the navigation that made the browser, so the zoom is already
    // set when the page is asked for.
    EXPECT_EQ(Native().calls, (std::vector<TRecordingBrowser::Call>{
                                  {"SetZoom", L"150"},
                                  {"GoOnline", L""},
                                  {"Navigate", L"kelvra://kelvra-pages-invalid/INDEX.HTM"}}));

    form->Show();
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(browser->Browser(), made[0]);
    // Showing the window places the browser but must not replay the requests, or the page would
    // load twice.
    EXPECT_EQ(Native().calls.size(), 3u); // nothing again
    EXPECT_EQ(Native().bounds.top, 50);
    EXPECT_EQ(Native().bounds.width, browser->Width());
    delete form;
    form = nullptr;
    EXPECT_EQ(TRecordingBrowser::live, 0);
}

// The page may load before the window is shown (a message shown meanwhile
// runs the loop): its events reach the window's handlers only from the loop
// after the window is shown, in order, later ones behind them.
TEST_F(EarlyBrowserTest, PageEventsBeforeTheWindowWaitForIt) {
    std::vector<std::wstring> seen;
    browser->OnCommandStateChange = [&](ui::TObject*, int command, std::int16_t) {
        seen.push_back(L"command " + std::to_wstring(command));
    };
    browser->OnDocumentComplete = [&](ui::TObject*, void*, const std::wstring& url) {
        seen.push_back(url);
    };
    browser->Navigate2(L"/tmp/TMP1-2/A.HTM");
    ASSERT_EQ(made.size(), 1u);
    Native().FireCommandStateChange(2, -1);
    Native().FireDocumentComplete(nullptr, L"/tmp/TMP1-2/A.HTM");
    EXPECT_TRUE(seen.empty());

    form->Show();
    // Show itself does not call the handlers; the held events wait for the next run of the message
    // loop.
    EXPECT_TRUE(seen.empty());
    // Fired while the two older events are still waiting. It has to queue behind them, since
    // calling the handler at once would put command 1 in front.
    Native().FireCommandStateChange(1, 0);
    app.backend.ProcessMessages();
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"command 2", L"/tmp/TMP1-2/A.HTM", L"command 1"}));
    // With nothing left waiting, an event goes straight to its handler, without a run of the loop.
    Native().FireDocumentComplete(nullptr, L"/tmp/TMP1-2/B.HTM");
    EXPECT_EQ(seen.back(), L"/tmp/TMP1-2/B.HTM");
}

// A window that goes before it is shown takes its early browser with it, and
// held events with it.
TEST_F(EarlyBrowserTest, AnEarlyBrowserGoesWithAWindowNeverShown) {
    bool reached = false;
    browser->OnDocumentComplete = [&](ui::TObject*, void*, const std::wstring&) { reached = true; };
    browser->Navigate(L"x");
    ASSERT_EQ(TRecordingBrowser::live, 1);
    Native().FireDocumentComplete(nullptr, L"x");
    delete form;
    form = nullptr;
    EXPECT_EQ(TRecordingBrowser::live, 0);
    // Runs whatever is still queued after the form is gone. A held event that survived would call
    // into a deleted control.
    app.backend.ProcessMessages();
    EXPECT_FALSE(reached);
}

} // namespace
