#pragma once
// Small value types and enumerations shared by every class of the library.
#include <cstdint>
#include <functional>

namespace ui {

class TObject;

// A colour: low three bytes red, green, blue (from the lowest byte);
// 0x80000000 + n names system colour n of the platform's colour scheme.
using TColor = std::int32_t;
inline constexpr TColor kSystemColorBase = static_cast<TColor>(0x80000000u);
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
// System colours (index n of the Windows colour scheme).
inline constexpr TColor clWindow = kSystemColorBase + 5;
inline constexpr TColor clWindowText = kSystemColorBase + 8;
inline constexpr TColor clBtnFace = kSystemColorBase + 15;
inline constexpr TColor clBtnText = kSystemColorBase + 18;
inline constexpr TColor clHotLight = kSystemColorBase + 26;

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

} // namespace ui
