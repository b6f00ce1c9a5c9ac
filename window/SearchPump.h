#pragma once
// What the full-text search does between stretches of its scan.
#include "ui/Forms.h"

// Ends a running search once the program is ending.
struct ESearchEnded {};

// Lets the window handle its pending messages. When the program is ending
// (the window was closed meanwhile; its closing steps have run already), hides
// the window and throws ESearchEnded, so the scan stops at once and the
// program ends without showing the rest of a long search.
void PumpSearch(ui::TForm& window);
