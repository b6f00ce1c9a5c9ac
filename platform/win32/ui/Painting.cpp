#include "platform/win32/ui/Painting.h"

#include "platform/win32/ui/Dpi.h"

#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

#include <vector>

namespace win32ui {

namespace {

void Fill(HDC dc, const RECT& rect, ui::TColor color, Win32Backend& backend) {
    FillRect(dc, &rect, backend.BrushFor(color));
}

// Draws a picture; pixels equal to `transparent` (when given) show `back`.
void DrawPicture(HDC dc, const ui::TBitmap& picture, const RECT& target, bool useTransparent,
                 ui::TColor back) {
    if (picture.Empty())
        return;
    std::vector<std::uint32_t> pixels = picture.Pixels();
    if (useTransparent) {
        // The bottom-left pixel's colour is the transparent one, as in
        // classic toolbar glyphs.
        const std::uint32_t key = picture.Pixel(0, picture.Height() - 1);
        const COLORREF rgb = ColorRef(back);
        const std::uint32_t backPixel =
            0xFF000000u | (GetRValue(rgb) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
        for (std::uint32_t& p : pixels)
            if (p == key)
                p = backPixel;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = -picture.Height(); // rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, target.left, target.top, target.right - target.left,
                  target.bottom - target.top, 0, 0, picture.Width(), picture.Height(),
                  pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void DrawCaption(HDC dc, RECT rect, const ui::TControl& control, UINT format,
                 Win32Backend& backend) {
    const std::string& text = control.Caption();
    if (text.empty())
        return;
    HGDIOBJ old = SelectObject(dc, backend.FontFor(control.Font()));
    SetBkMode(dc, TRANSPARENT);
    if (control.EnabledInParents()) {
        SetTextColor(dc, ColorRef(control.Font().color));
    } else {
        OffsetRect(&rect, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
        OffsetRect(&rect, -1, -1);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    SelectObject(dc, old);
}

UINT BevelEdge(ui::TPanelBevel bevel) {
    return bevel == ui::TPanelBevel::bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER;
}

void PaintPanel(HDC dc, RECT rect, ui::TPanel& panel, Win32Backend& backend) {
    Fill(dc, rect, panel.Color(), backend);
    if (panel.BevelOuter() != ui::TPanelBevel::bvNone) {
        DrawEdge(dc, &rect, BevelEdge(panel.BevelOuter()), BF_RECT);
        InflateRect(&rect, -panel.BevelWidth(), -panel.BevelWidth());
    }
    InflateRect(&rect, -panel.BorderWidth(), -panel.BorderWidth());
    if (panel.BevelInner() != ui::TPanelBevel::bvNone) {
        DrawEdge(dc, &rect, BevelEdge(panel.BevelInner()), BF_RECT);
        InflateRect(&rect, -panel.BevelWidth(), -panel.BevelWidth());
    }
    DrawCaption(dc, rect, panel, DT_CENTER | DT_VCENTER | DT_SINGLELINE, backend);
}

// Flat tool button: picture above caption, an edge only under the mouse.
void PaintSpeedButton(HDC dc, RECT rect, ui::TSpeedButton& button, const PaintState& state,
                      Win32Backend& backend) {
    Fill(dc, rect, state.back, backend);
    const bool enabled = button.EnabledInParents();
    if (enabled && state.pressed && state.hot)
        DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    else if (enabled && (state.hot || !button.Flat()))
        DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
    const int shift = state.pressed && state.hot ? 1 : 0;
    const ui::TBitmap& glyph = button.Glyph();
    // In device pixels: the picture grows with the system's scale, as the button does.
    const int glyphWidth = ToDevice(glyph.Width()), glyphHeight = ToDevice(glyph.Height());
    const int textHeight =
        button.Caption().empty() ? 0 : ToDevice(backend.TextHeight(button.Font()));
    const int gap = glyph.Empty() || textHeight == 0 ? 0 : ToDevice(2);
    const int contentHeight = glyphHeight + gap + textHeight;
    const int top = rect.top + (rect.bottom - rect.top - contentHeight) / 2 + shift;
    if (!glyph.Empty()) {
        const int left = rect.left + (rect.right - rect.left - glyphWidth) / 2 + shift;
        RECT target{left, top, left + glyphWidth, top + glyphHeight};
        DrawPicture(dc, glyph, target, true, state.back);
    }
    RECT text{rect.left + shift, top + glyphHeight + gap, rect.right + shift, top + contentHeight};
    DrawCaption(dc, text, button, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOCLIP, backend);
}

void PaintLabel(HDC dc, RECT rect, ui::TLabel& label, const PaintState& state,
                Win32Backend& backend) {
    Fill(dc, rect, label.Transparent() ? state.back : label.Color(), backend);
    UINT format = DT_NOCLIP;
    if (label.Alignment() == ui::TAlignment::taCenter)
        format |= DT_CENTER;
    else if (label.Alignment() == ui::TAlignment::taRightJustify)
        format |= DT_RIGHT;
    DrawCaption(dc, rect, label, format, backend);
}

void PaintBevel(HDC dc, RECT rect, ui::TBevel& bevel, const PaintState& state,
                Win32Backend& backend) {
    Fill(dc, rect, state.back, backend);
    const bool lowered = bevel.Style() == ui::TBevelStyle::bsLowered;
    const UINT line = lowered ? EDGE_ETCHED : EDGE_BUMP;
    switch (bevel.Shape()) {
    case ui::TBevelShape::bsBox:
        DrawEdge(dc, &rect, lowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        break;
    case ui::TBevelShape::bsFrame:
        DrawEdge(dc, &rect, line, BF_RECT);
        break;
    case ui::TBevelShape::bsTopLine:
        DrawEdge(dc, &rect, line, BF_TOP);
        break;
    case ui::TBevelShape::bsBottomLine:
        DrawEdge(dc, &rect, line, BF_BOTTOM);
        break;
    case ui::TBevelShape::bsLeftLine:
        DrawEdge(dc, &rect, line, BF_LEFT);
        break;
    case ui::TBevelShape::bsRightLine:
        DrawEdge(dc, &rect, line, BF_RIGHT);
        break;
    }
}

void PaintImage(HDC dc, RECT rect, ui::TImage& image, const PaintState& state,
                Win32Backend& backend) {
    Fill(dc, rect, state.back, backend);
    const ui::TBitmap& picture = image.Picture();
    const int width = ToDevice(picture.Width()), height = ToDevice(picture.Height());
    RECT target{rect.left, rect.top, rect.left + width, rect.top + height};
    if (image.Stretch()) {
        target = rect;
    } else if (image.Center()) {
        OffsetRect(&target, (rect.right - rect.left - width) / 2,
                   (rect.bottom - rect.top - height) / 2);
    }
    DrawPicture(dc, picture, target, false, state.back);
}

void PaintSplitter(HDC dc, RECT rect, ui::TSplitter& splitter, Win32Backend& backend) {
    Fill(dc, rect, splitter.Color(), backend);
    if (splitter.Beveled())
        DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
}

} // namespace

void PaintControl(HDC dc, const RECT& client, ui::TControl& control, const PaintState& state,
                  Win32Backend& backend) {
    switch (control.Kind()) {
    case ui::ControlKind::Form:
        Fill(dc, client, control.Color(), backend);
        break;
    case ui::ControlKind::Panel:
        PaintPanel(dc, client, static_cast<ui::TPanel&>(control), backend);
        break;
    case ui::ControlKind::SpeedButton:
        PaintSpeedButton(dc, client, static_cast<ui::TSpeedButton&>(control), state, backend);
        break;
    case ui::ControlKind::Label:
        PaintLabel(dc, client, static_cast<ui::TLabel&>(control), state, backend);
        break;
    case ui::ControlKind::Bevel:
        PaintBevel(dc, client, static_cast<ui::TBevel&>(control), state, backend);
        break;
    case ui::ControlKind::Image:
        PaintImage(dc, client, static_cast<ui::TImage&>(control), state, backend);
        break;
    case ui::ControlKind::Splitter:
        PaintSplitter(dc, client, static_cast<ui::TSplitter&>(control), backend);
        break;
    default:
        break;
    }
}

} // namespace win32ui
