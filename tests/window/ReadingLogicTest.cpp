// The window-free rules of the reader's own features: zoom steps and their
// stored form, the window's stored place and how it is kept on screen, and
// the key table.
#include "window/ReaderKeys.h"
#include "window/WindowPlacement.h"
#include "window/Zoom.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace reader;
using ui::TKey;
using ui::TKeyStroke;
using ui::TRect;

// Each row gives a percent and the step on either side of it. A value between steps goes to the
// neighbouring step, not by a fixed amount: 120 goes up to 125 and down to 110. A value outside 30
// to 300 lands on the nearer limit in both directions, so 10 becomes 30 even when zooming in.
TEST(ZoomTest, StepsStopAtTheLimits) {
    const struct {
        int from, in, out;
    } cases[] = {
        {100, 110, 90}, {30, 50, 30},    {300, 300, 250}, {120, 125, 110},
        {10, 30, 30},   {900, 300, 300}, {67, 80, 50},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoomIn(c.from), c.in) << c.from;
        EXPECT_EQ(ZoomOut(c.from), c.out) << c.from;
    }
}

// The whole text must be a number, so a leading space or a trailing letter gives the default 100.
// A readable number outside the limits is clamped instead: "5" and "-20" become 30, "1000" becomes
// 300. A number too big to read counts as unreadable and gives 100, not 300.
TEST(ZoomTest, AStoredZoomIsAPercentWithinTheLimits) {
    const struct {
        const char* text;
        int percent;
    } cases[] = {
        {"150", 150},  {"100", 100}, {"", 100},     {"abc", 100}, {"150x", 100},
        {" 150", 100}, {"5", 30},    {"1000", 300}, {"-20", 30},  {"99999999999", 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomFromText(c.text), c.percent) << c.text;
    // 175 lies inside the limits, so clamping cannot hide a mismatch between the writer and the
    // reader of the text.
    EXPECT_EQ(ZoomFromText(ZoomText(175)), 175);
}

// The rectangle holds left, top, right and bottom, but the text holds left, top, width, height and
// a 0 or 1 for maximised. Here 780 - (-20) gives 800 and 640 - 40 gives 600. Mixing the two forms
// up would make the window grow by its own offset at each start.
TEST(WindowPlacementTest, TheStoredTextNamesBoundsAndState) {
    const WindowPlacement placement{{-20, 40, 780, 640}, true};
    EXPECT_EQ(PlacementText(placement), "-20 40 800 600 1");
    EXPECT_EQ(PlacementFromText("-20 40 800 600 1"), placement);
    EXPECT_EQ(PlacementFromText("10 20 300 200 0"), (WindowPlacement{{10, 20, 310, 220}, false}));
    // Damaged text is refused as a whole, with no attempt to repair single fields. The rows cover
    // missing and extra fields, a state other than 0 or 1, a width or height that is too small or
    // negative, letters, trailing characters and a number that overflows.
    for (const char* damaged :
         {"", "10 20 300 200", "10 20 300 200 2", "10 20 300 200 0 7", "10 20 99 200 0",
          "10 20 300 -5 0", "a b c d e", "10 20 300 200 0x", "1 1 9999999999 200 0"})
        EXPECT_EQ(PlacementFromText(damaged), std::nullopt) << damaged;
}

// The window keeps its size and is shifted by the least that brings it inside one work area; it
// shrinks only when larger than that area. For the lost monitor, an 800 by 600 window ends at 1024
// - 800 = 224 and 728 - 600 = 128. The window at 900 to 1700 has 676 of its 800 columns on the
// second monitor, so it moves there. Without known areas the bounds come back unchanged.
TEST(WindowPlacementTest, TheWindowStaysOnAMonitorThatIsThere) {
    const TRect primary{0, 0, 1024, 728};    // a task bar below
    const TRect second{1024, 0, 2944, 1080}; // to the right
    const struct {
        const char* what;
        TRect bounds;
        std::vector<TRect> areas;
        TRect kept;
    } cases[] = {
        {"inside stays", {100, 100, 740, 580}, {primary}, {100, 100, 740, 580}},
        {"on a monitor that is gone", {1500, 300, 2300, 900}, {primary}, {224, 128, 1024, 728}},
        {"above and left of the screen", {-900, -50, -100, 550}, {primary}, {0, 0, 800, 600}},
        {"larger than the screen", {-10, -10, 1500, 1000}, {primary}, {0, 0, 1024, 728}},
        {"on the second monitor",
         {1500, 300, 2300, 900},
         {primary, second},
         {1500, 300, 2300, 900}},
        {"mostly on the second", {900, 100, 1700, 700}, {primary, second}, {1024, 100, 1824, 700}},
        {"nearest by its centre",
         {3500, 200, 4300, 800},
         {primary, second},
         {2144, 200, 2944, 800}},
        {"no monitor known", {5000, 5000, 5800, 5600}, {}, {5000, 5000, 5800, 5600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeptOnScreen(c.bounds, c.areas), c.kept) << c.what;
}

// The number beside a command is the 1-based toolbar button that it depends on, and 0 means that
// it depends on none. Modifiers must match exactly, so F5 with Ctrl is not the reload key. An
// empty ReaderKey means that the reader leaves the stroke alone.
TEST(ReaderKeysTest, EveryToolbarCommandAndTheZoomHaveAKey) {
    using C = ReaderCommand;
    const struct {
        TKeyStroke stroke;
        ReaderKey key;
    } cases[] = {
        {{TKey::kPlus, true}, {C::kZoomIn, 0}},
        {{TKey::kPlus, true, true}, {C::kZoomIn, 0}}, // "+" as a shifted key
        {{TKey::kMinus, true}, {C::kZoomOut, 0}},
        {{TKey::kZero, true}, {C::kZoomNormal, 0}},
        {{TKey::kWheelUp, true}, {C::kZoomIn, 0}},
        {{TKey::kWheelDown, true}, {C::kZoomOut, 0}},
        {{TKey::kLeft, false, false, true}, {C::kBack, 1}},
        {{TKey::kRight, false, false, true}, {C::kNext, 2}},
        {{TKey::kF5}, {C::kReload, 3}},
        {{TKey::kHome, false, false, true}, {C::kHome, 4}},
        {{TKey::kF, true}, {C::kFindOnPage, 6}},
        {{TKey::kF, true, true}, {C::kSearchPanel, 6}},
        {{TKey::kP, true}, {C::kPrint, 7}},
        {{TKey::kF6}, {C::kSwitchFocus, 6}},
        // Keys that stay the page's and the controls' own.
        {{TKey::kPlus}, {}},
        {{TKey::kWheelUp}, {}},
        {{TKey::kLeft}, {}},
        {{TKey::kHome}, {}},
        {{TKey::kLeft, true, false, true}, {}},
        {{TKey::kF5, true}, {}},
        {{TKey::kF}, {}},
        {{TKey::kP, true, false, true}, {}},
        {{TKey::kEscape}, {}},
        {{TKey::kNone, true}, {}},
    };
    int n = 0;
    for (const auto& c : cases)
        EXPECT_EQ(ReaderKeyFor(c.stroke), c.key) << "case " << n++;
}

// Buttons are numbered 1 to 9. A number outside that range gives an empty string and not a null
// pointer, which EXPECT_STREQ would tell apart.
TEST(ReaderKeysTest, ButtonsWithoutACaptionHaveTheirCommandsName) {
    EXPECT_STREQ(ToolButtonName(1), "Back");
    EXPECT_STREQ(ToolButtonName(9), "Exit");
    EXPECT_STREQ(ToolButtonName(0), "");
    EXPECT_STREQ(ToolButtonName(10), "");
}

} // namespace
