#pragma once
// Entry names as the scans of the archive image see them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The names of the entries in image order, as the extraction and the search
// scan for them: every start marker after the reader's own copy, up to the last
// ten bytes of the image, names the run of bytes up to the next 0xB6, trimmed.
// A marker with no 0xB6 after it up to the image's end, or with more bytes
// before it than any file path holds (kMaxEntryNameLength), is no entry. Duplicates
// and names that ReadEntry cannot find are listed as they stand.
std::vector<std::string> ScanEntryNames(std::string_view image);

// The same scan, handing each name to `onEntry` as it is found. `pump`, when
// given, is called at the start and again after every few thousand offsets,
// so that a long scan can keep a window responsive.
void ScanEntries(std::string_view image, const std::function<void(const std::string&)>& onEntry,
                 const std::function<void()>& pump = {});

// The extension of an entry name: from its last "." to the end, provided no
// "\" or ":" follows that dot; empty when there is none.
std::string EntryExtension(const std::string& name);

// True for resource entries: the extension (from the last "." with no "\" or
// ":" after it) is exactly ".KELC", letter case included.
bool IsResourceName(const std::string& name);

// True when a file written under `name` below a folder stays inside that folder:
// the name is not empty, not absolute, has no drive or stream colon, no ".."
// component and no component that Windows takes for a device (CON, NUL, COM1,
// ...). "/" and "\" both separate components, on every system.
bool StaysInsideFolder(const std::string& name);
