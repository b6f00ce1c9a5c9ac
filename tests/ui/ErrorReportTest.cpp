/*
 * Checks that an exception thrown in an event handler becomes one error message and does not leave
 * the toolkit. SmallForm supplies a form whose creation step can be made to fail, and the headless
 * backend records message boxes instead of showing them. Clicks and typing go through the backend,
 * so they pass the same boundary as user input. RunAtBoundary is then tested directly, with and
 * without an application.
 */
#include "sys/Exception.h"
#include "tests/support/HeadlessBackend.h"
#include "ui/Boundary.h"
#include "ui/FormDefinition.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

const ui::FormDefinition kSmallForm = {
    "Small",
    {{"Caption", "Small"}, {"Visible", "True"}},
    {
        {"Button1", "TButton", "", ui::TAlign::alNone, {8, 8, 75, 25}, {{"Caption", "Go"}}},
        {"Edit1", "TEdit", "", ui::TAlign::alNone, {8, 40, 100, 21}, {}},
    }};

// Its creation step fails halfway when asked to.
class SmallForm : public ui::TForm {
  public:
    // The step is attached as an event and not called here. An exception leaving the constructor
    // would destroy the form, and the first test needs it to survive.
    explicit SmallForm(ui::TComponent* owner) : TForm(owner, kSmallForm) {
        OnCreate = [this](ui::TObject*) { FormCreate(); };
    }
    void FormCreate() {
        Caption1Set = true;
        if (failCreate)
            throw Exception("'abc' is not a valid integer value");
        afterFailure = true;
    }
    // Static because it has to be set before CreateForm constructs the object.
    static inline bool failCreate = false;
    bool Caption1Set = false;
    bool afterFailure = false;
    // The base class constructor has already built the controls from the definition when these
    // initialisers run, so the lookups can succeed.
    ui::TButton* Button1 = Find<ui::TButton>("Button1");
    ui::TEdit* Edit1 = Find<ui::TEdit>("Edit1");
};

TEST(ErrorReportTest, FailedCreationIsReportedAndTheFormStillOpens) {
    HeadlessApp app;
    app.application.SetTitle("Book");
    SmallForm::failCreate = true;
    SmallForm* form = nullptr;
    app.application.CreateForm(form);
    // The flag outlives this form, so it is reset before later tests create theirs.
    SmallForm::failCreate = false;

    // Stops the test here if nothing was reported, since the next lines index the first message.
    ASSERT_EQ(app.backend.messages.size(), 1u);
    EXPECT_EQ(app.backend.messages[0].text, "'abc' is not a valid integer value");
    EXPECT_EQ(app.backend.messages[0].caption, "Book");
    EXPECT_EQ(app.backend.messages[0].kind, ui::MessageKind::Error);
    EXPECT_TRUE(form->Caption1Set);
    EXPECT_FALSE(form->afterFailure); // the rest of the handler did not run
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(app.application.MainForm(), form);
}

TEST(ErrorReportTest, FailedClickIsReportedAndTheLoopGoesOn) {
    HeadlessApp app;
    SmallForm* form = nullptr;
    app.application.CreateForm(form);
    int clicks = 0;
    bool afterThrow = false;
    form->Button1->OnClick = [&](ui::TObject*) {
        ++clicks;
        if (clicks == 1)
            throw std::runtime_error("disk full");
        afterThrow = true;
    };
    app.backend.Post([&] { app.backend.Click(*form->Button1); });
    app.backend.Post([&] { app.backend.Click(*form->Button1); });
    // Queued last so that the loop handles both clicks and then ends. The first click throws, and
    // the second proves that the loop and the handler still work.
    app.backend.Post([&] { app.application.Terminate(); });
    app.application.Run();

    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(afterThrow);
    ASSERT_EQ(app.backend.messages.size(), 1u);
    EXPECT_EQ(app.backend.messages[0].text, "disk full");
}

TEST(ErrorReportTest, FailedKeyPressDropsTheCharacter) {
    HeadlessApp app;
    SmallForm* form = nullptr;
    app.application.CreateForm(form);
    form->Edit1->OnKeyPress = [](ui::TObject*, char& key) {
        if (key == '!')
            throw Exception("no shouting");
        if (key == '\r')
            key = 0;
        else if (key == 'a')
            key = 'b';
    };
    // Follows five keys: x passes, a becomes b, the exclamation mark throws and is dropped, the
    // carriage return is set to 0 and dropped, y passes. Typing counts as delivered in spite of
    // the exception.
    EXPECT_TRUE(app.backend.Type(*form->Edit1, "xa!\ry"));
    EXPECT_EQ(form->Edit1->Text(), "xby");
    ASSERT_EQ(app.backend.messages.size(), 1u);
    EXPECT_EQ(app.backend.messages[0].text, "no shouting");
}

TEST(ErrorReportTest, DisabledOrHiddenControlsTakeNoClicks) {
    HeadlessApp app;
    SmallForm* form = nullptr;
    app.application.CreateForm(form);
    int clicks = 0;
    form->Button1->OnClick = [&](ui::TObject*) { ++clicks; };
    form->Button1->SetEnabled(false);
    // The result tells whether the click was delivered. Disabling and hiding are tried one at a
    // time, so each has to block it alone.
    EXPECT_FALSE(app.backend.Click(*form->Button1));
    form->Button1->SetEnabled(true);
    form->Button1->Hide();
    EXPECT_FALSE(app.backend.Click(*form->Button1));
    form->Button1->Show();
    EXPECT_TRUE(app.backend.Click(*form->Button1));
    EXPECT_EQ(clicks, 1);
}

TEST(ErrorReportTest, AnExceptionStopsAtABoundaryAndIsReported) {
    HeadlessApp app;
    app.application.SetTitle("Book");
    struct Case {
        std::function<void()> body;
        const char* reported;
    };
    // Covers the toolkit's own exception, a standard one and a thrown int, which has no text and
    // gets a fixed message. The wording for bad_alloc comes from the standard library; this is the
    // one used by libstdc++ and libc++.
    const Case cases[] = {
        {[] { throw Exception("Stream read error"); }, "Stream read error"},
        {[] { throw std::bad_alloc(); }, "std::bad_alloc"},
        {[] { throw 42; }, "Unknown exception"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the count of one belongs to the body just run.
        app.backend.messages.clear();
        EXPECT_FALSE(ui::RunAtBoundary(c.body));
        ASSERT_EQ(app.backend.messages.size(), 1u) << c.reported;
        EXPECT_EQ(app.backend.messages[0].text, c.reported);
        EXPECT_EQ(app.backend.messages[0].caption, "Book");
    }
    app.backend.messages.clear();
    int runs = 0;
    EXPECT_TRUE(ui::RunAtBoundary([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(app.backend.messages.empty());
}

// No HeadlessApp is created here, so there is no application to show the message. The exception
// must still be stopped and the result must still be false.
TEST(ErrorReportTest, WithoutAnApplicationABoundaryStillStopsTheException) {
    EXPECT_FALSE(ui::RunAtBoundary([] { throw Exception("lost"); }));
}

} // namespace
