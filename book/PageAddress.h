#pragma once
// Page addresses of protocol mode: scheme + "://" + PageHost + "/" + entry name.
// Windows serves them under "http", the Linux port under its own scheme; both
// turn an address into an entry name with the one rule below.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The pseudo-host of every page address. One DNS label that no real host can
// carry: longer than the 15 characters of a NetBIOS computer name, and with
// hyphens, which no top-level domain holds; "invalid" says what it is.
inline constexpr std::string_view PageHost = "kelvra-pages-invalid";

// scheme + "://" + PageHost + "/", e.g. "http://kelvra-pages-invalid/".
std::string PageBaseFor(std::string_view scheme);

// The entry name an address asks for, or nothing when the address does not
// begin with PageBaseFor(scheme) (ASCII letter case ignored). The name is what
// follows the first occurrence of PageHost (exact case) and the one character
// after it, with every "%20" turned into a space and nothing else decoded;
// empty when PageHost occurs in the address only in another letter case.
std::optional<std::string> PageEntryName(std::string_view address, std::string_view scheme);

// The entry a page address is served from, given the name PageEntryName
// gave. That name is tried first, so every page found by it stays as it is.
// When it is not an entry: the name without its query part (site generators
// link "theme.css?2022.1"; no entry name holds a "?", and the page's scripts
// still see the query in their address) or fragment (WebKit passes
// "page.html#section" on to the handler), then that name with every
// percent-escape decoded ("%C3%A9" of a non-ASCII file name, "%28"). A name
// holding a control byte is never tried: "A.TXT%00.htm" must not reach a
// lookup that stops at the NUL. When none is an entry, the first name, whose
// lookup then finds nothing; nothing when that name holds a control byte.
std::optional<std::string> ServedEntryName(const std::string& name,
                                           const std::function<bool(const std::string&)>& isEntry);

// Whether a request with this Origin header ("" when it has none) comes from
// the book's own pages under `scheme`: none (a page, picture or frame of the
// book, or a same-origin read) or scheme + "://" + PageHost (ASCII letter case
// ignored). An outside page's read carries its own origin, or "null".
bool FromOwnPages(std::string_view origin, std::string_view scheme);

// The value of the header `name` (ASCII letter case ignored) in request
// headers of the form "Name: value\r\n...", without the blanks around it;
// "" when the headers hold no such line.
std::string HeaderValue(std::string_view headers, std::string_view name);

// The origin a request comes from, for FromOwnPages, where the browser names
// no Origin but the page that asks (Windows: the Referer): the scheme and host
// (and port) of that address, "" when there is none. An address that names no
// host gives "null", which no book's origin is.
std::string OriginOfAddress(std::string_view address);
