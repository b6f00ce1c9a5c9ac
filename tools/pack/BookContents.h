#pragma once
// The contents entry (book/Contents.h) of a book being built: from the
// author's contents file, or made from the page list.
#include "book/Contents.h"
#include "tools/pack/BookBuilder.h"
#include "tools/pack/BookCheck.h"
#include "tools/pack/ContentsFiles.h"

#include <optional>

// The items of a contents file with their pages resolved as links from the
// site's root are (any letter case, %XX decoded, the fragment kept, a file
// renamed for its capitals by its fresh name). An item that names no page
// takes its first child's page; if that has none either it is left out, and
// so is an item whose page is no page of the book: each said in `problems`,
// where = "FILE:LINE". An item without a title is titled by its page.
std::vector<book::ContentsItem> ResolveContents(const ContentsSource& source,
                                                const std::string& file,
                                                const std::vector<PageFile>& pages,
                                                const Renames& renames,
                                                std::vector<CheckProblem>& problems);

// One top item for each page of the page list text that is a page of the
// book, titled by the page's <title> (else its name as listed). `read` gives
// a page's bytes.
std::vector<book::ContentsItem>
PageListContents(const std::string& pageList, const std::vector<PageFile>& pages,
                 const Renames& renames, const std::function<std::string(const PageFile&)>& read);

// The title a page gives itself as UTF-8: its <title>, character references
// decoded, in the charset it declares (else UTF-8 when it is valid UTF-8, else
// Windows-1252); empty when it has none.
std::string PageTitleUtf8(const std::string& html);

// The book's contents entry as the options ask for it: --contents FILE, else
// made from --page-list unless --no-contents, else none. Throws PackError when
// the file cannot be read.
std::optional<BookEntry> ContentsEntry(const BuildOptions& options,
                                       const std::vector<PageFile>& pages, const Renames& renames,
                                       std::vector<CheckProblem>& problems);
