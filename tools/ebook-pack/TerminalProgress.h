#pragma once
// How far a long command has come, as one line on standard error updated in
// place: only on a terminal, only once the command has taken a moment, and
// cleared at the end so that what follows starts on a clean line.
#include "tools/pack/BookBuilder.h"

#include <string>

// "packing 1200 of 3000 entries"; empty (nothing shown) when standard error
// is no terminal or `quiet` (machine-read output such as --json).
PackProgress TerminalProgress(const std::string& verb, bool quiet = false);
