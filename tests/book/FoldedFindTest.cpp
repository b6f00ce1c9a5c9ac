// The search's page test against its definition: lower-case the page's A to
// Z, then look for the query's bytes.
#include "book/FoldedFind.h"
#include "sys/Text.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

bool ByDefinition(const std::string& text, const std::string& query) {
    return LowerCaseAscii(text).find(query) != std::string::npos;
}

TEST(HoldsFolded, Cases) {
    struct Case {
        std::string text, query;
        bool held;
    } cases[] = {
        {"<TABLE>", "table", true},
        {"Zq7", "zq7", true},
        {"zq", "zq7", false},
        {"", "", true},
        {"abc", "", true},
        {"\xC9t\xC9", "\xE9t\xE9", false}, // no letter outside A to Z changes
        {"\xE9t\xE9", "\xE9t\xE9", true},
        {"[\\]^_`{|}~@", "@", true}, // the bytes beside the letters stay
        {"[", "{", false},
        {std::string("a\0b", 3), std::string("\0B", 2), false},
        {std::string("a\0B", 3), std::string("\0b", 2), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoldsFolded(c.text, c.query), c.held) << c.text << " / " << c.query;
        EXPECT_EQ(ByDefinition(c.text, c.query), c.held) << c.text << " / " << c.query;
    }
}

// Texts of every length up to a few rounds of the wide compare, from a small
// alphabet so that near hits abound, with queries taken from them and changed.
TEST(HoldsFolded, AgreesWithTheDefinitionOnManyTexts) {
    std::uint32_t state = 7;
    const auto next = [&] { return state = state * 1103515245u + 12345u, state >> 16; };
    const char alphabet[] = {'a', 'A', 'b', 'B', 'z', 'Z', '@', '[', '`', '{', '\0', '\xC1'};
    int held = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string text(next() % 70, ' ');
        for (char& c : text)
            c = alphabet[next() % sizeof alphabet];
        std::string query;
        if (!text.empty() && next() % 4 != 0) {
            const std::size_t at = next() % text.size();
            query = LowerCaseAscii(text.substr(at, 1 + next() % 20));
            if (next() % 3 == 0)
                query[next() % query.size()] = alphabet[next() % sizeof alphabet] | 0x20;
        } else {
            query.resize(1 + next() % 4);
            for (char& c : query)
                c = LowerCaseAscii(std::string(1, alphabet[next() % sizeof alphabet]))[0];
        }
        const bool expected = ByDefinition(text, query);
        held += expected;
        ASSERT_EQ(HoldsFolded(text, query), expected) << text << " / " << query;
    }
    EXPECT_GT(held, 1000);
    EXPECT_LT(held, 3900);
}

} // namespace
