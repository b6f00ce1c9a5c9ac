#pragma once
// The claim a reader holds on the extraction folder it made: a marker file it
// writes inside and keeps locked while it runs. A reader that was killed (or
// lost its power) leaves the folder behind; the lock went with its process,
// so a later run can tell its leftovers from the folders of running readers
// and from anything else that happens to look alike.
#include <string>
#include <vector>

namespace sys {

// The marker's name inside a claimed folder.
inline constexpr const char* kClaimFileName = "kelvra-reader.claim";

// Writes the marker into `folder` (ending with the separator) and holds its
// lock until ReleaseFolderClaim or the end of the process. One claim at a
// time; false when the marker cannot be written or locked.
bool ClaimFolder(const std::string& folder);

// Lets go of the claim, leaving the marker in place; the folder can then be
// deleted (Windows deletes no file that is held open).
void ReleaseFolderClaim();

// Whether `folder` (ending with the separator) is a folder of the current
// user, not a link, holding the marker as ClaimFolder writes it, whose lock
// no running process holds.
bool FolderIsAbandoned(const std::string& folder);

// The names in `folder` (ending with the separator), "." and ".." left out;
// empty when it cannot be listed.
std::vector<std::string> FolderNames(const std::string& folder);

} // namespace sys
