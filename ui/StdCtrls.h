#pragma once
// Standard controls: label, single-line edit, push button, list box, memo.
#include "ui/Control.h"

#include <string>
#include <vector>

namespace ui {

// A text. With AutoSize (the default) it sizes itself to its caption.
// The link look is three properties: crHandPoint cursor, clHotLight font
// colour, underlined font.
class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* owner);
    ControlKind Kind() const override { return ControlKind::Label; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool Transparent() const { return transparent_; }
    TSize NaturalSize() const override;
    bool SetProperty(std::string_view name, std::string_view value) override;

  private:
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool transparent_ = false;
};

// A single-line edit field.
class TEdit : public TWinControl {
  public:
    explicit TEdit(TComponent* owner);
    ControlKind Kind() const override { return ControlKind::Edit; }
    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    // Whether the field's text is in the system's input encoding
    // (sys::InputTextCodePage: what the user typed, as UTF-8, in any script)
    // rather than in the program's (Windows-1252 on Linux, the settings' text
    // on Windows).
    bool InputEncoding() const { return inputEncoding_; }
    void SetInputEncoding(bool on) { inputEncoding_ = on; }

    // Runs for every character typed; the handler may replace it (0 drops it).
    TKeyPressEvent OnKeyPress;

    // A character typed by the user. Returns the character the field takes
    // (0: none). The headless backend applies it to Text itself; a native
    // backend lets the widget do so and reports the result by UserEdited.
    char UserKeyPress(char key);
    // The native widget's text changed by typing.
    void UserEdited(std::string text);

    bool SetProperty(std::string_view name, std::string_view value) override;

  private:
    std::string text_;
    bool inputEncoding_ = false;
};

// A push button. When ModalResult is not 0 a click also sets the form's.
class TButton : public TWinControl {
  public:
    explicit TButton(TComponent* owner);
    ControlKind Kind() const override { return ControlKind::Button; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    bool Default() const { return default_; }
    bool Cancel() const { return cancel_; }
    void UserClick() override;
    bool SetProperty(std::string_view name, std::string_view value) override;

  private:
    TModalResult modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
};

// A single-selection list of lines. OnClick runs when the user selects a
// line with the mouse or the keyboard, not when the program sets ItemIndex.
class TListBox : public TWinControl {
  public:
    explicit TListBox(TComponent* owner);
    ControlKind Kind() const override { return ControlKind::ListBox; }

    const std::vector<std::string>& Items() const { return items_; }
    void AddItem(std::string item);
    void ClearItems();
    void SetItems(std::vector<std::string> items);
    // Whether the items are UTF-8 rather than the program's text (the
    // Windows code page), so that they show every script on every system.
    bool Utf8Items() const { return utf8Items_; }
    void SetUtf8Items(bool on);
    // Width in pixels of `item` (in the items' encoding) in the list's font.
    int ItemWidth(std::string_view item) const;
    // -1 when nothing is selected.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    // Width in pixels the list can scroll horizontally.
    int HorizontalExtent() const { return horizontalExtent_; }
    void SetHorizontalExtent(int extent);

    // The user selected line `index` (mouse or keyboard): selects it and
    // runs OnClick. An index outside the list selects nothing and runs
    // nothing.
    void UserSelect(int index);

    bool SetProperty(std::string_view name, std::string_view value) override;

  private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    int itemHeight_ = 13;
    int horizontalExtent_ = 0;
    bool utf8Items_ = false;
};

// A multi-line text box.
class TMemo : public TWinControl {
  public:
    explicit TMemo(TComponent* owner);
    ControlKind Kind() const override { return ControlKind::Memo; }

    const std::vector<std::string>& Lines() const { return lines_; }
    void AddLine(std::string line);
    void ClearLines();
    // The lines joined with CR LF, and the reverse (breaks at CR LF, CR, LF).
    std::string Text() const;
    void SetText(std::string_view text);

    bool ReadOnly() const { return readOnly_; }
    TAlignment Alignment() const { return alignment_; }
    bool WordWrap() const { return wordWrap_; }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    bool Border() const { return border_; }
    bool Ctl3D() const { return ctl3D_; }

    bool SetProperty(std::string_view name, std::string_view value) override;

  private:
    std::vector<std::string> lines_;
    bool readOnly_ = false;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = TScrollStyle::ssNone;
    bool border_ = true;
    bool ctl3D_ = true;
};

} // namespace ui
