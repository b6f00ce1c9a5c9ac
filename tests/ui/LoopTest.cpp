/*
 * Checks the application's loops, modal dialogs, timers and deferred deletion without real
 * windows. Small forms built from the definitions close or delete themselves in their handlers,
 * while a HeadlessApp in each test supplies the application and a backend that plays the user.
 * ShowModal and Run hold the caller until something inside them ends them, so actions are queued
 * with Post, or hooks such as onIdle set, before the blocking call; the checks follow it.
 */
#include "sys/Exception.h"
#include "tests/support/HeadlessBackend.h"
#include "ui/FormDefinition.h"

#include <gtest/gtest.h>

namespace {

const ui::FormDefinition kDialog = {
    "Dialog",
    {{"BorderStyle", "bsDialog"},
     {"ClientWidth", "326"},
     {"ClientHeight", "310"},
     {"Position", "poMainFormCenter"}},
    {
        {"Button1", "TButton", "", ui::TAlign::alNone, {139, 280, 57, 25}, {{"Caption", "Close"}}},
    }};

const ui::FormDefinition kMain = {
    "Main",
    {{"Width", "725"}, {"Height", "488"}, {"Position", "poScreenCenter"}, {"Visible", "True"}},
    {
        {"Button1", "TButton", "", ui::TAlign::alNone, {0, 0, 75, 25}, {}},
    }};

const ui::FormDefinition kSplash = {
    "SplashScreen",
    {{"BorderStyle", "bsNone"},
     {"FormStyle", "fsStayOnTop"},
     {"Position", "poScreenCenter"},
     {"ClientWidth", "105"},
     {"ClientHeight", "35"},
     {"Visible", "True"}},
    {
        {"Image1", "TImage", "", ui::TAlign::alClient, {0, 0, 105, 35}, {}},
        {"Timer1", "TTimer", "", ui::TAlign::alNone, {}, {{"Enabled", "False"}}},
    }};

struct Dialog : ui::TForm {
    // The base constructor creates the controls from kDialog, then the initializer of Button1
    // looks it up, and last the body assigns OnClick. The lookup depends on the base being
    // complete.
    explicit Dialog(ui::TComponent* owner) : TForm(owner, kDialog) {
        Button1->OnClick = [this](ui::TObject*) { Close(); };
    }
    ui::TButton* Button1 = Find<ui::TButton>("Button1");
};

struct Main : ui::TForm {
    explicit Main(ui::TComponent* owner) : TForm(owner, kMain) {}
    ui::TButton* Button1 = Find<ui::TButton>("Button1");
};

// Hides and destroys itself on the first tick of its own timer.
struct Splash : ui::TForm {
    explicit Splash(ui::TComponent* owner) : TForm(owner, kSplash) {
        Timer1->OnTimer = [this](ui::TObject*) {
            ++ticks;
            Hide();
            // The handler belongs to a timer that goes down with the form, so nothing after this
            // may touch a member. The counter is static and is raised beforehand.
            delete this;
        };
    }
    ui::TTimer* Timer1 = Find<ui::TTimer>("Timer1");
    static inline int ticks = 0;
};

TEST(LoopTest, ModalDialogRunsUntilClosedAndBlocksOtherWindows) {
    HeadlessApp app;
    Main* main = nullptr;
    Dialog* dialog = nullptr;
    app.application.CreateForm(main);
    app.application.CreateForm(dialog);
    EXPECT_FALSE(dialog->Visible());
    int mainClicks = 0;
    main->Button1->OnClick = [&](ui::TObject*) { ++mainClicks; };
    bool blocked = false;
    // Queued first because ShowModal blocks: the action runs in the modal loop, where the click on
    // Main is refused and the click on the dialog's own button ends the loop.
    app.backend.Post([&] {
        EXPECT_TRUE(dialog->Visible());
        EXPECT_TRUE(dialog->Modal());
        blocked = !app.backend.Click(*main->Button1);
        app.backend.Click(*dialog->Button1);
    });
    EXPECT_EQ(dialog->ShowModal(), ui::mrCancel);
    EXPECT_TRUE(blocked);
    EXPECT_EQ(mainClicks, 0);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_TRUE(app.backend.ModalForms().empty());
    // Centred over the main form, which is centred on the 1024 x 768 screen.
    EXPECT_EQ(main->Left(), (1024 - 725) / 2);
    // The frame adds 8 to the client width of 326 and 27 to the client height of 310, which gives
    // the 337 used for Top below.
    EXPECT_EQ(dialog->Width(), 334);
    // Both halves round down: 299 / 2 = 149 for the main form, then 149 + 391 / 2 = 149 + 195 =
    // 344.
    EXPECT_EQ(dialog->Left(), main->Left() + (725 - 334) / 2);
    EXPECT_EQ(dialog->Top(), main->Top() + (488 - 337) / 2);
}

TEST(LoopTest, TerminateEndsTheModalLoopAndRun) {
    HeadlessApp app;
    Main* main = nullptr;
    Dialog* dialog = nullptr;
    app.application.CreateForm(main);
    app.application.CreateForm(dialog);
    main->Button1->OnClick = [&](ui::TObject*) { dialog->ShowModal(); };
    bool afterModal = false;
    // Click returns after the nested ShowModal does, so afterModal shows that Terminate ended the
    // inner loop and let this action finish before Run returned.
    app.backend.Post([&] {
        app.backend.Click(*main->Button1);
        afterModal = true;
    });
    app.backend.onIdle = [&] { app.application.Terminate(); }; // from inside the dialog
    app.application.Run();
    EXPECT_TRUE(afterModal);
    EXPECT_TRUE(app.application.Terminated());
    EXPECT_FALSE(dialog->Visible());
}

TEST(LoopTest, ClosingTheMainFormEndsTheApplicationUnlessRefused) {
    HeadlessApp app;
    Main* main = nullptr;
    app.application.CreateForm(main);
    // The handler captures this by reference, so the same handler first refuses with caNone and
    // later agrees with caHide.
    ui::TCloseAction answer = ui::TCloseAction::caNone;
    int asked = 0;
    main->OnClose = [&](ui::TObject*, ui::TCloseAction& action) {
        ++asked;
        action = answer;
    };
    EXPECT_TRUE(app.backend.CloseBox(*main));
    EXPECT_FALSE(app.application.Terminated());
    answer = ui::TCloseAction::caHide;
    // Posted so that the close happens inside Run, which has to return because of it.
    app.backend.Post([&] { app.backend.CloseBox(*main); });
    app.application.Run();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(app.application.Terminated());
}

TEST(LoopTest, TimerMayDestroyItsOwnForm) {
    HeadlessApp app;
    Splash::ticks = 0;
    auto* splash = ui::NewForm<Splash>(&app.application);
    splash->Timer1->SetInterval(1);
    splash->Timer1->SetEnabled(true);
    EXPECT_TRUE(splash->Visible());
    EXPECT_TRUE(app.backend.TimerRunning(*splash->Timer1));
    EXPECT_EQ(app.application.Components().size(), 1u);

    // The form deletes itself in this call and splash dangles afterwards, hence the checks through
    // the static counter, the application and the backend.
    app.backend.FireTimers();
    EXPECT_EQ(Splash::ticks, 1);
    EXPECT_TRUE(app.application.Components().empty());
    EXPECT_EQ(app.backend.RunningTimers(), 0u);
    app.backend.FireTimers(); // no second tick
    EXPECT_EQ(Splash::ticks, 1);
}

TEST(LoopTest, TimerTicksWhileAMessageBoxIsOpen) {
    HeadlessApp app;
    Splash::ticks = 0;
    auto* splash = ui::NewForm<Splash>(&app.application);
    splash->Timer1->SetEnabled(true);
    // Fires the timer from within ShowMessage, so the form is destroyed while that call is still
    // in progress.
    app.backend.onMessageBox = [&](const RecordedMessage&) { app.backend.FireTimers(); };
    app.application.ShowMessage("Welcome");
    EXPECT_EQ(Splash::ticks, 1);
    EXPECT_TRUE(app.application.Components().empty());
}

TEST(LoopTest, ReleaseDestroysTheFormFromTheLoop) {
    HeadlessApp app;
    Main* main = nullptr;
    app.application.CreateForm(main);
    bool destroyed = false;
    main->OnDestroy = [&](ui::TObject*) { destroyed = true; };
    main->Button1->OnClick = [&](ui::TObject*) {
        main->Release();
        EXPECT_FALSE(destroyed); // not while its own handler runs
    };
    app.backend.Click(*main->Button1);
    EXPECT_FALSE(destroyed);
    // Release has only queued the deletion. This call carries it out, after which main dangles and
    // the application no longer has a main form.
    app.application.ProcessMessages();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(app.application.MainForm(), nullptr);
}

TEST(LoopTest, TimerIntervalAndEnabledReachTheBackend) {
    HeadlessApp app;
    ui::TTimer timer(nullptr);
    EXPECT_EQ(app.backend.TimerInterval(timer), 1000u);
    timer.SetEnabled(false);
    EXPECT_FALSE(app.backend.TimerRunning(timer));
    // A new interval on a disabled timer is kept for later and does not start it.
    timer.SetInterval(5000);
    EXPECT_FALSE(app.backend.TimerRunning(timer));
    timer.SetEnabled(true);
    EXPECT_EQ(app.backend.TimerInterval(timer), 5000u);
    timer.SetInterval(0);
    EXPECT_FALSE(app.backend.TimerRunning(timer));
}

TEST(LoopTest, InitializeRunsTheHooksOnce) {
    static int runs = 0; // the hook list outlives this test
    // The hook may be called after this test has returned, so it counts in a static; a captured
    // local would be gone by then.
    ui::TApplication::AddInitializeHook([] { ++runs; });
    {
        HeadlessApp app;
        app.application.Initialize();
        app.application.Initialize();
    }
    EXPECT_EQ(runs, 1);
}

} // namespace
