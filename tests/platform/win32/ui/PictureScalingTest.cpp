// Pictures at the screen's scale: the built-in toolbar pictures drawn at 125,
// 150 and 200 % (what 120, 144 and 192 DPI make of their 24 pixels) keep
// their slanted edges straight, where the system's nearest-pixel stretching
// doubled rows and columns into stair-steps. Measured on what GDI draws.
#include "platform/win32/ui/PictureScaling.h"
#include "platform/win32/ui/Painting.h"
#include "tests/platform/win32/ui/StairSteps.h"
#include "ui/Bitmap.h"
#include "window/Artwork.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

using Pixels = std::vector<std::uint32_t>;

TEST(SmoothlyScaled, BlendsWhenLargerAndAveragesWhenSmaller) {
    const std::uint32_t black = 0xFF000000, white = 0xFFFFFFFF;
    const struct {
        Pixels pixels;
        int width, targetWidth;
        Pixels scaled;
    } cases[] = {
        {{black, white}, 2, 2, {black, white}},
        {{black, white}, 2, 4, {black, 0xFF404040, 0xFFBFBFBF, white}},
        {{black, white}, 2, 3, {black, 0xFF808080, white}},
        {{black, white, black, white}, 4, 2, {0xFF808080, 0xFF808080}},
        {{black, black, white, white, white, white}, 6, 4, {black, 0xFFAAAAAA, white, white}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(win32::SmoothlyScaled(c.pixels, c.width, 1, c.targetWidth, 1), c.scaled)
            << c.width << " to " << c.targetWidth;
    // Columns as rows.
    EXPECT_EQ(win32::SmoothlyScaled({black, white}, 1, 2, 1, 4),
              (Pixels{black, 0xFF404040, 0xFFBFBFBF, white}));
}

// The picture drawn into a 32-bit bitmap of its target size, by DrawPicture
// or (the old way) by the system's nearest-pixel stretching.
Pixels Drawn(const ui::TBitmap& picture, int size, bool nearestPixel) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT target{0, 0, size, size};
    if (nearestPixel) {
        BITMAPINFO source = info;
        source.bmiHeader.biWidth = picture.Width();
        source.bmiHeader.biHeight = -picture.Height();
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, 0, 0, size, size, 0, 0, picture.Width(), picture.Height(),
                      picture.Pixels().data(), &source, DIB_RGB_COLORS, SRCCOPY);
    } else {
        win32::DrawPicture(dc, picture, target, false, 0);
    }
    GdiFlush();
    const auto* drawn = static_cast<const std::uint32_t*>(bits);
    Pixels pixels(drawn, drawn + size * size);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

TEST(PictureScaling, TheBuiltInPicturesKeepStraightEdgesAtEveryScale) {
    RegisterArtwork();
    const ui::TBitmap back = ui::RegisteredPicture(kButtonPictures[0]);
    ASSERT_EQ(back.Width(), 24);
    for (int size : {30, 36, 48}) { // 125, 150 and 200 %
        const double smooth = StairSteps(Drawn(back, size, false), size, 0, 0, size, 0xF0F0F0);
        const double nearest = StairSteps(Drawn(back, size, true), size, 0, 0, size, 0xF0F0F0);
        // Measured: 0.04, 0.10 and 0.12 pixels; nearest pixel 0.53, 1.04 and
        // 2.0 (doubled rows and columns: steps of 0 and 2 pixels).
        EXPECT_LT(smooth, 0.25) << size;
        EXPECT_GT(nearest, 2 * smooth) << size;
        ::testing::Test::RecordProperty("stairSteps" + std::to_string(size),
                                        std::to_string(smooth) + " (nearest pixel " +
                                            std::to_string(nearest) + ")");
    }
}

} // namespace
