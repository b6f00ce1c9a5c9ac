// Panels, flat tool buttons, splitters, bevels and pictures: windows of the
// backend's own classes, drawn by it.
#include "platform/win32/ui/Win32Peers.h"

#include "platform/win32/ui/Dpi.h"
#include "platform/win32/ui/Painting.h"
#include "ui/ExtCtrls.h"

#include <windowsx.h>

namespace win32 {

namespace {

UINT BevelEdge(ui::TPanelBevel bevel) {
    return bevel == ui::TPanelBevel::bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER;
}

class PanelPeer final : public Win32Peer {
  public:
    PanelPeer(ui::TPanel& panel, Win32Backend& backend) : Win32Peer(backend, panel), panel_(panel) {
        CreateChildWindow(kPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
    }

  protected:
    bool HandleOwn(UINT msg, WPARAM, LPARAM, LRESULT& result) override {
        if (msg != WM_LBUTTONUP)
            return false;
        result = 0;
        panel_.UserClick();
        return true;
    }

    void Paint(HDC dc, const RECT& client) override {
        RECT rect = client;
        Fill(dc, rect, panel_.Color(), backend_);
        if (panel_.BevelOuter() != ui::TPanelBevel::bvNone) {
            DrawEdge(dc, &rect, BevelEdge(panel_.BevelOuter()), BF_RECT);
            InflateRect(&rect, -panel_.BevelWidth(), -panel_.BevelWidth());
        }
        InflateRect(&rect, -panel_.BorderWidth(), -panel_.BorderWidth());
        if (panel_.BevelInner() != ui::TPanelBevel::bvNone) {
            DrawEdge(dc, &rect, BevelEdge(panel_.BevelInner()), BF_RECT);
            InflateRect(&rect, -panel_.BevelWidth(), -panel_.BevelWidth());
        }
        DrawCaption(dc, rect, panel_, DT_CENTER | DT_VCENTER | DT_SINGLELINE, backend_);
    }

  private:
    ui::TPanel& panel_;
};

// Flat tool button: picture above caption, an edge only under the mouse.
class SpeedButtonPeer final : public PaintedPeer {
  public:
    SpeedButtonPeer(ui::TSpeedButton& button, Win32Backend& backend)
        : PaintedPeer(backend, button), button_(button) {}

  protected:
    // Drawn by the program, so the window text is free for the name that
    // assistive tools read.
    std::string WindowTextToShow() const override {
        return button_.AccessibleName().empty() ? button_.Caption() : button_.AccessibleName();
    }

    bool UpdateOwn(ui::Change what) override {
        if (what == ui::Change::Hint)
            ApplyText(); // the accessible name may follow the hint
        return false;
    }

    void Paint(HDC dc, const RECT& client) override {
        RECT rect = client;
        const ui::TColor back = BackColor();
        Fill(dc, rect, back, backend_);
        const bool enabled = button_.EnabledInParents();
        if (enabled && pressed_ && hot_)
            DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
        else if (enabled && (hot_ || !button_.Flat()))
            DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
        const int shift = pressed_ && hot_ ? 1 : 0;
        const ui::TBitmap& glyph = button_.Glyph();
        // In device pixels: the picture grows with the system's scale, as the button does.
        const int glyphWidth = ToDevice(glyph.Width()), glyphHeight = ToDevice(glyph.Height());
        const int textHeight =
            button_.Caption().empty() ? 0 : ToDevice(backend_.TextHeight(button_.Font()));
        const int gap = glyph.Empty() || textHeight == 0 ? 0 : ToDevice(2);
        const int contentHeight = glyphHeight + gap + textHeight;
        const int top = rect.top + (rect.bottom - rect.top - contentHeight) / 2 + shift;
        if (!glyph.Empty()) {
            const int left = rect.left + (rect.right - rect.left - glyphWidth) / 2 + shift;
            RECT target{left, top, left + glyphWidth, top + glyphHeight};
            DrawPicture(dc, glyph, target, true, back);
        }
        RECT text{rect.left + shift, top + glyphHeight + gap, rect.right + shift,
                  top + contentHeight};
        DrawCaption(dc, text, button_, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOCLIP, backend_);
    }

  private:
    ui::TSpeedButton& button_;
};

// A bar with a resize cursor; dragging it draws an inverted bar where it
// would go, and the drop goes to UserDrag.
class SplitterPeer final : public PaintedPeer {
  public:
    SplitterPeer(ui::TSplitter& splitter, Win32Backend& backend)
        : PaintedPeer(backend, splitter), splitter_(splitter) {}
    ~SplitterPeer() override {
        // Here, while the drag bar can still be taken away.
        if (hwnd_ && GetCapture() == hwnd_)
            ReleaseCapture();
    }

  protected:
    ui::TCursor MouseCursor() const override {
        if (splitter_.Cursor() != ui::TCursor::crDefault)
            return splitter_.Cursor();
        return Horizontal() ? ui::TCursor::crHSplit : ui::TCursor::crVSplit;
    }

    void Paint(HDC dc, const RECT& client) override {
        RECT rect = client;
        Fill(dc, rect, splitter_.Color(), backend_);
        if (splitter_.Beveled())
            DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
    }

    // The drag bar follows the left button from press to release; the
    // painted control's own handling (press, capture) goes on as well.
    bool HandleOwn(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        switch (msg) {
        case WM_LBUTTONDOWN:
            dragOffset_ = Horizontal() ? point.x : point.y;
            dragging_ = true;
            dragPosition_ = ToDevice(Horizontal() ? splitter_.Left() : splitter_.Top());
            DrawDragBar();
            break;
        case WM_MOUSEMOVE:
            if (dragging_ && BarPosition(point) != dragPosition_) {
                DrawDragBar(); // off at the old place, on at the new one
                dragPosition_ = BarPosition(point);
                DrawDragBar();
            }
            break;
        case WM_CAPTURECHANGED: // also when the button goes up
            if (dragging_) {
                DrawDragBar();
                dragging_ = false;
            }
            break;
        default:
            break;
        }
        return PaintedPeer::HandleOwn(msg, wParam, lParam, result);
    }

    void Released(POINT point, bool) override { splitter_.UserDrag(ToLibrary(BarPosition(point))); }

  private:
    bool Horizontal() const {
        return splitter_.Align() == ui::TAlign::alLeft || splitter_.Align() == ui::TAlign::alRight;
    }

    // Where the bar would go: where the mouse is in the parent, less where
    // in the bar the drag began.
    int BarPosition(POINT point) const {
        MapWindowPoints(hwnd_, GetParent(hwnd_), &point, 1);
        return (Horizontal() ? point.x : point.y) - dragOffset_;
    }

    // Inverts the bar's shape at the drag position, over the parent and its
    // children; drawing it twice takes it away again.
    void DrawDragBar() {
        HWND parent = GetParent(hwnd_);
        HDC dc = GetDCEx(parent, nullptr, DCX_CACHE);
        const int width = ToDevice(splitter_.Width()), height = ToDevice(splitter_.Height());
        if (Horizontal())
            PatBlt(dc, dragPosition_, ToDevice(splitter_.Top()), width, height, DSTINVERT);
        else
            PatBlt(dc, ToDevice(splitter_.Left()), dragPosition_, width, height, DSTINVERT);
        ReleaseDC(parent, dc);
    }

    ui::TSplitter& splitter_;
    int dragOffset_ = 0;    // where in the bar the drag began
    bool dragging_ = false; // the drag bar is drawn
    int dragPosition_ = 0;  // where the drag bar is drawn
};

class BevelPeer final : public PaintedPeer {
  public:
    BevelPeer(ui::TBevel& bevel, Win32Backend& backend)
        : PaintedPeer(backend, bevel), bevel_(bevel) {}

  protected:
    void Paint(HDC dc, const RECT& client) override {
        RECT rect = client;
        Fill(dc, rect, BackColor(), backend_);
        const bool lowered = bevel_.Style() == ui::TBevelStyle::bsLowered;
        const UINT line = lowered ? EDGE_ETCHED : EDGE_BUMP;
        switch (bevel_.Shape()) {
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

  private:
    ui::TBevel& bevel_;
};

// A picture at top-left, centred or stretched.
class ImagePeer final : public PaintedPeer {
  public:
    ImagePeer(ui::TImage& image, Win32Backend& backend)
        : PaintedPeer(backend, image), image_(image) {}

  protected:
    void Paint(HDC dc, const RECT& client) override {
        const ui::TColor back = BackColor();
        Fill(dc, client, back, backend_);
        const ui::TBitmap& picture = image_.Picture();
        const int width = ToDevice(picture.Width()), height = ToDevice(picture.Height());
        RECT target{client.left, client.top, client.left + width, client.top + height};
        if (image_.Stretch()) {
            target = client;
        } else if (image_.Center()) {
            OffsetRect(&target, (client.right - client.left - width) / 2,
                       (client.bottom - client.top - height) / 2);
        }
        DrawPicture(dc, picture, target, false, back);
    }

  private:
    ui::TImage& image_;
};

} // namespace

std::unique_ptr<Win32Peer> NewPanelPeer(ui::TControl& panel, Win32Backend& backend) {
    return std::make_unique<PanelPeer>(static_cast<ui::TPanel&>(panel), backend);
}
std::unique_ptr<Win32Peer> NewSpeedButtonPeer(ui::TControl& button, Win32Backend& backend) {
    return std::make_unique<SpeedButtonPeer>(static_cast<ui::TSpeedButton&>(button), backend);
}
std::unique_ptr<Win32Peer> NewSplitterPeer(ui::TControl& splitter, Win32Backend& backend) {
    return std::make_unique<SplitterPeer>(static_cast<ui::TSplitter&>(splitter), backend);
}
std::unique_ptr<Win32Peer> NewBevelPeer(ui::TControl& bevel, Win32Backend& backend) {
    return std::make_unique<BevelPeer>(static_cast<ui::TBevel&>(bevel), backend);
}
std::unique_ptr<Win32Peer> NewImagePeer(ui::TControl& image, Win32Backend& backend) {
    return std::make_unique<ImagePeer>(static_cast<ui::TImage&>(image), backend);
}

} // namespace win32
