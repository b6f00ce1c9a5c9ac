// The newest document mode for books marked as UTF-8: the documented
// FEATURE_BROWSER_EMULATION value for this program, present only while a
// browser control exists; unmarked books leave the control's default.
#include "platform/win32/browser/DocumentMode.h"
#include "platform/win32/browser/Win32Browser.h"
#include "sys/WideText.h"

#include <gtest/gtest.h>

namespace {

const wchar_t kEmulationKey[] =
    L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

// The value for this program, or -1 when there is none.
long long StoredValue() {
    DWORD value = 0;
    DWORD size = sizeof value;
    // The type filter makes the read fail for a value that is not a DWORD, so such a value counts
    // as none too.
    if (RegGetValueW(HKEY_CURRENT_USER, kEmulationKey, win32::EmulationValueName(),
                     RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return -1;
    // Widening to long long keeps a stored DWORD non-negative, so even 0xFFFFFFFF cannot be
    // mistaken for the -1 that means no value.
    return value;
}

TEST(EmulationValueFor, IsTheSystemBrowsersOwnDefaultMode) {
    // Versions below 8 give 0, versions 8 to 11 give the version times 1000, and the row for 12
    // shows the result held at 11000.
    const struct {
        int version;
        DWORD value;
    } cases[] = {{0, 0},    {6, 0},      {7, 0},      {8, 8000},
                 {9, 9000}, {10, 10000}, {11, 11000}, {12, 11000}};
    for (const auto& c : cases)
        EXPECT_EQ(win32::EmulationValueFor(c.version), c.value) << c.version;
}

class DocumentModeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        // The tests compare readings against this empty start. A value left behind earlier stops
        // the test here, before its body runs.
        ASSERT_EQ(StoredValue(), -1);
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"KelvraDocumentModeTest";
        // The class stays registered after a test, so from the second test on this call fails. The
        // result is ignored because CreateWindowExW then finds the class that is already there.
        RegisterClassW(&windowClass);
        window_ =
            CreateWindowExW(0, L"KelvraDocumentModeTest", L"Reader window", WS_OVERLAPPEDWINDOW, 0,
                            0, 640, 480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        DestroyWindow(window_);
        // The setting does not belong to the fixture and would otherwise carry over into the next
        // test.
        sys::SetSettingsTextUtf8(false);
        CoUninitialize();
    }
    // The stored value while a control exists, and after it is gone.
    std::pair<long long, long long> ValuesAroundABrowser() {
        const RECT bounds{0, 0, 320, 240};
        long long during = -1;
        {
            // The inner block destroys the browser before the second StoredValue call, so one
            // reading falls within its lifetime and one after it.
            win32::Win32Browser browser(window_, bounds);
            during = StoredValue();
        }
        return {during, StoredValue()};
    }
    HWND window_ = nullptr;
};

TEST_F(DocumentModeTest, AMarkedBookAsksForTheNewestModeWhileItsControlExists) {
    const DWORD newest = win32::EmulationValueFor(win32::InstalledBrowserVersion());
    // With 0 there is no value to look for, so the comparison below would not apply.
    if (newest == 0)
        GTEST_SKIP() << "the system's browser has no newer mode than the control's default";
    sys::SetSettingsTextUtf8(true);
    EXPECT_EQ(ValuesAroundABrowser(), (std::pair<long long, long long>{newest, -1}));
}

TEST_F(DocumentModeTest, AnUnmarkedBookKeepsTheControlsDefault) {
    sys::SetSettingsTextUtf8(false);
    EXPECT_EQ(ValuesAroundABrowser(), (std::pair<long long, long long>{-1, -1}));
}

// A value that is there already (the user's own) is neither replaced nor
// removed.
TEST_F(DocumentModeTest, AValueThatIsThereAlreadyStays) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kEmulationKey, 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // EmulationValueFor gives 7000 for none of the versions in the table above, so an overwritten
    // value would show up in the comparison.
    const DWORD own = 7000;
    RegSetValueExW(key, win32::EmulationValueName(), 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&own), sizeof own);
    sys::SetSettingsTextUtf8(true);
    EXPECT_EQ(ValuesAroundABrowser(), (std::pair<long long, long long>{7000, 7000}));
    // Deleted by hand because SetUp refuses to start while a value exists. The check above is an
    // EXPECT, so this line is reached even when it fails.
    RegDeleteValueW(key, win32::EmulationValueName());
    RegCloseKey(key);
}

} // namespace
