#pragma once
// The class library's pictures: the decoded picture of format/Bitmap.h, read
// from a stream or found by name among the built-in pictures.
#include "format/Bitmap.h"

#include <string>
#include <string_view>

namespace ui {

class TMemoryStream;

// The controls' picture type (TImage, TSpeedButton), spelled as the class
// library's own.
using format::TBitmap;

// Reads a Windows bitmap file from the stream's position to its end into
// `bitmap`. Throws Exception "Bitmap image is not valid" for anything else;
// the bitmap is unchanged then.
void LoadFromStream(TBitmap& bitmap, TMemoryStream& stream);

// Built-in pictures by name, for the "Picture" and "Glyph" properties of
// form definitions. A module registers its artwork (Windows bitmap files)
// before building its forms.
void RegisterPicture(std::string name, std::string bmpFile);
// Decodes the picture of that name; throws Exception when none is registered.
TBitmap RegisteredPicture(std::string_view name);

} // namespace ui
