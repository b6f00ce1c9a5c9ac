#pragma once
// Keeps what ebook-pack writes off what it reads and off files it did not
// make: an author's page, settings or reader is never written over.
#include <cstdio>
#include <string>
#include <vector>

// A file a command reads, named as the author gave it ("the settings").
struct NamedInput {
    std::string what;
    std::string path;
};

// Throws PackError naming the file when the book written to `out` would
// replace something it must not: one of `inputs` (the same file by device
// and inode, or the same resolved path while `out` does not exist yet), a
// folder, a file in a folder that does not exist, or an existing file that is
// not an eBook (a page of `pageFolder` is named as such). An older book, or
// an empty file, is replaced.
void RefuseOutputOverInputs(const std::string& out, const std::vector<NamedInput>& inputs,
                            const std::string& pageFolder = {});

// True when the file holds at least one entry after its reader: the start
// marker twice. Reads no further than the second marker.
bool HoldsEntries(const std::string& path);

// A file created fresh beside `path` for writing, never one that was there:
// `path`.partial, or `path`.2.partial, `path`.3.partial ... when that exists.
struct FreshFile {
    std::FILE* file = nullptr;
    std::string path;
};
// Throws PackError naming `path` (what it is: `what`) when none can be made.
FreshFile CreateFileBeside(const std::string& path, const std::string& what);

// Why a write failed, in words: "the disk is full" and the like.
std::string WriteFailureCause(int error);
