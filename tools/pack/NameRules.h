#pragma once
// The names ebook-pack gives entries, and the names it refuses because the
// reader could not serve or extract them safely.
#include <string>

// The entry name for a file's path relative to the book's folder ("/" between
// levels): ASCII letters in capitals, every other byte unchanged.
std::string EntryNameForPath(const std::string& relativePath);

// Why `name` cannot be an entry name, or the empty text when it can.
std::string ProblemWithEntryName(const std::string& name);

// An entry name as shown in a message: control bytes as "?", and a name longer
// than any file path cut short with its length, so that a hostile book cannot
// flood the terminal.
std::string NameForMessage(const std::string& name);
