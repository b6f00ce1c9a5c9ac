// The main window on a 144-DPI screen (150 %; the program runs under
// at-144-dpi): the built-in toolbar pictures grow with the window and keep
// their slanted edges straight. Measured on a picture of the window.
#include "archive/BookImage.h"
#include "delivery/PageProtocol.h"
#include "platform/win32/ui/Dpi.h"
#include "tests/platform/win32/ui/ReaderProcess.h"
#include "tests/platform/win32/ui/StairSteps.h"
#include "tests/support/RecordingBrowser.h"
#include "tests/window/ReaderBook.h"
#include "ui/EmbeddedWB.h"
#include "ui/NativeBackend.h"
#include "window/MainWindow.h"

#include <gtest/gtest.h>

// After the library's headers: <windows.h> renames MessageBox.
#include <windows.h>

namespace {

// The window's client area as pixels (0x00RRGGBB), row after row.
std::vector<std::uint32_t> PictureOf(HWND window, int& width, int& height) {
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    RECT client;
    GetClientRect(window, &client);
    width = client.right;
    height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first, so pixel x,y is at y * width + x. At 32 bits a
    // pixel the rows need no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Copies what is already drawn and does not make the window paint, so the caller must have had
    // it painted before.
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // GDI may hold drawing back in a batch; the bits are read directly, so it has to be finished
    // first.
    GdiFlush();
    const auto* drawn = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(drawn, drawn + static_cast<std::size_t>(width) * height);
    // The top byte carries no colour in this format and would upset comparisons.
    for (std::uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    // A bitmap can't be deleted while it is selected. Its bits go with it, which is why the pixels
    // were copied out above.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

class HighDpiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetBrowserFactory([](TEmbeddedWB&) { return std::make_unique<TRecordingBrowser>(); });
        PageBase.clear();
        ProtocolMode = 0;
    }
    // The form and its browser end with the application, before the factory and the book are taken
    // away.
    void TearDown() override {
        app.reset();
        MainWindow = nullptr;
        SetBrowserFactory(nullptr);
        ClearArchiveImage();
    }
    std::unique_ptr<ui::Backend> backend = ui::CreateNativeBackend();
    std::unique_ptr<ui::TApplication> app = std::make_unique<ui::TApplication>(*backend);
};

TEST_F(HighDpiTest, TheToolbarPicturesAreSmoothAt150Percent) {
    // The sizes below hold for this scale only, so any other stops the test here.
    ASSERT_EQ(win32::ScreenDpi(), 144) << "run under at-144-dpi";
    UseBook({{"XSE1.KELC",
              Ini({{"cSettings", {"DATA=" + Flags({{0, '1'}, {1, '1'}}), "home=INDEX.HTM"}}})},
             {"INDEX.HTM", "<p>home</p>"}});
    app->CreateForm(MainWindow);
    app->ProcessMessages();
    HWND button = static_cast<HWND>(MainWindow->backButton->GetPeer()->NativeHandle());
    // Paints the button before returning, so that the copy finds it complete.
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    TakeScreenshot("toolbar-144-dpi");

    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = PictureOf(button, width, height);
    // The arrow's blue pixels lie from 2,3 to 21,21 of the picture's 24.
    int left = width, top = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
            // Blue is the low byte and red the third. A grey has both equal and never passes; the
            // margin of 60 also leaves out faintly tinted edge pixels.
            if (static_cast<int>(p & 0xFF) > static_cast<int>((p >> 16) & 0xFF) + 60) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
        }
    const int size = win32::ToDevice(24);
    ASSERT_EQ(size, 36);
    // From the arrow's first pixels back to the picture's corner: 2 * 36 / 24 is 3 columns, and 3
    // * 36 / 24 is 4.5, cut to 4 rows.
    left -= 2 * size / 24;
    top -= 3 * size / 24;
    // Keeps the measured square inside the picture. It also catches a button without blue: left
    // would still be width - 3, and 36 more runs past the edge.
    ASSERT_TRUE(left >= 0 && top >= 0 && left + size <= width && top + size <= height)
        << left << "," << top << " in " << width << "x" << height;
    // The arrow starts two columns in and three rows down, so the corner pixel shows the
    // background.
    const std::uint32_t face = pixels[static_cast<std::size_t>(top) * width + left];
    // Doubled rows and columns measure about 1.0 here (PictureScalingTest).
    EXPECT_LT(StairSteps(pixels, width, left, top, size, face), 0.3) << left << "," << top;
}

} // namespace
