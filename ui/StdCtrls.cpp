#include "ui/StdCtrls.h"

#include "ui/Application.h"
#include "ui/Forms.h"
#include "ui/PropertyText.h"

namespace ui {

// ------------------------------------------------------------------ TLabel

TLabel::TLabel(TComponent* owner) : TControl(owner) {
    // A starting size; BuildForm later sets the bounds from the definition.
    SetBounds(0, 0, 65, 13);
    SetAutoSize(true);
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Changed(Change::Style);
}

TSize TLabel::NaturalSize() const {
    // Measuring text needs the application's backend. Without one, or with automatic sizing off,
    // the current size is the answer.
    if (!AutoSize() || !Application)
        return {Width(), Height()};
    Backend& backend = CurrentBackend();
    return {backend.TextWidth(Font(), Caption()), backend.TextHeight(Font())};
}

bool TLabel::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Alignment")
        SetAlignment(ParseAlignment(value));
    else if (name == "Transparent")
        transparent_ = ParseBool(value);
    else
        return TControl::SetProperty(name, value);
    return true;
}

// ------------------------------------------------------------------- TEdit

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    SetTabStop(true);
}

void TEdit::SetText(std::string text) {
    // Setting the same text again raises no change.
    if (text == text_)
        return;
    text_ = std::move(text);
    Changed(Change::Text);
}

char TEdit::UserKeyPress(char key) {
    // Returning 0 means the character is not to be entered.
    if (!Showing() || !EnabledInParents())
        return 0;
    // The key is captured by reference and returned after the handler, so a handler that takes it
    // by reference can replace it.
    if (OnKeyPress && !DispatchEvent([&] { OnKeyPress(this, key); }))
        return 0; // the failed handler's character is dropped
    return key;
}

void TEdit::UserEdited(std::string text) {
    // Stored without Changed, unlike SetText, because the edit was made in the control itself.
    text_ = std::move(text);
}

bool TEdit::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Text")
        SetText(std::string(value));
    else
        return TWinControl::SetProperty(name, value);
    return true;
}

// ----------------------------------------------------------------- TButton

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::UserClick() {
    if (!Showing() || !EnabledInParents())
        return;
    // The click handler may destroy the button, so the token is checked before modalResult_ is
    // read.
    auto alive = LifeToken();
    Click();
    if (alive.expired() || modalResult_ == mrNone)
        return;
    // Climbs the owners, not the parents, to the nearest form. For a button made by BuildForm that
    // is the first step, however deeply it is nested in panels.
    for (TComponent* c = Owner(); c; c = c->Owner())
        if (auto* form = dynamic_cast<TForm*>(c)) {
            form->SetModalResult(modalResult_);
            break;
        }
}

bool TButton::SetProperty(std::string_view name, std::string_view value) {
    // Two results are known by name; anything else must be a number, so another word throws from
    // ParseInt.
    if (name == "ModalResult")
        modalResult_ = value == "mrOk" ? mrOk : value == "mrCancel" ? mrCancel : ParseInt(value);
    else if (name == "Default")
        default_ = ParseBool(value);
    else if (name == "Cancel")
        cancel_ = ParseBool(value);
    else
        return TWinControl::SetProperty(name, value);
    return true;
}

// ---------------------------------------------------------------- TListBox

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 97);
    SetColor(clWindow);
    SetTabStop(true);
}

void TListBox::AddItem(std::string item) {
    items_.push_back(std::move(item));
    Changed(Change::Items);
}

void TListBox::ClearItems() {
    items_.clear();
    // The old index would refer to an item that is gone.
    itemIndex_ = -1;
    Changed(Change::Items);
}

void TListBox::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    itemIndex_ = -1;
    Changed(Change::Items);
}

void TListBox::SetUtf8Items(bool on) {
    if (on == utf8Items_)
        return;
    utf8Items_ = on;
    Changed(Change::Items);
}

int TListBox::ItemWidth(std::string_view item) const {
    Backend& backend = CurrentBackend();
    return utf8Items_ ? backend.Utf8TextWidth(Font(), item) : backend.TextWidth(Font(), item);
}

void TListBox::SetItemIndex(int index) {
    // Out-of-range values mean no selection: with three items, 0 to 2 are kept, while 3 becomes
    // -1.
    if (index < 0 || index >= static_cast<int>(items_.size()))
        index = -1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    Changed(Change::ItemIndex);
}

void TListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    Changed(Change::Extent);
}

void TListBox::SetHorizontalExtent(int extent) {
    horizontalExtent_ = extent;
    Changed(Change::Extent);
}

void TListBox::UserSelect(int index) {
    // A bad index is ignored here, whereas SetItemIndex would clear the selection.
    if (!Showing() || !EnabledInParents() || index < 0 || index >= static_cast<int>(items_.size()))
        return;
    SetItemIndex(index);
    // Runs even when the row was already selected and SetItemIndex changed nothing. A selection
    // made by the program through SetItemIndex causes no click.
    Click();
}

bool TListBox::SetProperty(std::string_view name, std::string_view value) {
    if (name == "ItemHeight")
        SetItemHeight(ParseInt(value));
    else if (name == "HorizontalExtent")
        SetHorizontalExtent(ParseInt(value));
    else
        return TWinControl::SetProperty(name, value);
    return true;
}

// ------------------------------------------------------------------- TMemo

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 89);
    SetColor(clWindow);
    SetTabStop(true);
}

void TMemo::AddLine(std::string line) {
    lines_.push_back(std::move(line));
    Changed(Change::Lines);
}

void TMemo::ClearLines() {
    lines_.clear();
    Changed(Change::Lines);
}

std::string TMemo::Text() const {
    std::string text;
    // The last line gets a line break as well: lines "a" and "b" give "a\r\nb\r\n".
    for (const std::string& line : lines_)
        text += line + "\r\n";
    return text;
}

// Splits at "\r\n", "\r" or "\n" and keeps empty lines in between: "a\r\nb\n\nc" becomes "a", "b",
// "" and "c". Changed is raised once for the whole text, not per line.
void TMemo::SetText(std::string_view text) {
    lines_.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines_.emplace_back(text.substr(start, i - start));
        // Skips the second half of a "\r\n" pair, which would otherwise add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text ending in a line break adds no empty last line. For "a\r\n" start reaches 3, the text
    // size, so the result of Text() splits back into the same lines.
    if (start < text.size())
        lines_.emplace_back(text.substr(start));
    Changed(Change::Lines);
}

bool TMemo::SetProperty(std::string_view name, std::string_view value) {
    if (name == "ReadOnly")
        readOnly_ = ParseBool(value);
    else if (name == "Alignment")
        alignment_ = ParseAlignment(value);
    else if (name == "WordWrap")
        wordWrap_ = ParseBool(value);
    else if (name == "ScrollBars")
        scrollBars_ = ParseScrollStyle(value);
    else if (name == "BorderStyle")
        border_ = ParseFormBorderStyle(value) != TFormBorderStyle::bsNone;
    else if (name == "Ctl3D")
        ctl3D_ = ParseBool(value);
    else
        return TWinControl::SetProperty(name, value);
    // Reached only for the memo's own properties, since the base class call returns before it.
    Changed(Change::Style);
    return true;
}

} // namespace ui
