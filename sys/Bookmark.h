#pragma once
// The per-eBook bookmark: the address of the page last on screen, kept for the
// current user. Windows keeps it in the registry, value "bookmark" of the key
// HKEY_CURRENT_USER\Software\KELVRA eBook\<ebookKey>; Linux in a small file
// of the user's configuration folder, under the same key names.
#include <string>

namespace sys {

// The eBook's key below "Software\KELVRA eBook": the parts of `ebookKey`
// between backslashes, without empty parts and parts made of dots only,
// joined by single backslashes; empty for "KELVRA eBook" itself. Whatever a
// title holds ("\Software\...", "..\..", "\\"), its key stays below the
// product's own, so no eBook can write a value anywhere else.
std::string BookmarkKeyPath(const std::string& ebookKey);

// The stored address; empty when the eBook's key or its value is missing.
// Creates "\Software\KELVRA eBook" when missing; the eBook's key is
// BookmarkKeyPath(ebookKey) below it (a settings text: sys::TextToWide names
// it on Windows). A value that is not a string is no value. Throws Exception
// when the store fails.
std::string ReadBookmark(const std::string& ebookKey);

// Stores the address, creating the keys that are missing. Throws Exception
// when it cannot be written; the other eBooks' bookmarks stay as they were.
void WriteBookmark(const std::string& ebookKey, const std::string& address);

// Another value of the eBook's key, kept beside "bookmark" (the reader's zoom,
// the window's place): the same key, the same rules and failures. Reading a
// missing value gives the empty text.
std::string ReadBookValue(const std::string& ebookKey, const std::string& name);
void WriteBookValue(const std::string& ebookKey, const std::string& name, const std::string& value);

} // namespace sys
