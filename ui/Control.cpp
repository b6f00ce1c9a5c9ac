/*
 * Holds the state all controls share, passes each change to an optional native peer, and lays out
 * children inside their parent. Setters store the value, call Changed, and where size or place
 * matters ask the parent to Realign. Realign sizes an AutoSize container from NaturalSize and then
 * lets AlignChildren hand out the client area edge by edge. Placing a child calls back into the
 * parent's Realign, so the aligning_, placing_ and realignAgain_ fields keep that recursion in
 * check. Peers follow the parent tree: they are created from the parent down and destroyed from
 * the children up.
 */
#include "ui/Control.h"

#include "ui/Application.h"
#include "ui/PropertyText.h"

#include <algorithm>

namespace ui {

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {}

// By now the derived parts are gone, so these calls run TControl's own versions. Leaving the
// parent takes this control off its list and lets the siblings close the gap.
TControl::~TControl() {
    DestroyPeers();
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    if (parent_) {
        // The peers go while the parent link still stands, and the link is cleared before the old
        // parent lays out its remaining children.
        DestroyPeers();
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        TWinControl* old = parent_;
        parent_ = nullptr;
        old->Realign();
    }
    parent_ = parent;
    if (parent_) {
        parent_->controls_.push_back(this);
        // A parent without a peer creates the child's later, in its own CreatePeers.
        if (parent_->GetPeer())
            CreatePeers(CurrentBackend());
        if (parentFont_)
            AdjustSize(); // the parent's font may differ
        // Passing this control as the trigger gives it the first say in the order along its edge.
        parent_->Realign(this);
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Besides saving work, this ends the exchange between child and parent: a layout that settles
    // on the same bounds causes no further calls.
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed(Change::Bounds);
    if (parent_)
        parent_->Realign(this);
}

void TControl::SetAlign(TAlign align) {
    if (align == align_)
        return;
    align_ = align;
    if (parent_)
        parent_->Realign(this);
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    Changed(Change::Visible);
    if (parent_)
        parent_->Realign(this);
}

// A control shows only when it and each of its ancestors are visible; the parents' own flags are
// left as they are.
bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_)
            return false;
    return true;
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Changed(Change::Enabled);
}

bool TControl::EnabledInParents() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->enabled_)
            return false;
    return true;
}

void TControl::SetCaption(std::string caption) {
    if (caption == caption_)
        return;
    caption_ = std::move(caption);
    Changed(Change::Caption);
    AdjustSize();
}

void TControl::SetHint(std::string hint) {
    hint_ = std::move(hint);
    Changed(Change::Hint);
}

void TControl::SetAccessibleName(std::string name) {
    accessibleName_ = std::move(name);
    // Shares the Hint notice, so a peer that handles it must refresh the accessible name as well
    // as the hint.
    Changed(Change::Hint);
}

void TControl::SetShowHint(bool show) {
    showHint_ = show;
    Changed(Change::Hint);
}

void TControl::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    Changed(Change::Color);
}

// Follows the parents up to the first control with a font of its own, or to the topmost one. The
// reference is into that control, so copy the font before changing anything.
const TFont& TControl::Font() const {
    if (parentFont_ && parent_)
        return parent_->Font();
    return font_;
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    // Setting a font ends inheritance; later changes to the parent's font pass this control by.
    parentFont_ = false;
    ParentFontChanged();
}

void TControl::SetFontColor(TColor color) {
    // Starts from the effective font, so an inherited face and size are kept when this control
    // gets its own copy.
    TFont font = Font();
    font.color = color;
    SetFont(font);
}

void TControl::SetFontBold(bool bold) {
    TFont font = Font();
    font.bold = bold;
    SetFont(font);
}

// The effective font of this control changed: tell it and the children that
// take their font from it.
void TControl::ParentFontChanged() {
    Changed(Change::Font);
    AdjustSize();
    // Only window controls have children. The walk stops at a child with its own font, since
    // nothing below it can inherit from here through it.
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : self->Controls())
            if (child->parentFont_)
                child->ParentFontChanged();
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    Changed(Change::Cursor);
}

void TControl::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_)
        return;
    autoSize_ = autoSize;
    // Switching it off leaves the last size in place, as AdjustSize then returns at once.
    AdjustSize();
}

int TControl::TextWidth(std::string_view text) const {
    return CurrentBackend().TextWidth(Font(), text);
}

void TControl::AdjustSize() {
    if (!autoSize_)
        return;
    // A container's size depends on its children's places, so Realign works out both together; a
    // plain control simply takes its natural size.
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        self->Realign();
        return;
    }
    TSize size = NaturalSize();
    SetBounds(left_, top_, size.cx, size.cy);
}

void TControl::Changed(Change what) {
    // Before the peer exists, a change lives only in the fields.
    if (peer_)
        peer_->Update(what);
}

std::unique_ptr<Peer> TControl::CreatePeer(Backend& backend) {
    return backend.CreatePeer(*this);
}

void TControl::CreatePeers(Backend& backend) {
    // An existing peer is kept, so calling this again is harmless to it.
    if (!peer_)
        peer_ = CreatePeer(backend);
}

void TControl::DestroyPeers() {
    peer_.reset();
}

void TControl::Repaint() {
    if (peer_)
        peer_->Repaint();
}

void TControl::BringToFront() {
    if (peer_)
        peer_->BringToFront();
}

// Input from the user is dropped when the control or a parent is hidden or disabled. Click itself
// makes no such check, so program code can call it regardless.
void TControl::UserClick() {
    if (Showing() && EnabledInParents())
        Click();
}

void TControl::Click() {
    if (OnClick)
        DispatchEvent([this] { OnClick(this); });
}

bool TControl::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Left")
        SetLeft(ParseInt(value));
    else if (name == "Top")
        SetTop(ParseInt(value));
    else if (name == "Width")
        SetWidth(ParseInt(value));
    else if (name == "Height")
        SetHeight(ParseInt(value));
    else if (name == "Align")
        SetAlign(ParseAlign(value));
    else if (name == "Visible")
        SetVisible(ParseBool(value));
    else if (name == "Enabled")
        SetEnabled(ParseBool(value));
    else if (name == "Caption")
        SetCaption(std::string(value));
    else if (name == "Hint")
        SetHint(std::string(value));
    else if (name == "ShowHint")
        SetShowHint(ParseBool(value));
    else if (name == "Color")
        SetColor(ParseColor(value));
    else if (name == "Cursor")
        SetCursor(ParseCursor(value));
    else if (name == "AutoSize")
        SetAutoSize(ParseBool(value));
    else if (name == "ParentFont") {
        // Turning this on hides the control's own font without erasing font_. A later Font line
        // starts from the inherited font and turns it off again, so the order of the lines
        // matters.
        parentFont_ = ParseBool(value);
        ParentFontChanged();
    } else if (name.starts_with("Font.")) {
        TFont font = Font();
        // The prefix is five characters long, so "Font.Color" is passed on as "Color".
        ApplyFontProperty(font, name.substr(5), value);
        SetFont(font);
    } else
        return TComponent::SetProperty(name, value);
    return true;
}

// ------------------------------------------------------------- TWinControl

TWinControl::~TWinControl() {
    // Children owned elsewhere stay alive but lose this parent.
    DestroyPeers();
    // The links are cut directly because SetParent would realign this half-destroyed container.
    // With a null parent_, a child destroyed later does not reach back into it.
    while (!controls_.empty()) {
        TControl* child = controls_.back();
        controls_.pop_back();
        child->parent_ = nullptr;
    }
}

void TWinControl::SetTabStop(bool stop) {
    tabStop_ = stop;
}

void TWinControl::SetFocus() {
    if (GetPeer())
        GetPeer()->SetFocus();
}

void TWinControl::CreatePeers(Backend& backend) {
    // The container's peer comes first, so that it exists when the children's peers are created.
    TControl::CreatePeers(backend);
    for (TControl* child : controls_)
        child->CreatePeers(backend);
}

void TWinControl::DestroyPeers() {
    // Children lose their peers before the container does, the last in the list first.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        (*it)->DestroyPeers();
    TControl::DestroyPeers();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    // Compared before the base call overwrites the old size. A mere move needs no new layout,
    // since children are placed relative to this control.
    bool resized = width != Width() || height != Height();
    TControl::SetBounds(left, top, width, height);
    if (resized)
        Realign();
}

// Computes the outer size that fits the visible children. Free controls count with their present
// bounds, aligned ones with their natural size. With inner.top 2, top children 20 and 30 high, a
// bottom inset of 2 and a frame of 4, the height is 2 + 50 + 2 + 4 = 58.
TSize TWinControl::NaturalSize() const {
    TRect inner = AlignRect();
    int insetRight = ClientWidth() - inner.right;
    int insetBottom = ClientHeight() - inner.bottom;
    int right = -1, bottom = -1;
    int stackedHeight = 0, stackedWidth = 0;
    for (TControl* c : controls_) {
        if (!c->Visible())
            continue;
        TSize natural = c->NaturalSize();
        switch (c->Align()) {
        case TAlign::alNone:
            right = std::max(right, c->Left() + c->Width());
            bottom = std::max(bottom, c->Top() + c->Height());
            break;
        case TAlign::alTop:
        case TAlign::alBottom:
            stackedHeight += natural.cy;
            right = std::max(right, inner.left + natural.cx);
            break;
        case TAlign::alLeft:
        case TAlign::alRight:
            stackedWidth += natural.cx;
            bottom = std::max(bottom, inner.top + natural.cy);
            break;
        case TAlign::alClient:
            right = std::max(right, inner.left + natural.cx);
            bottom = std::max(bottom, inner.top + natural.cy);
            break;
        }
    }
    if (stackedHeight > 0)
        bottom = std::max(bottom, inner.top + stackedHeight);
    if (stackedWidth > 0)
        right = std::max(right, inner.left + stackedWidth);
    // Without visible children the size stays.
    int width = right < 0 ? Width() : right + insetRight + (Width() - ClientWidth());
    int height = bottom < 0 ? Height() : bottom + insetBottom + (Height() - ClientHeight());
    return {width, height};
}

// Lays out the children, repeating while something asks for it. A nested call does not start a
// second layout: it is ignored while a child is being placed, and otherwise requests another
// round.
void TWinControl::Realign(TControl* trigger) {
    if (aligning_ > 0) {
        // While placing children their own requests are answered below.
        if (!placing_)
            realignAgain_ = true;
        return;
    }
    ++aligning_;
    // Sizing to the content moves the children, which may change the
    // content's size once more; a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        realignAgain_ = false;
        if (AutoSize()) {
            TSize size = NaturalSize();
            int width = Width(), height = Height();
            // The parent decides the width of a control aligned to its top, bottom or whole area,
            // so only the other direction follows the content. A top-aligned panel keeps its width
            // and fits its height.
            if (Align() != TAlign::alTop && Align() != TAlign::alBottom &&
                Align() != TAlign::alClient)
                width = size.cx;
            if (Align() != TAlign::alLeft && Align() != TAlign::alRight &&
                Align() != TAlign::alClient)
                height = size.cy;
            // The base version is called on purpose: the override would call Realign again and
            // request a needless round.
            TControl::SetBounds(Left(), Top(), width, height);
        }
        // The trigger leads only in the first round; later rounds go by the positions that round
        // produced.
        AlignChildren(round == 0 ? trigger : nullptr);
        if (!realignAgain_)
            break;
    }
    --aligning_;
}

namespace {

// Whether `a` goes before `b` among the controls of one edge.
bool InsertBefore(const TControl* a, const TControl* b, TAlign align) {
    switch (align) {
    case TAlign::alTop:
        // On equal positions the control already in the list stays first.
        return a->Top() < b->Top();
    case TAlign::alBottom:
        // The control reaching furthest down goes first and so ends up nearest the bottom edge. On
        // a tie the newcomer goes ahead of the one already listed.
        return a->Top() + a->Height() >= b->Top() + b->Height();
    case TAlign::alLeft:
        return a->Left() < b->Left();
    case TAlign::alRight:
        return a->Left() + a->Width() >= b->Left() + b->Width();
    default:
        return false;
    }
}

} // namespace

// Each placed control cuts its strip off rect, and the next gets what remains. In a 100 by 80
// area, a top child 20 high takes the full width, a left child 30 wide then spans 20 to 80, and a
// client child gets 30 to 100 by 20 to 80.
void TWinControl::AlignChildren(TControl* trigger) {
    TRect rect = AlignRect();
    for (TAlign align :
         {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        std::vector<TControl*> order;
        // The trigger starts the list, and the others are sorted in around it by position.
        if (trigger && trigger->Align() == align && trigger->Visible())
            order.push_back(trigger);
        for (TControl* c : controls_) {
            if (c == trigger || c->Align() != align || !c->Visible())
                continue;
            std::size_t j = 0;
            while (j < order.size() && !InsertBefore(c, order[j], align))
                ++j;
            order.insert(order.begin() + static_cast<std::ptrdiff_t>(j), c);
        }
        for (TControl* c : order) {
            TRect wanted;
            switch (align) {
            case TAlign::alTop:
                wanted = {rect.left, rect.top, rect.right, rect.top + c->Height()};
                break;
            case TAlign::alBottom:
                wanted = {rect.left, rect.bottom - c->Height(), rect.right, rect.bottom};
                break;
            case TAlign::alLeft:
                wanted = {rect.left, rect.top, rect.left + c->Width(), rect.bottom};
                break;
            case TAlign::alRight:
                wanted = {rect.right - c->Width(), rect.top, rect.right, rect.bottom};
                break;
            default:
                wanted = rect;
                break;
            }
            // The child's SetBounds calls this container's Realign; the flag marks that call as
            // expected, so it does not request a round by itself.
            placing_ = true;
            c->SetBounds(wanted.left, wanted.top, wanted.Width(), wanted.Height());
            placing_ = false;
            // A child that sized itself differently needs another round.
            if (c->BoundsRect() != wanted)
                realignAgain_ = true;
            // Uses the size the child really took, not the wanted one, so the next control follows
            // without a gap or overlap. Client children leave rect alone and share the same area.
            switch (align) {
            case TAlign::alTop:
                rect.top += c->Height();
                break;
            case TAlign::alBottom:
                rect.bottom -= c->Height();
                break;
            case TAlign::alLeft:
                rect.left += c->Width();
                break;
            case TAlign::alRight:
                rect.right -= c->Width();
                break;
            default:
                break;
            }
        }
    }
}

bool TWinControl::SetProperty(std::string_view name, std::string_view value) {
    // Other names go on to TControl and from there to TComponent, whose answer is returned for a
    // name none of the classes here handles.
    if (name == "TabOrder")
        SetTabOrder(ParseInt(value));
    else if (name == "TabStop")
        SetTabStop(ParseBool(value));
    else
        return TControl::SetProperty(name, value);
    return true;
}

} // namespace ui
