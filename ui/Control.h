#pragma once
// TControl, the base of everything visible, and TWinControl, a control that
// holds other controls and lays them out by their alignment.
#include "ui/Backend.h"
#include "ui/Component.h"
#include "ui/Font.h"
#include "ui/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TWinControl;

// What kind of native widget a control needs (see Backend::CreatePeer).
enum class ControlKind {
    Form,
    Panel,
    SpeedButton,
    Label,
    Edit,
    Button,
    ListBox,
    Splitter,
    Bevel,
    Image,
    Memo,
    TreeView,
    TabControl,
    Custom, // makes its own peer: override TControl::CreatePeer
};

class TControl : public TComponent {
  public:
    explicit TControl(TComponent* owner);
    // Destroys the peer and leaves the parent.
    ~TControl() override;

    virtual ControlKind Kind() const = 0;

    // --- Parent and geometry (relative to the parent's client area) ---
    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    TRect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    virtual void SetBounds(int left, int top, int width, int height);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    // --- State ---
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so are all parents.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and so are all parents.
    bool EnabledInParents() const;

    // --- Look ---
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);
    // What assistive tools (screen readers) call the control; a backend
    // gives it to the native widget (Change::Hint). Empty: the caption.
    const std::string& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(std::string name);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // The control's font: the parent's until the control gets its own.
    const TFont& Font() const;
    void SetFont(const TFont& font);
    void SetFontColor(TColor color);
    void SetFontBold(bool bold);
    bool ParentFont() const { return parentFont_; }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    // Width in pixels of `text` in this control's font.
    int TextWidth(std::string_view text) const;

    // The size this control wants when it sizes itself to its content
    // (text, picture, children); its current size otherwise.
    virtual TSize NaturalSize() const { return {width_, height_}; }

    TNotifyEvent OnClick;

    // --- Native side ---
    Peer* GetPeer() const { return peer_.get(); }
    // Makes the native widget. Controls of kind Custom override this.
    virtual std::unique_ptr<Peer> CreatePeer(Backend& backend);
    void Repaint();
    void BringToFront();

    // --- Events raised by the user (a backend or a test calls these) ---
    // Ignored unless the control is showing and enabled. Each handler runs
    // through DispatchEvent, so an exception goes to the error report.
    virtual void UserClick();

    bool SetProperty(std::string_view name, std::string_view value) override;

  protected:
    // Tells the peer that a property changed.
    void Changed(Change what);
    // Recomputes the size after a content change when AutoSize is on.
    void AdjustSize();
    // Runs OnClick through DispatchEvent.
    void Click();

    // Peers of this control and, for containers, of its children.
    virtual void CreatePeers(Backend& backend);
    virtual void DestroyPeers();
    friend class TWinControl;
    friend class TForm;

  private:
    void ParentFontChanged();

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = TAlign::alNone;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    std::string hint_;
    std::string accessibleName_;
    bool showHint_ = false;
    TColor color_ = clBtnFace;
    TFont font_;
    bool parentFont_ = true;
    TCursor cursor_ = TCursor::crDefault;
    bool autoSize_ = false;
    std::unique_ptr<Peer> peer_;
};

class TWinControl : public TControl {
  public:
    using TControl::TControl;
    ~TWinControl() override;

    const std::vector<TControl*>& Controls() const { return controls_; }

    // The client area in the control's own coordinates.
    virtual int ClientWidth() const { return Width(); }
    virtual int ClientHeight() const { return Height(); }
    // The part of the client area that aligned children share.
    virtual TRect AlignRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool stop);
    void SetFocus();

    // Lays out the aligned children: top, bottom, left and right edges in
    // turn, then the client filler. Within one edge, controls keep the order
    // of their position; `trigger` (the control that just moved, resized or
    // appeared) goes first among equals. Sizes itself first when AutoSize
    // is on.
    void Realign(TControl* trigger = nullptr);

    TSize NaturalSize() const override;
    void SetBounds(int left, int top, int width, int height) override;
    bool SetProperty(std::string_view name, std::string_view value) override;

  protected:
    void CreatePeers(Backend& backend) override;
    void DestroyPeers() override;

  private:
    friend class TControl;
    void AlignChildren(TControl* trigger);

    std::vector<TControl*> controls_;
    int tabOrder_ = -1;
    bool tabStop_ = false;
    int aligning_ = 0;
    bool realignAgain_ = false;
    bool placing_ = false;
};

} // namespace ui
