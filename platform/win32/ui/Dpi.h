#pragma once
// The class library lays everything out in pixels of a 96-DPI screen; the
// native windows get those numbers scaled to the system's DPI, and what the
// system reports (window bounds, mouse, text sizes) comes back divided.
// The reader declares itself DPI-aware (kelvra.manifest), so the system
// neither stretches its windows nor hides its DPI from it.
#include <windows.h>

namespace win32 {

inline int ScreenDpi() {
    static const int dpi = [] {
        HDC dc = GetDC(nullptr);
        const int value = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
        if (dc)
            ReleaseDC(nullptr, dc);
        return value > 0 ? value : 96;
    }();
    return dpi;
}

inline int ToDevice(int pixels) {
    return MulDiv(pixels, ScreenDpi(), 96);
}

inline int ToLibrary(int devicePixels) {
    return MulDiv(devicePixels, 96, ScreenDpi());
}

} // namespace win32
