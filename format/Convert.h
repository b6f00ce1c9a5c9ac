#pragma once
// Text-to-integer conversion: the integer notation of settings, colours and
// form definitions.
//
// Accepted notation: optional leading blanks, an optional sign, then either
// decimal digits or hexadecimal digits after "$", "x", "X", "0x" or "0X".
// Nothing may follow the digits. Decimal values must fit a 32-bit signed
// integer; hexadecimal values may use all 32 bits ("$FFFFFFFF" is -1), which is
// how colours such as $80000010 are written.
#include "sys/Exception.h"

#include <string>

namespace format {

// A text that is not a valid integer: "'<text>' is not a valid integer value".
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

// True and the value when the whole text is an integer; false otherwise
// (value unchanged).
bool TryStrToInt(const std::string& text, int& value);

// The integer the text holds; throws EConvertError otherwise.
int StrToInt(const std::string& text);

// The integer the text holds, or defaultValue.
int StrToIntDef(const std::string& text, int defaultValue);

} // namespace format
