#pragma once
// Small value types and enumerations shared by every class of the library.
#include "ui/Colors.h"

#include <cstdint>
#include <functional>

namespace ui {

class TObject;

// Colours and their names live in Colors.h.
inline constexpr TColor kSystemColorBase = clSystemColor;

inline bool IsSystemColor(TColor color) {
    return (color & kSystemColorBase) != 0;
}
// Red, green and blue of a plain (non-system) colour.
inline std::uint8_t RedOf(TColor c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
inline std::uint8_t GreenOf(TColor c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
inline std::uint8_t BlueOf(TColor c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

struct TPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const TSize&) const = default;
};

// Left, top, right, bottom edges (right and bottom exclusive).
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const TRect&) const = default;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum class TCursor { crDefault, crArrow, crHourGlass, crHandPoint, crHSplit, crVSplit, crIBeam };

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Form frames.
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
struct TBorderIcons {
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
    bool operator==(const TBorderIcons&) const = default;
};
enum class TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// Panel bevels and bevel shapes.
enum class TPanelBevel { bvNone, bvLowered, bvRaised };
enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
enum class TBevelStyle { bsLowered, bsRaised };

// The keys a program binds to its own commands, named apart from any
// toolkit; a backend reports every other key as kNone. The mouse wheel
// turned with a modifier held comes as kWheelUp (away from the user) or
// kWheelDown.
enum class TKey {
    kNone,
    kLeft,
    kRight,
    kHome,
    kEscape,
    kF5,
    kF6,
    kPlus,
    kMinus,
    kZero,
    kF,
    kP,
    kWheelUp,
    kWheelDown
};
struct TKeyStroke {
    TKey key = TKey::kNone;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool operator==(const TKeyStroke&) const = default;
};

// Result of a modal form: 0 while it runs.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;

// Event handlers. The sender is the control or form that raised the event.
using TNotifyEvent = std::function<void(TObject* sender)>;
// The handler may replace the character; 0 swallows it.
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
// True when the handler acted on the key: it then goes no further.
using TShortcutEvent = std::function<bool(TObject* sender, const TKeyStroke& stroke)>;

} // namespace ui
