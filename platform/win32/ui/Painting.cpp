// Drawing shared by the controls that have no system window class of their own.
#include "platform/win32/ui/Painting.h"

#include "platform/win32/ui/Dpi.h"
#include "platform/win32/ui/PictureScaling.h"
#include "sys/WideText.h"

#include <vector>

namespace win32 {

// The brush belongs to the backend's cache and must not be deleted here.
void Fill(HDC dc, const RECT& rect, ui::TColor color, Win32Backend& backend) {
    FillRect(dc, &rect, backend.BrushFor(color));
}

void DrawPicture(HDC dc, const ui::TBitmap& picture, const RECT& target, bool useTransparent,
                 ui::TColor back) {
    if (picture.Empty())
        return;
    // A copy, because the steps below change the pixels.
    std::vector<std::uint32_t> pixels = picture.Pixels();
    if (useTransparent) {
        // The bottom-left pixel's colour is the transparent one, as in
        // classic toolbar glyphs.
        const std::uint32_t key = picture.Pixel(0, picture.Height() - 1);
        // A COLORREF holds red in its lowest byte, the picture holds blue there: 0x00C08040
        // becomes 0xFF4080C0.
        const COLORREF rgb = ColorRef(back);
        const std::uint32_t backPixel =
            0xFF000000u | (GetRValue(rgb) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
        // Done before any scaling, since blended edge pixels would no longer equal the key. The
        // comparison includes the alpha byte.
        for (std::uint32_t& p : pixels)
            if (p == key)
                p = backPixel;
    }
    // At another size (the screen's scale, a stretched logo) the picture is
    // resampled smoothly first (PictureScaling.h), then drawn pixel for pixel.
    int width = picture.Width(), height = picture.Height();
    const int targetWidth = target.right - target.left, targetHeight = target.bottom - target.top;
    // For an empty target SmoothlyScaled would return no pixels, so the picture's own pixels and
    // size are kept.
    if ((targetWidth != width || targetHeight != height) && targetWidth > 0 && targetHeight > 0) {
        pixels = SmoothlyScaled(pixels, width, height, targetWidth, targetHeight);
        width = targetWidth;
        height = targetHeight;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // rows top-down
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows need no padding, and the vector can be handed over as it is.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, target.left, target.top, targetWidth, targetHeight, 0, 0, width, height,
                  pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void DrawCaption(HDC dc, RECT rect, const ui::TControl& control, UINT format,
                 Win32Backend& backend) {
    const std::wstring text = sys::TextToWide(control.Caption());
    if (text.empty())
        return;
    // The font stays the backend's; the old one is selected back at the end so that the caller's
    // DC does not keep it.
    HGDIOBJ old = SelectObject(dc, backend.FontFor(control.Font()));
    SetBkMode(dc, TRANSPARENT);
    if (control.EnabledInParents()) {
        SetTextColor(dc, ColorRef(control.Font().color));
    } else {
        // The highlight copy goes one pixel right and down, then the grey copy is drawn over it at
        // the original place. The rectangle is a copy, so the caller's is untouched.
        OffsetRect(&rect, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
        OffsetRect(&rect, -1, -1);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    SelectObject(dc, old);
}

} // namespace win32
