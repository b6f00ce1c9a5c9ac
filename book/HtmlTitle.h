#pragma once
// The title a page gives itself: the one reading of titles for the text
// search, the home page's title in the settings and the contents items; and
// the plain search's own older rule, which differs on purpose.
#include <optional>
#include <string>
#include <string_view>

namespace book {

// The content of the page's first title element as written (references not
// decoded), read as a browser reads it: a start tag named title outside
// comments and scripts, up to its end tag. Nothing when the page has no
// title element or its first one never ends.
std::optional<std::string_view> TitleElementText(std::string_view page);

// The title the plain search lists for a hit: what stands between the first
// "<title>" and the first "</title>" of the page (`lowered`: the page with
// A-Z in small letters), blanks around it trimmed, references decoded in the
// system's text. Nothing when either is missing or they are out of order.
// It differs from TitleElementText on purpose: the plain search has always
// found the title so ("<TITLE lang=en>" gives none, a "<title>" in a comment
// counts), and the lines it lists stay as they were.
std::optional<std::string> PlainSearchTitle(std::string_view page, std::string_view lowered);

} // namespace book
