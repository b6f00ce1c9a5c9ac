#pragma once
// The pages `ebook-pack build` renamed for a letter-case clash: the book's
// map from their names as on disk (func.check_version.html beside
// func.CHECK_VERSION.html) to their fresh entry names. The build rewrites the
// links it finds; a link that a page's script builds from the name as on disk
// reaches the right page only through this map.
//
// The entry format::kRenamedPagesEntry holds one line a page: the path below
// the book's folder as on disk ("/" between levels), a TAB, the entry name;
// each line ends in LF. Lines without a TAB or with an empty side are passed
// over. Neither side holds a TAB or a line break: entry names take no
// control bytes.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace book {

// Path as on disk -> entry name.
using RenamedPages = std::map<std::string, std::string>;

std::string FormatRenamedPages(const RenamedPages& pages);
RenamedPages ParseRenamedPages(std::string_view text);

// ServedEntryName (book/PageAddress.h) with the renamed pages asked first:
// a name it tries that is a renamed page's path, letter case as written, is
// served from that page's entry; every other name as before.
std::optional<std::string> ServedEntryName(const std::string& name, const RenamedPages& renamed,
                                           const std::function<bool(const std::string&)>& isEntry);

// The entry of the loaded book (archive/BookImage.h) a request's name is
// served from: the above with the book's own map, or plain ServedEntryName
// when the book holds none. Both readers' page requests go through here.
std::optional<std::string> ServedBookEntry(const std::string& name);

} // namespace book
