/*
 * Gives the panel, tool button, splitter, bevel and image controls their starting sizes and their
 * behaviour. Properties arrive as text through SetProperty, which parses the names a control knows
 * and passes other names to its base class. A change is stored first and then reported to the
 * native peer through Changed, followed by Realign or AdjustSize where it affects layout or size.
 * The splitter keeps no pointer to its neighbour: it finds it from the current bounds at each
 * drag, so it depends on the parent having laid out its children.
 */
#include "ui/ExtCtrls.h"

#include "sys/Exception.h"
#include "ui/Application.h"
#include "ui/PropertyText.h"

#include <algorithm>

namespace ui {

// ------------------------------------------------------------------ TPanel

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBorderWidth(int width) {
    borderWidth_ = width;
    Changed(Change::Style);
    Realign();
}

// Each bevel that is present adds bevelWidth_ to the border on all four sides. A new 185 by 41
// panel has only the outer bevel, of width 1, so its children share {1, 1, 184, 40}.
TRect TPanel::AlignRect() const {
    int inset = borderWidth_;
    if (bevelOuter_ != TPanelBevel::bvNone)
        inset += bevelWidth_;
    if (bevelInner_ != TPanelBevel::bvNone)
        inset += bevelWidth_;
    return {inset, inset, ClientWidth() - inset, ClientHeight() - inset};
}

bool TPanel::SetProperty(std::string_view name, std::string_view value) {
    if (name == "BorderWidth")
        borderWidth_ = ParseInt(value);
    else if (name == "BevelOuter")
        bevelOuter_ = ParsePanelBevel(value);
    else if (name == "BevelInner")
        bevelInner_ = ParsePanelBevel(value);
    else if (name == "BevelWidth")
        bevelWidth_ = ParseInt(value);
    else
        return TWinControl::SetProperty(name, value);
    // Reached only for the panel's own names, whose branches write the fields directly, so one
    // notification and one layout pass serve all four.
    Changed(Change::Style);
    Realign();
    return true;
}

// ------------------------------------------------------------ TSpeedButton

TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 23, 22);
}

void TSpeedButton::SetGlyph(TBitmap glyph) {
    glyph_ = std::move(glyph);
    Changed(Change::Picture);
}

bool TSpeedButton::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Glyph")
        SetGlyph(RegisteredPicture(value));
    else if (name == "Flat")
        flat_ = ParseBool(value);
    else if (name == "Layout") {
        // Checked before the assignment, so a rejected text leaves the layout as it was.
        if (value != "blGlyphTop" && value != "blGlyphLeft")
            throw Exception("Invalid property value: " + std::string(value));
        glyphAbove_ = value == "blGlyphTop";
    } else
        return TControl::SetProperty(name, value);
    Changed(Change::Style);
    return true;
}

// --------------------------------------------------------------- TSplitter

TSplitter::TSplitter(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 3, 100);
    SetAlign(TAlign::alLeft);
    SetCursor(TCursor::crHSplit);
}

// The neighbour must have the splitter's alignment and touch it exactly: a left-aligned control at
// 0 with width 120 matches a splitter at 120. A control shrunk to width 0 still matches when its
// left edge equals the splitter's, so it can be dragged open again. The first match in the
// parent's list wins.
TControl* TSplitter::ResizedControl() const {
    if (!Parent())
        return nullptr;
    for (TControl* c : Parent()->Controls()) {
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        bool adjacent = false;
        switch (Align()) {
        case TAlign::alLeft:
            adjacent = c->Left() + c->Width() == Left();
            break;
        case TAlign::alRight:
            adjacent = c->Left() == Left() + Width();
            break;
        case TAlign::alTop:
            adjacent = c->Top() + c->Height() == Top();
            break;
        case TAlign::alBottom:
            adjacent = c->Top() == Top() + Height();
            break;
        default:
            break;
        }
        if (adjacent)
            return c;
    }
    return nullptr;
}

void TSplitter::UserDrag(int position) {
    TControl* control = ResizedControl();
    // A null control also covers a missing parent, so Parent() can be dereferenced below.
    if (!control || !Showing() || !EnabledInParents())
        return;
    const bool horizontal = Align() == TAlign::alLeft || Align() == TAlign::alRight;
    int newSize = 0;
    switch (Align()) {
    case TAlign::alLeft:
        newSize = position - control->Left();
        break;
    // The far edge stays fixed here: with the control at 300, width 100, and a 3 pixel splitter
    // dropped at 250, the new width is 400 - 253 = 147.
    case TAlign::alRight:
        newSize = control->Left() + control->Width() - (position + Width());
        break;
    case TAlign::alTop:
        newSize = position - control->Top();
        break;
    // Only alBottom gets here, because ResizedControl finds nothing for the remaining alignments.
    default:
        newSize = control->Top() + control->Height() - (position + Height());
        break;
    }
    // The largest size leaves MinSize to the rest of the parent's client
    // area besides the other controls on the same axis.
    TRect area = Parent()->AlignRect();
    int maxSize = (horizontal ? area.Width() : area.Height()) - minSize_;
    for (TControl* c : Parent()->Controls()) {
        if (!c->Visible())
            continue;
        if (horizontal && (c->Align() == TAlign::alLeft || c->Align() == TAlign::alRight))
            maxSize -= c->Width();
        if (!horizontal && (c->Align() == TAlign::alTop || c->Align() == TAlign::alBottom))
            maxSize -= c->Height();
    }
    // The loop also subtracted the resized control, so its size is added back. In an area 400 wide
    // with MinSize 30, a control of 120 and a splitter of 3, the limit is 400 - 30 - 123 + 120 =
    // 367.
    maxSize += horizontal ? control->Width() : control->Height();
    // With MinSize 30, a drop giving 14 or less snaps to 0 and one giving 15 to 29 becomes 30;
    // without AutoSnap both become 30.
    if (newSize < minSize_)
        newSize = autoSnap_ && newSize < minSize_ / 2 ? 0 : minSize_;
    // When the parent is too small for both limits, the control's own minimum wins over the space
    // left to the rest.
    newSize = std::min(newSize, std::max(maxSize, minSize_));
    if (horizontal)
        control->SetWidth(newSize);
    else
        control->SetHeight(newSize);
    // Runs after the resize, so the handler sees the new size, and also when the limits left the
    // size unchanged.
    if (OnMoved)
        DispatchEvent([this] { OnMoved(this); });
}

bool TSplitter::SetProperty(std::string_view name, std::string_view value) {
    if (name == "MinSize")
        minSize_ = ParseInt(value);
    else if (name == "Beveled")
        beveled_ = ParseBool(value);
    else if (name == "AutoSnap")
        autoSnap_ = ParseBool(value);
    else if (name == "ResizeStyle")
        ; // the backend decides how a drag looks
    else
        return TControl::SetProperty(name, value);
    Changed(Change::Style);
    return true;
}

// ------------------------------------------------------------------ TBevel

TBevel::TBevel(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 50, 50);
}

bool TBevel::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Shape")
        shape_ = ParseBevelShape(value);
    else if (name == "Style")
        style_ = ParseBevelStyle(value);
    else
        return TControl::SetProperty(name, value);
    Changed(Change::Style);
    return true;
}

// ------------------------------------------------------------------ TImage

TImage::TImage(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 105, 105);
}

void TImage::SetPicture(TBitmap picture) {
    picture_ = std::move(picture);
    Changed(Change::Picture);
    // Must follow the assignment, since NaturalSize reads the stored picture.
    AdjustSize();
}

void TImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    Changed(Change::Picture);
}

void TImage::SetCenter(bool center) {
    center_ = center;
    Changed(Change::Picture);
}

// Without AutoSize or with an empty picture the current size is returned, so clearing the picture
// doesn't collapse the control.
TSize TImage::NaturalSize() const {
    if (AutoSize() && !picture_.Empty())
        return {picture_.Width(), picture_.Height()};
    return {Width(), Height()};
}

bool TImage::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Picture")
        SetPicture(RegisteredPicture(value));
    else if (name == "Stretch")
        SetStretch(ParseBool(value));
    else if (name == "Center")
        SetCenter(ParseBool(value));
    else
        return TControl::SetProperty(name, value);
    // No Changed call is needed here because each setter above has already notified the peer.
    return true;
}

} // namespace ui
