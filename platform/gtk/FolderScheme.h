#pragma once
// Folder mode on Linux. WebKit opens "file:" addresses with the letter case
// they are written in, while the pages of an eBook link their files in any
// case, as Windows allows. So the extracted files are read through a scheme of
// the reader's own that finds them as Windows would; they stay on disk as the
// extraction wrote them.
#include <webkit2/webkit2.h>

#include <optional>
#include <string>
#include <string_view>

namespace gtkui {

inline constexpr std::string_view kFolderScheme = "kelvra-folder";

// The address under which the browser reads the file at `path` (bytes as the
// file system has them, any byte kept): kFolderScheme + "://" + PageHost +
// the path, percent-escaped.
std::string FolderFileUri(const std::string& path);

// The file path an address of FolderFileUri asks for, query and fragment left
// off and escapes decoded; nothing for any other address.
std::optional<std::string> FolderFilePath(std::string_view uri);

// Registers the scheme on the context once. A request is answered with the
// file below the extraction folder (PageBase) that the path names in any
// letter case; anything else fails as a missing file does.
void RegisterFolderScheme(WebKitWebContext* context);

} // namespace gtkui
