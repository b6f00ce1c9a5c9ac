/*
 * Tests a browser object on its own, with no window around it, through a recording implementation.
 * Events are fired into it and the answer that comes back is compared, first with no handlers set
 * and then with handlers that store their arguments. Operations go the other way: they are called
 * on the browser and read back from its list of calls.
 */
#include "tests/support/RecordingBrowser.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserEventsTest, WithoutHandlersTheBrowserGoesOnAsUsual) {
    TRecordingBrowser browser;
    EXPECT_EQ(browser.FireShowContextMenu(0, nullptr, nullptr, nullptr), kBrowserDefault);
    EXPECT_EQ(browser.FireTranslateAccelerator(nullptr, nullptr, 0), kBrowserDefault);
    browser.FireCommandStateChange(1, -1); // nothing to call, nothing breaks
    browser.FireDocumentComplete(nullptr, L"x");
}

TEST(BrowserEventsTest, HandlersGetTheArgumentsAndGiveTheAnswer) {
    TRecordingBrowser browser;
    std::vector<std::pair<int, std::int16_t>> states;
    std::wstring completed;
    // 99 is a value that none of the fired events carries, so a handler that was not called shows
    // up in the checks below.
    std::uint32_t menuKind = 99;
    std::uint32_t commandId = 99;
    browser.OnCommandStateChange = [&](int command, std::int16_t enable) {
        states.push_back({command, enable});
    };
    browser.OnDocumentComplete = [&](void*, const std::wstring& url) { completed = url; };
    browser.OnShowContextMenu = [&](std::uint32_t kind, const void*, void*, void*) {
        menuKind = kind;
        return kBrowserHandled;
    };
    browser.OnTranslateAccelerator = [&](const void*, const void*, std::uint32_t id) {
        commandId = id;
        return kBrowserHandled;
    };

    browser.FireCommandStateChange(2, 0);
    browser.FireCommandStateChange(1, -1);
    browser.FireDocumentComplete(nullptr, L"http://kelvra-pages-invalid/A.HTM");
    EXPECT_EQ(browser.FireShowContextMenu(5, nullptr, nullptr, nullptr), kBrowserHandled);
    EXPECT_EQ(browser.FireTranslateAccelerator(nullptr, nullptr, 7), kBrowserHandled);

    // The pairs keep the order of firing, 2 before 1, and the state -1 must arrive with its sign.
    EXPECT_EQ(states, (std::vector<std::pair<int, std::int16_t>>{{2, 0}, {1, -1}}));
    EXPECT_EQ(completed, L"http://kelvra-pages-invalid/A.HTM");
    EXPECT_EQ(menuKind, 5u);
    EXPECT_EQ(commandId, 7u);
}

TEST(RecordingBrowserTest, RecordsOperationsAndTheLastAddress) {
    TRecordingBrowser browser;
    browser.Navigate(L"http://kelvra-pages-invalid/A.HTM");
    browser.GoBack();
    browser.Navigate2(L"C:/TEMP/TMP1-2/B.HTM");
    browser.PrintPage();
    EXPECT_EQ(
        browser.Navigations(),
        (std::vector<std::wstring>{L"http://kelvra-pages-invalid/A.HTM", L"C:/TEMP/TMP1-2/B.HTM"}));
    // Navigate and Navigate2 both set the address; PrintPage after them leaves it alone.
    EXPECT_EQ(browser.LocationURL(), L"C:/TEMP/TMP1-2/B.HTM");
    // A fatal check, because the lines below index the list up to 3.
    ASSERT_EQ(browser.calls.size(), 4u);
    EXPECT_EQ(browser.calls[1].operation, "GoBack");
    EXPECT_EQ(browser.calls[3].operation, "PrintPage");
}

} // namespace
