#pragma once
// Whether a reader program still carries debug data. Every book carries its
// reader, so a reader built without stripping makes every book larger.
#include <string>
#include <vector>

// The names of the debug sections (".debug_*", ".zdebug_*") of a Windows (PE)
// or little-endian ELF program, in section table order. Empty for a stripped
// program and for bytes that are neither.
std::vector<std::string> DebugSectionNames(const std::string& program);
