#pragma once
// ebook-pack extract: every page entry of the loaded book written below a
// folder, without ever writing outside it.
#include <functional>
#include <string>

// Called once for every entry that is not written, with the reason.
using UnpackProblem = std::function<void(const std::string& message)>;

// Writes the page entries of ArchiveImage below `folder` (created when
// missing), in image order; resource entries (.KELC) are not pages and are
// left out. Refuses a folder that holds anything unless `force`. Never follows
// a symbolic link found inside the folder. An entry whose name would leave the
// folder, that does not inflate or cannot be written is reported and passed
// over, and what a failed write left of its file is removed. The file `book`
// (the book being read) is never written over, however it is reached.
// Returns the number of entries reported; throws std::runtime_error when the
// folder itself cannot be used.
// `progress` is told of each entry passed.
std::size_t UnpackPages(const std::string& folder, bool force, const UnpackProblem& onProblem,
                        const std::string& book = {},
                        const std::function<void(std::size_t, std::size_t)>& progress = {});
