#pragma once
// Folder mode: every page entry written once into a fresh folder below the
// system's temporary folder, and the removal of that folder.
#include <functional>
#include <string>

// Removes the folders earlier runs left behind, creates the extraction
// folder, claims it, extracts into it and returns its address with "/"
// separators and a trailing "/" (PageBase in folder mode). Loads the image
// when it is empty. An entry that does not inflate or cannot be written stops
// the extraction with its exception; files written before it stay.
// `onFolderCreated` gets the address before the first entry is written, so
// that the caller can remove the folder at exit even when extraction fails.
using FolderCreated = std::function<void(const std::string& address)>;
std::string ExtractToTempFolder(const FolderCreated& onFolderCreated = {});

// Deletes the extraction folders that earlier runs left below `parent`
// (ending with the separator) when they were ended before their clean-up:
// only folders named as CreateFreshFolder names them that hold the claim of
// a reader that no longer runs (sys/FolderClaim.h). Anything else stays.
void RemoveAbandonedFolders(const std::string& parent);

// Writes every page entry of ArchiveImage below `folder` (ending with the
// system's separator), in one pass over the image: entries in image order,
// resource entries (.KELC) passed over, each entry's content as ReadEntry gives
// it, no file for an empty content. A name that would land outside the folder
// (absolute, drive, "..", device) is passed over.
void ExtractEntriesTo(const std::string& folder);

// Creates every missing folder level of an entry name ("/" or the system's
// separator between levels) below `root` (ending with the separator), the
// outermost first. A name without folder levels needs nothing.
void CreateFolderPath(const std::string& name, const std::string& root);

// `parent` + "TMP" + r1 + "-" + r2 with r1 = randomBelow(30000) and r2 =
// randomBelow(20000), created as a new folder. A path that already exists is
// never reused: new numbers are drawn until a folder that did not exist has
// been created. When creation fails for another reason, the last path is
// returned uncreated (the first file written there fails).
using RandomBelow = std::function<int(int limit)>;
std::string CreateFreshFolder(const std::string& parent, const RandomBelow& randomBelow);

// The shell's file operation on one source folder. `word` is COPY, DELETE, MOVE
// or RENAME in any letter case. True when the shell reports success; false,
// with nothing done, when the source is no folder or a path does not fit the
// request's 256-character buffers. Never throws.
bool ShellFileOperation(const std::string& word, bool renameOnCollision, bool noConfirmation,
                        bool silent, bool simpleProgress, const std::string& source,
                        const std::string& destination);

// Deletes a folder with all its content, without questions or recycle bin,
// letting go of this run's claim on it first. `folder` uses the system's
// separator and has none at its end.
bool DeleteFolderTree(const std::string& folder);
