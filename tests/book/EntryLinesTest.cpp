/*
 * Checks how the text of an entry is split into lines: the ends of the whole text are trimmed, CR
 * LF, CR and LF each break a line, a NUL after the leading trim ends the text, and a line is cut
 * at 4096 bytes. Each case goes through SplitEntryLines once.
 */
#include "book/EntryLines.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

struct SplitCase {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
};

TEST(SplitEntryLines, FollowsTheLineRules) {
    const std::string x4096(4096, 'x');
    // The s suffix keeps the bytes after a NUL, which a plain literal would lose. CR LF counts as
    // one break only in that order, so "a\n\rb" has an empty line in the middle. In the last case
    // y and 4200 x make 4201 bytes, of which y and 4095 x remain.
    const SplitCase cases[] = {
        {"empty text gives one empty line", "", {""}},
        {"only blanks and breaks", " \t\r\n\r\n \x01", {""}},
        {"CR LF breaks", "a\r\nb\r\nc", {"a", "b", "c"}},
        {"blank lines inside remain", "a\r\n\r\nb", {"a", "", "b"}},
        {"whole text trimmed, lines not",
         "\r\n\r\n  [cInfo] \r\n  title = T  \r\n\r\n",
         {"[cInfo] ", "  title = T"}},
        {"NUL ends the text", "a\r\nb\0c\r\nd"s, {"a", "b"}},
        {"break before NUL starts no line", "a\r\nb\r\n\0junk"s, {"a", "b"}},
        {"blank line before NUL stays", "a\r\n\r\n\0junk"s, {"a", ""}},
        {"leading NULs are trimmed, not a cut", "\0\0a\r\nb"s, {"a", "b"}},
        {"lone LF breaks", "a\nb\nc", {"a", "b", "c"}},
        {"lone CR breaks", "a\rb", {"a", "b"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF is two breaks", "a\r\r\nb", {"a", "", "b"}},
        {"high bytes kept", "\xE4\xF6\r\n\xFF", {"\xE4\xF6", "\xFF"}},
        {"line of 4096 kept whole", x4096 + "\r\nnext", {x4096, "next"}},
        {"line of 5000 cut to 4096", std::string(5000, 'x') + "\r\nnext", {x4096, "next"}},
        {"cut keeps the first bytes",
         std::string("y").append(4200, 'x'),
         {std::string("y") + x4096.substr(1)}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitEntryLines(c.text), c.lines) << c.what;
}

} // namespace
