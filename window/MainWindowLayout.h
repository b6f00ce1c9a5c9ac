#pragma once
// The main window's form definition.
namespace ui {
struct FormDefinition;
}

// Registers the built-in pictures it names and returns the definition.
const ui::FormDefinition& MainWindowLayout();

// Toolbar buttons sit this far apart: a button's width, 57 pixels, plus one.
inline constexpr int kToolButtonStep = 58;
