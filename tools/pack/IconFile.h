#pragma once
// Icon files (.ico) as a program's resources hold them: each picture as an
// icon resource, and a group icon that lists them.
#include <stdexcept>
#include <string>
#include <vector>

class IconFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ProgramIcon {
    std::vector<std::string> pictures; // icon resources 1, 2, ...
    std::string group;                 // the group icon naming them by those numbers
};

// The largest icon file taken; real ones with a 256-pixel picture stay far
// below it.
inline constexpr std::size_t kMaxIconFileSize = 4 * 1024 * 1024;

// Splits an icon file's bytes into its pictures and builds the group icon.
// Throws IconFileError, saying what is wrong, for anything that is not an icon
// file with at least one picture, each a PNG or a bitmap inside the file.
ProgramIcon ReadIconFile(const std::string& bytes);
