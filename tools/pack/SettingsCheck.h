#pragma once
// The settings text as the reader will take it: sections and keys it does not
// read (with the nearest one it does: "titel: did you mean title?") and values
// it ignores (a width that is no number, a switch that is no 0 or 1), each by
// its line. Colours and DATA are the book check's (BookCheck.h).
#include <cstddef>
#include <string>
#include <vector>

struct SettingsProblem {
    std::size_t line; // counted from 1
    std::string what;
};

std::vector<SettingsProblem> CheckSettingsText(const std::string& text);

// The known name nearest to `name` ignoring letter case, if near enough to be
// a typo of it; empty otherwise.
std::string NearestName(const std::string& name, const std::vector<std::string>& known);
