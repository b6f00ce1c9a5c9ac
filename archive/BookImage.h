#pragma once
// The archive image: the program's own file in memory, and the lookup of its
// named, zlib-compressed entries.
#include "sys/Files.h"

#include <string>
#include <string_view>
#include <vector>

// The whole program file, byte for byte; empty until first loaded. The view
// stays valid until the image is replaced or emptied.
std::string_view ArchiveImage();

// Loads the running executable (or the file set with SetArchiveImagePath) as
// ArchiveImage, replacing its content: Linux maps the file, Windows reads it.
// Throws "Cannot open file %s" (the image keeps its content) or "Stream read
// error".
void LoadArchiveImage();
// Throws EStreamError "Stream read error" naming the file when another
// program truncated, extended or wrote the book's file since it was mapped
// (see sys::CheckFileImage). The entry reads below check it themselves; a
// scan over ArchiveImage itself checks when done.
void CheckArchiveImage();
// Where the system allows work beside the program's thread: starts reading
// and indexing the running executable now, so that the next LoadArchiveImage
// takes the result (or its error) instead of reading. The reader calls it
// before its window system starts.
void StartLoadingArchiveImage();

// Tools and tests: read this file instead of the running executable. An empty
// path goes back to the executable.
void SetArchiveImagePath(const std::string& path);

// Tests and tools: replace the image with the given bytes (the tool: a book
// mapped read-only), or empty it.
void SetArchiveImage(std::string bytes);
void SetArchiveImage(sys::FileImage image);
void ClearArchiveImage();

// The inflated content of an entry (any letter case, "/" between levels);
// empty when there is no such entry. Names longer than any file path
// (kMaxEntryNameLength bytes) are no entry. Throws EZDecompressionError when the
// entry is found but does not inflate.
std::string ReadEntry(const std::string& name);

// ReadEntry into `content`, reusing its storage (see InflateInto): for scans
// that read entry after entry.
void ReadEntryInto(const std::string& name, std::string& content);

// ReadEntryInto without a copy of the content where it can be shown in place
// (see InflateView): valid until the next read of an entry or change of
// `scratch`. For scans that only pass each content on, such as extraction.
std::string_view ReadEntryView(const std::string& name, std::string& scratch);

// The entry names of ArchiveImage in image order, exactly as ScanEntryNames
// gives them, taken from the lookup's index: a scan that then reads every
// entry walks the image once. Loads the image when it is empty.
std::vector<std::string> ArchiveEntryNames();

// Whether an entry of that name (any letter case) exists, empty or not.
bool EntryExists(const std::string& name);

// Writes the bytes to a file (a relative path resolves against the program's
// folder, which becomes the current directory). Empty bytes do nothing.
void SaveBytesToFile(const std::string& bytes, const std::string& path);
