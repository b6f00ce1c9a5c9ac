#pragma once
// Splitting of entry texts (the settings and the page list) into lines.
#include <string>
#include <vector>

// The lines of an entry's text:
// - bytes 0x00 to 0x20 are trimmed from both ends of the whole text;
// - a NUL ends the text, whatever follows it is dropped;
// - CR LF breaks lines; so do a lone CR and a lone LF, so that a text saved
//   with another system's line ends still reads line by line (the eBook
//   compiler itself writes CR LF);
// - a line break at the very end of the (cut) text starts no further line;
// - each line keeps at most its first 4096 bytes, longer lines are not wrapped;
// - an empty text gives exactly one empty line; blank lines inside remain.
std::vector<std::string> SplitEntryLines(const std::string& text);
