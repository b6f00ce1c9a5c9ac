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

namespace gtk {

inline constexpr std::string_view kFolderScheme = "kelvra-folder";

// The address under which the browser reads the file at `path` (bytes as the
// file system has them, any byte kept): kFolderScheme + "://" + PageHost +
// the path, percent-escaped.
std::string FolderFileUri(const std::string& path);

// The file path an address of FolderFileUri asks for, query and fragment left
// off and escapes decoded; nothing for any other address, and for a path that
// holds a control byte once decoded.
std::optional<std::string> FolderFilePath(std::string_view uri);

// The browser reads files under the folder scheme, but the program sees the
// "file://" addresses the files have (the location, the bookmark): an address
// of the folder scheme becomes "file://" + its escaped path and what follows;
// any other address stays as it is.
std::string FileAddressOf(std::string_view uri);

// The other way, for addresses the program navigates to: a "file://" address
// (any letter case of the scheme) becomes the folder scheme's address of the
// same file, query and fragment kept; any other address stays as it is.
std::string FolderAddressOf(std::string_view address);

// Registers the scheme on the context once. A request is answered with the
// file below the extraction folder (PageBase) that the path names in any
// letter case; anything else fails as a missing file does.
void RegisterFolderScheme(WebKitWebContext* context);

} // namespace gtk
