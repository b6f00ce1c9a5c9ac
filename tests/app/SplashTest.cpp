// The program's start with the headless backend: whether the splash window
// exists, its size, place and timer, and what each kind of damage does.
#include "app/Splash.h"
#include "app/MainSequence.h"
#include "archive/BookImage.h"
#include "format/Marker.h"
#include "tests/support/Files.h"
#include "tests/support/HeadlessBackend.h"
#include "tests/support/TempDir.h"
#include "tests/support/BmpBuilder.h"
#include "tools/pack/EntryWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every pixel has the same colour, so a test can sample a single one to see that the picture
// arrived.
std::string Picture(int width, int height) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.pixels.assign(static_cast<std::size_t>(width * height), 0x3366CC);
    return MakeBmp(spec);
}

// An entry whose content is not a zlib stream.
std::string DamagedEntry(const std::string& name) {
    // The framing around the content is complete, so the entry is found by name and the failure
    // comes only when its content is inflated.
    return format::StartMarker() + name + format::kNameTerminator + "not zlib at all" +
           format::kEndMarker + name;
}

std::string Entry(const std::string& name, const std::string& content) {
    return EncodeEntry(name, content);
}

// Writes an eBook file (program bytes, then the entries) and makes it the
// archive image's file, as the reader's own file would be.
class SplashTest : public ::testing::Test {
  protected:
    void Book(const std::string& entries) {
        const std::string path = dir.File("book.exe");
        WriteFileBytes(path, "MZ program bytes " + entries);
        SetArchiveImagePath(path);
    }
    // SplashScreen is a global that outlives the test. A test whose window was closed by its timer
    // must set it to nullptr first, or the delete here would destroy the window twice. gtest calls
    // this before the fixture's members go, so a window that is left is destroyed while the
    // headless application still exists.
    void TearDown() override {
        delete SplashScreen;
        SplashScreen = nullptr;
        SetArchiveImagePath("");
        ClearArchiveImage();
    }
    TempDir dir;
    HeadlessApp app;
    // Bound to a member of app, so app has to stay declared above it.
    HeadlessBackend& backend = app.backend;
};

// The duration entry alone decides: a picture without it gives no window, and a duration without a
// picture does.
TEST_F(SplashTest, OnlyADurationEntryMakesASplashWindow) {
    struct Case {
        const char* what;
        std::string entries;
        bool wanted;
    } cases[] = {
        {"no entries", "", false},
        {"picture only", Entry("XSE0.KELC", Picture(4, 4)), false},
        {"duration only", Entry("XSEI.KELC", "2"), true},
        {"both", Entry("XSE0.KELC", Picture(4, 4)) + Entry("XSEI.KELC", "2"), true},
    };
    for (const Case& c : cases) {
        Book(c.entries);
        TSplashScreen* splash = StartSplash();
        EXPECT_EQ(splash != nullptr, c.wanted) << c.what;
        // Deleting a null pointer does nothing, so the cases without a window need no branch. The
        // global is cleared next so that TearDown does not delete the same window again.
        delete splash;
        SplashScreen = nullptr;
    }
}

TEST_F(SplashTest, TakesThePictureSizeCentredBorderlessOnTopAndShown) {
    Book(Entry("XSE0.KELC", Picture(400, 300)) + Entry("XSEI.KELC", "3"));
    TSplashScreen* splash = StartSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(SplashScreen, splash);
    // Centred on a 1024 x 768 screen: left is (1024 - 400) / 2 = 312, top is (768 - 300) / 2 =
    // 234, and right and bottom add the picture's 400 and 300.
    EXPECT_EQ(splash->BoundsRect(), (ui::TRect{312, 234, 712, 534}));
    EXPECT_EQ(splash->ClientWidth(), 400);
    EXPECT_EQ(splash->ClientHeight(), 300);
    EXPECT_EQ(splash->BorderStyle(), ui::TFormBorderStyle::bsNone);
    EXPECT_EQ(splash->FormStyle(), ui::TFormStyle::fsStayOnTop);
    EXPECT_TRUE(splash->Visible());
    EXPECT_EQ(splash->image->BoundsRect(), (ui::TRect{0, 0, 400, 300}));
    EXPECT_FALSE(splash->image->Stretch());
    EXPECT_FALSE(splash->image->Center());
    // The bitmap's 0x3366CC comes back with a top byte of FF, that is, fully opaque.
    EXPECT_EQ(splash->image->Picture().Pixel(0, 0), 0xFF3366CCu);
    EXPECT_GE(HeadlessBackend::PeerOf(*splash)->broughtToFront, 1);
    EXPECT_EQ(backend.TimerInterval(*splash->Timer1), 3000u);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(SplashTest, WithoutAPictureTheWindowIsEmptyAndStillClosesOnTime) {
    Book(Entry("XSEI.KELC", "1"));
    TSplashScreen* splash = StartSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->Width(), 0);
    EXPECT_EQ(splash->Height(), 0);
    // A window of no size is centred too, which puts its corner at the middle of the screen, 1024
    // / 2 and 768 / 2.
    EXPECT_EQ(splash->Left(), 512);
    EXPECT_EQ(splash->Top(), 384);
    // The token tells whether the window still exists without touching splash, which dangles once
    // the tick has destroyed the window.
    auto alive = splash->LifeToken();
    backend.FireTimers();
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(backend.RunningTimers(), 0u);
    SplashScreen = nullptr; // the reference is left dangling on purpose
}

TEST_F(SplashTest, FirstTickHidesAndDestroysTheWindowOnce) {
    // A duration of 0 still starts a timer, with an interval of 1 ms, so the window closes by the
    // same path as with longer durations.
    Book(Entry("XSE0.KELC", Picture(8, 8)) + Entry("XSEI.KELC", "0"));
    TSplashScreen* splash = StartSplash();
    ASSERT_NE(splash, nullptr);
    auto peer = HeadlessBackend::PeerOf(*splash);
    ASSERT_NE(peer, nullptr);
    auto alive = splash->LifeToken();
    bool hiddenBeforeDestroyed = false;
    // The handler runs while the window is being destroyed, the last moment at which Visible() can
    // be asked.
    splash->OnDestroy = [&](ui::TObject*) { hiddenBeforeDestroyed = !splash->Visible(); };
    backend.FireTimers();
    EXPECT_TRUE(alive.expired());
    EXPECT_TRUE(hiddenBeforeDestroyed);
    backend.FireTimers(); // no second tick reaches anything
    EXPECT_TRUE(backend.messages.empty());
    SplashScreen = nullptr;
}

// Seconds are multiplied by 1000 and held between 1 and 4294967295. Zero and negative values
// become 1: taken as unsigned 32 bits, -4294 seconds would otherwise wrap to 4290673296 ms, more
// than 49 days.
TEST(SplashIntervalTest, SecondsBecomeMillisecondsWithinThirtyTwoBits) {
    constexpr std::uint32_t kLongest = std::numeric_limits<std::uint32_t>::max();
    const std::pair<std::int32_t, std::uint32_t> cases[] = {
        {0, 1u},
        {1, 1000u},
        {5, 5000u},
        {2147483, 2147483000u},
        {4294967, 4294967000u}, // the largest that fits
        {4294968, kLongest},    // would wrap around to 704 ms
        {std::numeric_limits<std::int32_t>::max(), kLongest},
        {-1, 1u},
        {-4294, 1u},
        {std::numeric_limits<std::int32_t>::min(), 1u},
    };
    for (auto [seconds, interval] : cases)
        EXPECT_EQ(SplashInterval(seconds), interval) << seconds;
}

TEST_F(SplashTest, DurationTextGivesTheTimerInterval) {
    // The text is read as an integer before it is scaled: "$A" is hexadecimal 10 and gives 10000,
    // while "99999999" would need 99999999000 ms and is cut to the 32-bit maximum.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"0", 1u}, {"7", 7000u}, {"$A", 10000u}, {"-3", 1u}, {"99999999", 4294967295u}};
    for (auto [text, interval] : cases) {
        Book(Entry("XSEI.KELC", text));
        TSplashScreen* splash = StartSplash();
        ASSERT_NE(splash, nullptr) << text;
        EXPECT_EQ(backend.TimerInterval(*splash->Timer1), interval) << text;
        EXPECT_EQ(SplashDurationText, text);
        delete splash;
        SplashScreen = nullptr;
    }
    EXPECT_TRUE(backend.messages.empty());
}

// What goes wrong inside the window's creation step goes to the error report
// and leaves a 0 x 0 window; the main sequence goes on.
TEST_F(SplashTest, FailuresInsideTheCreationStep) {
    struct Case {
        const char* what;
        std::string entries;
        // Empty where the text is not compared here; DamagedPictureReportsTheDecompressionError
        // checks that one against the error of a direct read.
        std::string message;
        // Shows how far creation got before it failed. A bad number or a picture entry that does
        // not inflate stops it before the timer starts; data that inflates but is no bitmap is
        // rejected with the timer already running.
        bool timerRuns;
    } cases[] = {
        {"duration not a number", Entry("XSEI.KELC", "2s") + Entry("XSE0.KELC", Picture(40, 30)),
         "'2s' is not a valid integer value", false},
        {"picture not a bitmap", Entry("XSEI.KELC", "2") + Entry("XSE0.KELC", "GIF89a...."),
         "Bitmap image is not valid", true},
        {"picture damaged", Entry("XSEI.KELC", "2") + DamagedEntry("XSE0.KELC"), "", false},
    };
    for (const Case& c : cases) {
        // The backend collects messages across the cases, and each case must add exactly one.
        backend.messages.clear();
        Book(c.entries);
        TSplashScreen* splash = StartSplash();
        ASSERT_NE(splash, nullptr) << c.what;
        ASSERT_EQ(backend.messages.size(), 1u) << c.what;
        if (!c.message.empty()) {
            EXPECT_EQ(backend.messages[0].text, c.message) << c.what;
        }
        EXPECT_EQ(backend.messages[0].kind, ui::MessageKind::Error) << c.what;
        EXPECT_EQ(splash->Width(), 0) << c.what;
        EXPECT_EQ(splash->Height(), 0) << c.what;
        EXPECT_TRUE(splash->Visible()) << c.what;
        EXPECT_EQ(backend.TimerRunning(*splash->Timer1), c.timerRuns) << c.what;
        EXPECT_EQ(splash->image->Picture().Empty(), true) << c.what;
        // Without a running timer the window stays until the program ends.
        auto alive = splash->LifeToken();
        backend.FireTimers();
        EXPECT_EQ(alive.expired(), c.timerRuns) << c.what;
        // Where the timer ran, the tick has already destroyed the window, so only a surviving one
        // may be deleted here.
        if (!alive.expired())
            delete splash;
        SplashScreen = nullptr;
    }
}

// The timer runs while the report of a bad picture is on screen: a tick then
// must not destroy the window under its own construction. It closes at the
// first tick after the construction.
TEST_F(SplashTest, TickDuringTheCreationReportClosesTheWindowRightAfter) {
    Book(Entry("XSEI.KELC", "0") + Entry("XSE0.KELC", "GIF89a...."));
    // The hook runs while the report is open, which is still inside StartSplash. Two ticks are
    // fired to show that repeated ones do no harm before the construction has ended.
    backend.onMessageBox = [&](const RecordedMessage&) {
        backend.FireTimers();
        backend.FireTimers();
    };
    TSplashScreen* splash = StartSplash();
    backend.onMessageBox = nullptr;
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_TRUE(splash->Visible());
    EXPECT_EQ(splash->Width(), 0);
    // The timer is still running after the early ticks, so the next one can close the window.
    EXPECT_EQ(backend.TimerInterval(*splash->Timer1), 1u);
    auto alive = splash->LifeToken();
    backend.FireTimers();
    EXPECT_TRUE(alive.expired());
    SplashScreen = nullptr;
}

TEST_F(SplashTest, DamagedPictureReportsTheDecompressionError) {
    Book(Entry("XSEI.KELC", "2") + DamagedEntry("XSE0.KELC"));
    try {
        // Reading the entry directly supplies the expected text, so the test does not depend on
        // the wording. StartSplash is called inside the handler because error.what() is valid only
        // while the exception lives.
        ReadEntry("XSE0.KELC");
        FAIL() << "the damaged entry inflated";
    } catch (const std::exception& error) {
        StartSplash();
        ASSERT_EQ(backend.messages.size(), 1u);
        EXPECT_EQ(backend.messages[0].text, error.what());
    }
}

// Unlike a damaged picture, a damaged duration fails before there is a window to leave behind:
// RunProgram reports the error once, returns 1 and creates no component at all.
TEST_F(SplashTest, DamagedDurationEndsTheProgramBeforeAnyWindow) {
    Book(Entry("XSE0.KELC", Picture(4, 4)) + DamagedEntry("XSEI.KELC"));
    std::string expected;
    try {
        ReadEntry("XSEI.KELC");
    } catch (const std::exception& error) {
        expected = error.what();
    }
    // Makes sure the direct read really threw, since otherwise the message would be compared with
    // an empty text.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(RunProgram(), 1);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].text, expected);
    EXPECT_EQ(backend.messages[0].kind, ui::MessageKind::Error);
    EXPECT_EQ(app.application.Components().size(), 0u);
    EXPECT_EQ(SplashScreen, nullptr);
}

// A message box during the main window's set-up handles messages: once the
// duration has passed the splash window closes while the box is still open.
TEST_F(SplashTest, StartMessageDuringSetUpLetsTheSplashClose) {
    Book(Entry("XSE0.KELC", Picture(40, 30)) + Entry("XSEI.KELC", "1"));
    TSplashScreen* splash = StartSplash();
    ASSERT_NE(splash, nullptr);
    auto alive = splash->LifeToken();
    bool closedDuringMessage = false;
    // Here the construction is complete, so a tick inside the box destroys the window at once
    // instead of waiting as in the creation report's test. The result is noted inside the hook,
    // because a check after ShowMessage could not tell when the window closed.
    backend.onMessageBox = [&](const RecordedMessage&) {
        backend.FireTimers();
        closedDuringMessage = alive.expired();
    };
    app.application.ShowMessage("Welcome to this eBook");
    EXPECT_TRUE(closedDuringMessage);
    SplashScreen = nullptr;
}

} // namespace
