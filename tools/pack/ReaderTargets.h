#pragma once
// The reader programs a book can carry, found by target name beside
// ebook-pack: installed (PREFIX/bin/ebook-pack with the readers in
// PREFIX/lib/kelvra/readers/<build>/) or in a build tree (build/linux/tools/
// ebook-pack with build/<build>/app/), so neither an unpacked package nor a
// build tree needs a path typed in.
#include <filesystem>
#include <string>
#include <vector>

struct ReaderTarget {
    const char* name;        // as given to --target
    const char* build;       // the preset that builds it, and its folder when installed
    const char* file;        // the reader program's file name
    const char* description; // one line, for --help
};

// Every target, the default (the 32-bit Windows product) first.
const std::vector<ReaderTarget>& ReaderTargets();

// The target of that name; throws std::invalid_argument naming the known ones.
const ReaderTarget& ReaderTargetNamed(const std::string& name);

// The places looked at, in order, for a target's reader when ebook-pack runs
// from toolFolder.
std::vector<std::filesystem::path> ReaderPlaces(const std::filesystem::path& toolFolder,
                                                const ReaderTarget& target);

// The first of ReaderPlaces that holds a file; empty when none does.
std::filesystem::path FindReader(const std::filesystem::path& toolFolder,
                                 const ReaderTarget& target);

// FindReader, or a std::runtime_error naming every place looked at.
std::filesystem::path RequireReader(const std::filesystem::path& toolFolder,
                                    const ReaderTarget& target);
