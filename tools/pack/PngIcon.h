#pragma once
// A PNG picture given as the book's icon: packers take PNG icons, so one that
// Windows can show (square, at most 256 pixels) becomes an icon file holding
// it; Windows scales it to the sizes it shows.
#include <string>

bool IsPngPicture(const std::string& bytes);

// The icon file (.ico) holding the PNG picture. Throws PackError naming
// `path` and the command that makes an icon of it when the picture is not
// square, larger than 256 pixels or damaged.
std::string IconFileOfPng(const std::string& png, const std::string& path);
