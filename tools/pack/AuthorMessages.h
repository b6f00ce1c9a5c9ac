#pragma once
// Messages about the author's own files that say what to do: a missing file
// or folder named as missing, a folder where a file was meant, a resource
// entry named by the file it came from, texts cut to a readable length.
#include <string>
#include <vector>

struct BookResources;
struct CheckProblem;

// The file's bytes; throws PackError "WHAT PATH: there is no such file" (or
// the first folder on the way that is missing), "...: it is a folder, not a
// file", or the system's cause.
std::string ReadAuthorFile(const std::string& path, const std::string& what);

// Throws PackError when `folder` is missing or is a file.
void RequireBookFolder(const std::string& folder);

// Problems of resource entries (XSE0.KELC ...) named by the author's file:
// "the splash picture splash.png (XSE0.KELC)".
void NameResourceFiles(std::vector<CheckProblem>& problems, const BookResources& resources);

// At most `most` bytes of `text`, then how long it was: a message quoting a
// huge value stays readable.
std::string CutForReading(const std::string& text, std::size_t most = 1000);
