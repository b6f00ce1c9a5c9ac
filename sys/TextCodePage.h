#pragma once
// The code page of the program's texts (what edit fields give, what list
// boxes show).

namespace sys {

// The ANSI code page on Windows. On Linux 0: the controls give and take text
// that is UTF-8 when it is valid UTF-8 and Windows-1252 otherwise.
int TextCodePage();

// The code page of a field's text in the system's input encoding
// (ui::TEdit::SetInputEncoding): UTF-8 (65001) on Windows, whose fields give
// typed text as UTF-16; on Linux the same as TextCodePage.
int InputTextCodePage();

} // namespace sys
