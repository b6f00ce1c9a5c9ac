#pragma once
// The main window's form definition.
namespace ui {
struct FormDefinition;
}

// Designed places in the search panel that a splitter move keeps
// (TMainWindow::OnSplitterMoved): each control stays as far from the
// splitter's left edge as the definition puts it.
inline constexpr int kSearchSplitterLeft = 185;    // Splitter1, right of Panel2 (as wide)
inline constexpr int kQueryEditWidth = 164;        // Edit1
inline constexpr int kSearchAllButtonLeft = 113;   // Button1
inline constexpr int kCloseSearchButtonLeft = 157; // SpeedButton10

// Registers the built-in pictures it names and returns the definition.
const ui::FormDefinition& MainWindowLayout();

// Toolbar buttons sit this far apart: a button's width, 57 pixels, plus one.
inline constexpr int kToolButtonStep = 58;
