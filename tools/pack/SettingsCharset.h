#pragma once
// Settings texts as books made by ebook-pack carry them: UTF-8, marked as
// such (format/BookFormat.h), so that the Windows readers show their texts in
// any script whatever the system's code page.
#include <string>

// The author's settings text as UTF-8 with the mark: a UTF-8 or UTF-16 byte
// order mark tells the encoding (and is dropped); text without one is taken
// as UTF-8 when it is valid UTF-8. Text that is not (the author's ANSI code
// page, which cannot be told) and text whose charset key names something
// else are returned unchanged: the reader reads them as it reads every
// unmarked book.
std::string MarkedUtf8Settings(const std::string& text);
