#pragma once
// Panels, flat tool buttons, splitters, bevels and pictures.
#include "ui/Bitmap.h"
#include "ui/Control.h"

namespace ui {

// A container with a raised bevel. Its aligned children share the client
// area less BorderWidth and the bevels. With AutoSize it fits its children.
class TPanel : public TWinControl {
  public:
    explicit TPanel(TComponent* owner);
    ControlKind Kind() const override { return ControlKind::Panel; }
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    TPanelBevel BevelInner() const { return bevelInner_; }
    int BevelWidth() const { return bevelWidth_; }
    TRect AlignRect() const override;
    bool SetProperty(std::string_view name, std::string_view value) override;

  private:
    int borderWidth_ = 0;
    TPanelBevel bevelOuter_ = TPanelBevel::bvRaised;
    TPanelBevel bevelInner_ = TPanelBevel::bvNone;
    int bevelWidth_ = 1;
};

// A flat tool button: picture above its caption (Layout blGlyphTop).
class TSpeedButton : public TControl {
  public:
    explicit TSpeedButton(TComponent* owner);
    ControlKind Kind() const override { return ControlKind::SpeedButton; }
    const TBitmap& Glyph() const { return glyph_; }
    void SetGlyph(TBitmap glyph);
    bool Flat() const { return flat_; }
    bool GlyphAbove() const { return glyphAbove_; }
    bool SetProperty(std::string_view name, std::string_view value) override;

  private:
    TBitmap glyph_;
    bool flat_ = true;
    bool glyphAbove_ = true;
};

// Drags the edge of the aligned control next to it. The user's drag ends in
// UserDrag; the size is kept at least MinSize and leaves at least MinSize
// to the rest of the parent. With AutoSnap off it never snaps shut.
class TSplitter : public TControl {
  public:
    explicit TSplitter(TComponent* owner);
    ControlKind Kind() const override { return ControlKind::Splitter; }
    int MinSize() const { return minSize_; }
    void SetMinSize(int size) { minSize_ = size; }
    bool Beveled() const { return beveled_; }
    bool AutoSnap() const { return autoSnap_; }

    // The control this splitter resizes (null when there is none).
    TControl* ResizedControl() const;

    // The user dropped the splitter with its left (or top, for a splitter
    // aligned to the top or bottom) edge at `position`, in the parent's
    // client coordinates. Resizes the control and runs OnMoved.
    void UserDrag(int position);
    TNotifyEvent OnMoved;

    bool SetProperty(std::string_view name, std::string_view value) override;

  private:
    int minSize_ = 30;
    bool beveled_ = false;
    bool autoSnap_ = true;
};

// A line or box drawn as a bevel.
class TBevel : public TControl {
  public:
    explicit TBevel(TComponent* owner);
    ControlKind Kind() const override { return ControlKind::Bevel; }
    TBevelShape Shape() const { return shape_; }
    TBevelStyle Style() const { return style_; }
    bool SetProperty(std::string_view name, std::string_view value) override;

  private:
    TBevelShape shape_ = TBevelShape::bsBox;
    TBevelStyle style_ = TBevelStyle::bsLowered;
};

// A picture drawn from the top-left corner, or stretched to the control.
// With AutoSize it takes the size of a non-empty picture.
class TImage : public TControl {
  public:
    explicit TImage(TComponent* owner);
    ControlKind Kind() const override { return ControlKind::Image; }
    const TBitmap& Picture() const { return picture_; }
    void SetPicture(TBitmap picture);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Center() const { return center_; }
    void SetCenter(bool center);
    TSize NaturalSize() const override;
    bool SetProperty(std::string_view name, std::string_view value) override;

  private:
    TBitmap picture_;
    bool stretch_ = false;
    bool center_ = false;
};

} // namespace ui
