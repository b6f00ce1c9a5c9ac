#pragma once
// The bookmark keeps the page on screen relative to the book ("GUIDE/X.HTM"),
// so that it opens again under whatever page base a later run has: folder
// mode extracts into a new folder at every run and deletes it at the end, and
// the two modes address pages differently.
#include <functional>
#include <optional>
#include <string>

// The page of the book that an address shows, relative to the book, or
// nothing for an address outside it. Pages of the book are addresses that
// begin with `pageBase` (this run's), protocol addresses (any scheme, "://",
// PageHost, "/"; "%20" decoded as there) and files of an extraction folder
// (a folder "TMP<number>-<number>", of this run or an earlier one; file
// addresses are percent-decoded). "\" and "/" are alike, letter case is
// ignored in the prefixes.
std::optional<std::string> PageOfBook(const std::string& address, const std::string& pageBase);

// What the bookmark stores for the address on screen: its page relative to the
// book, or, for an outside address (a web site the reader followed a link
// to), the address as it stands.
std::string BookmarkFor(const std::string& address, const std::string& pageBase);

// The address a stored bookmark opens: `pageBase` followed by the page when
// it names a page of the book that `isPage` accepts (stored relative, or as a
// whole address by an earlier version); the bookmark as stored when it is an
// outside address; empty, for the home page, otherwise. A "#" part is kept
// with the page it follows.
using IsPage = std::function<bool(const std::string& name)>;
std::string BookmarkAddress(const std::string& saved, const std::string& pageBase,
                            const IsPage& isPage);
