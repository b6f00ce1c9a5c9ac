/*
 * Goes through a settings text line by line and collects a message for each section, key or value
 * that the reader would not use. The table from SettingKeys decides what is known, and edit
 * distance against that table supplies the suggestions. Two flags carry the state from line to
 * line: whether a section header has been seen at all, and whether the current section is a known
 * one. Problems are only gathered, never thrown, and come out in line order.
 */
#include "tools/pack/SettingsCheck.h"

#include "book/EntryLines.h"
#include "sys/Text.h"
#include "tools/pack/NameRules.h"
#include "tools/pack/SettingsReference.h"

#include <algorithm>

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return LowerCaseAscii(a) == LowerCaseAscii(b);
}

// Edits (insert, delete, replace, swap of neighbours) from one to the other.
std::size_t Distance(const std::string& a, const std::string& b) {
    // Cell d[i][j] holds the edits needed to turn the first i characters of a into the first j of
    // b. The extra row and column stand for empty beginnings, which cost one edit for each
    // character.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // Swapped neighbours cost one edit instead of two changes: for "titel" and "title" the
            // last two letters are crossed, so the result is d[3][3] + 1 = 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// The reader's number notation: decimal, or hexadecimal after $ or 0x.
bool IsNumber(const std::string& text) {
    // Skips a sign and then a prefix, leaving i at the first digit: 1 for "-5", 1 for "$1F", 2 for
    // "0x1F". Empty text is fine here, as text[0] is then the null character, and it fails the
    // length test below, as do a lone sign and a bare prefix.
    std::size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
    const bool hex = text.compare(i, 1, "$") == 0 || text.compare(i, 2, "0x") == 0 ||
                     text.compare(i, 2, "0X") == 0;
    i += text.compare(i, 1, "$") == 0 ? 1 : (hex ? 2 : 0);
    if (i >= text.size() || text.size() - i > 10)
        return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), [&](char c) {
        return (c >= '0' && c <= '9') || (hex && std::isxdigit(static_cast<unsigned char>(c)));
    });
}

enum class ValueKind { Text, Number, Switch };

// The kind is not part of the SettingKeys table, so a new number or switch key must be added here
// too. A key left out counts as Text, and its value is then never questioned.
ValueKind KindOf(const std::string& section, const std::string& key) {
    const std::string name = LowerCaseAscii(section + "/" + key);
    if (name == "ceve/width" || name == "ceve/height" || name == "search/codepage")
        return ValueKind::Number;
    if (name == "ceve/max" || name == "ceve/resize" || name == "ceve/bookmark" ||
        name == "search/highlight")
        return ValueKind::Switch;
    return ValueKind::Text;
}

// The pointer leads into the static table of SettingKeys and stays valid; it is null when the
// section does not have that key.
const SettingKey* KeyOf(const std::string& section, const std::string& key) {
    for (const SettingKey& known : SettingKeys())
        if (SameName(known.section, section) && SameName(known.key, key))
            return &known;
    return nullptr;
}

// The problem of a value the reader does not take, or the empty text.
std::string ValueProblem(const SettingKey& key, const std::string& value) {
    const ValueKind kind = KindOf(key.section, key.key);
    const std::string shown = std::string(key.key) + "=" + NameForMessage(value);
    const std::string fallback = std::string(" and takes its default ") + key.defaultValue;
    // An empty number passes without a message, whereas an empty switch is reported below.
    if (kind == ValueKind::Number && !value.empty() && !IsNumber(value))
        return shown +
               ": the reader takes a number here (decimal, or hexadecimal after $), "
               "ignores \"" +
               NameForMessage(value) + "\"" + fallback;
    // The comparison is by text, so a switch set to 2 is reported although it is a number. The
    // message then says how the reader takes it, while for a word such as true it says that the
    // value is ignored and names the default.
    if (kind == ValueKind::Switch && value != "0" && value != "1")
        return shown + ": a switch is 1 or 0" +
               (IsNumber(value)
                    ? std::string(" (the reader takes any number but 0 as 1)")
                    : ", the reader ignores \"" + NameForMessage(value) + "\"" + fallback);
    return {};
}

} // namespace

std::string NearestName(const std::string& name, const std::vector<std::string>& known) {
    std::string nearest;
    // One more than the largest distance accepted, since the test below is strict. A five-letter
    // name may differ by max(2, 1) = 2 edits, a twelve-letter one by max(2, 4) = 4; longer names
    // are allowed more typing errors.
    std::size_t best = std::max<std::size_t>(2, name.size() / 3) + 1;
    for (const std::string& candidate : known) {
        const std::size_t distance = Distance(LowerCaseAscii(name), LowerCaseAscii(candidate));
        // Lowering the limit with each hit means that only a strictly closer candidate replaces
        // the current one; on a tie the earlier one in the list stays.
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

std::vector<SettingsProblem> CheckSettingsText(const std::string& text) {
    // Each section name once, in table order, which also settles ties between suggestions.
    std::vector<std::string> sections;
    for (const SettingKey& key : SettingKeys())
        if (std::find(sections.begin(), sections.end(), key.section) == sections.end())
            sections.push_back(key.section);
    std::vector<SettingsProblem> problems;
    std::string section;
    bool known = false, any = false;
    std::size_t number = 0;
    for (const std::string& raw : SplitEntryLines(text)) {
        // Counted before any line is skipped, so blank lines and comments are included and the
        // number matches the author's file.
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line.front() == ';')
            continue;
        // A lone "[" fails this test because its last character is no "]", so the length minus 2
        // below cannot go under zero.
        if (line.front() == '[' && line.back() == ']') {
            section = Trim(line.substr(1, line.size() - 2));
            any = true;
            known = std::any_of(sections.begin(), sections.end(),
                                [&](const std::string& s) { return SameName(s, section); });
            if (!known) {
                const std::string nearest = NearestName(section, sections);
                problems.push_back(
                    {number, "[" + NameForMessage(section) + "]: " +
                                 (nearest.empty() ? "" : "did you mean [" + nearest + "]? ") +
                                 "the reader reads no such section, nor any key in it"});
            }
            continue;
        }
        // The first equals sign divides the line; later ones belong to the value, so a=b=c is the
        // key a with the value b=c.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            problems.push_back({number, "\"" + NameForMessage(line) +
                                            "\" is no key=value line: the reader passes it over"});
            continue;
        }
        const std::string key = Trim(line.substr(0, equals));
        const std::string value = Trim(line.substr(equals + 1));
        if (!any) {
            problems.push_back({number, NameForMessage(key) +
                                            " comes before any [section]: the reader passes it "
                                            "over"});
            continue;
        }
        if (!known)
            continue; // said once, at its section
        // A known key has only its value checked; the search for a better name below is for
        // unknown keys.
        if (const SettingKey* setting = KeyOf(section, key)) {
            if (std::string problem = ValueProblem(*setting, value); !problem.empty())
                problems.push_back({number, problem});
            continue;
        }
        // One pass collects the keys of this section as candidates for a typing error and notes
        // whether another section has the very same key.
        std::vector<std::string> keys;
        std::string elsewhere;
        for (const SettingKey& setting : SettingKeys()) {
            if (SameName(setting.section, section))
                keys.push_back(setting.key);
            else if (SameName(setting.key, key))
                elsewhere = setting.section;
        }
        const std::string nearest = NearestName(key, keys);
        std::string what = NameForMessage(key) + ": ";
        // An exact name in another section outranks a similar one in this section: width under
        // [cInfo] is reported as belonging to [cEve], with no guess at a typing error.
        if (!elsewhere.empty())
            what += "the reader reads it in [" + elsewhere + "], not in [" + section + "]";
        else if (!nearest.empty())
            what += "did you mean " + nearest + "? the reader reads no key " + NameForMessage(key) +
                    " in [" + section + "]";
        else
            what += "the reader reads no such key in [" + section +
                    "] (every key: ebook-pack "
                    "settings)";
        problems.push_back({number, what});
    }
    return problems;
}
