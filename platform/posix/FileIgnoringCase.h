#pragma once
// Finding an extracted file as Windows would: the letter case of a path's
// ASCII letters does not matter.
#include <optional>
#include <string>

namespace sys {

// The path of the regular file below `folder` (ending in "/") that
// `relative` ("/" between levels) names, each level matched exactly when it
// exists and otherwise ignoring the case of ASCII letters (the first such
// name in byte order). Nothing when there is no such file, and for a
// relative path that is empty, absolute, holds a NUL, or has an empty, "." or
// ".." level.
std::optional<std::string> FindFileIgnoringCase(const std::string& folder,
                                                const std::string& relative);

} // namespace sys
