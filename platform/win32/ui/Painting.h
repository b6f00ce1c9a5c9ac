#pragma once
// Drawing shared by the controls that have no system window class of their
// own (forms, panels, flat tool buttons, labels, bevels, pictures, splitters);
// each peer draws its control with these.
#include "platform/win32/ui/Win32Backend.h"
#include "ui/Bitmap.h"
#include "ui/Control.h"

#include <windows.h>

namespace win32 {

void Fill(HDC dc, const RECT& rect, ui::TColor color, Win32Backend& backend);
// Draws a picture; with `useTransparent`, pixels of the bottom-left pixel's
// colour show `back`.
void DrawPicture(HDC dc, const ui::TBitmap& picture, const RECT& target, bool useTransparent,
                 ui::TColor back);
// The control's caption in its font and colour, engraved grey when disabled.
void DrawCaption(HDC dc, RECT rect, const ui::TControl& control, UINT format,
                 Win32Backend& backend);

} // namespace win32
