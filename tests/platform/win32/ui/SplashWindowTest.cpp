// The splash window in a real window under Wine: shown on top without taking
// the focus (under Wine a window that took it would be handed to a window
// manager, and hiding it would wait for that manager), and gone at its
// first tick.
#include "app/MainSequence.h"
#include "app/Splash.h"
#include "archive/BookImage.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tests/support/BmpBuilder.h"
#include "tools/pack/EntryWriter.h"
#include "ui/Application.h"
#include "ui/NativeBackend.h"

#include <gtest/gtest.h>

// After the library's headers: <windows.h> renames MessageBox.
#include <windows.h>

namespace {

std::string Picture(int width, int height) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.pixels.assign(static_cast<std::size_t>(width * height), 0x3366CC);
    return MakeBmp(spec);
}

TEST(SplashWindowTest, ShownOnTopWithoutTheFocusAndGoneAtTheFirstTick) {
    TempDir dir;
    const std::string book = dir.File("book.exe");
    WriteFileBytes(book, "MZ program bytes " + EncodeEntry("XSE0.KELC", Picture(200, 100)) +
                             EncodeEntry("XSEI.KELC", "0"));
    SetArchiveImagePath(book);
    std::unique_ptr<ui::Backend> backend = ui::CreateNativeBackend();
    ui::TApplication app{*backend};
    // Another window of the program has the focus, as the main window will.
    auto* other = ui::NewForm<ui::TForm>(&app);
    other->Show();
    HWND otherWindow = static_cast<HWND>(other->GetPeer()->NativeHandle());
    SetForegroundWindow(otherWindow);

    ASSERT_NE(StartSplash(), nullptr);
    HWND splash = static_cast<HWND>(SplashScreen->GetPeer()->NativeHandle());
    EXPECT_TRUE(IsWindowVisible(splash));
    EXPECT_TRUE(GetWindowLongA(splash, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_NE(GetActiveWindow(), splash);
    EXPECT_NE(GetForegroundWindow(), splash);
    EXPECT_EQ(GetActiveWindow(), otherWindow);

    // Duration 0: the first tick, at the first chance, takes it away.
    backend->RunLoop([&] { return !IsWindow(splash); });
    EXPECT_FALSE(IsWindow(splash));
    SetArchiveImagePath("");
    ClearArchiveImage();
}

} // namespace
