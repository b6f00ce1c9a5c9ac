#pragma once
// The per-eBook bookmark: the address of the page last on screen, kept for the
// current user. Windows keeps it in the registry, value "bookmark" of the key
// HKEY_CURRENT_USER\Software\KELVRA eBook\<ebookKey>; Linux in a small file
// of the user's configuration folder, under the same key names.
#include <string>

namespace sys {

// The stored address; empty when the eBook's key or its value is missing.
// Creates "\Software\KELVRA eBook" when missing. A key beginning with "\"
// starts at the root of the user's store; an empty key is the parent itself.
// Throws Exception when the value is not a string or the store fails.
std::string ReadBookmark(const std::string& ebookKey);

// Stores the address, creating the keys that are missing. Throws Exception
// when it cannot be written.
void WriteBookmark(const std::string& ebookKey, const std::string& address);

} // namespace sys
