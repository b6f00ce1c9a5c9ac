/*
 * Parses INI lines into sections and keys held in memory and answers typed reads from them.
 * SetStrings appends in file order and keeps duplicates; Find settles them at read time by
 * searching backwards. The typed reads build on one another: ReadBool calls ReadInteger, which
 * passes the found text to StrToIntDef.
 */
#include "format/IniFile.h"

#include "format/Convert.h"
#include "sys/Text.h"

namespace format {

namespace {

// Comparing sizes first avoids making two lower-case copies for names that cannot match.
bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && LowerCaseAscii(a) == LowerCaseAscii(b);
}

} // namespace

TMemIniFile::TMemIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

void TMemIniFile::SetStrings(const std::vector<std::string>& lines) {
    sections_.clear();
    for (const std::string& rawLine : lines) {
        const std::string line = Trim(rawLine);
        // The empty test must come first, since front() and back() need at least one character.
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            // A line that starts with "[" and ends with "]" has at least two characters, so size()
            // - 2 cannot wrap; "[]" opens a section with an empty name.
            sections_.push_back({Trim(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || sections_.empty())
            continue;
        // Only the first "=" splits the line: "a=b=c" gives key "a" and value "b=c".
        sections_.back().keys.push_back(
            {Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))});
    }
}

// Searching from the end makes the last section of a name, and the last key
// within it, win.
const TMemIniFile::Key* TMemIniFile::Find(const std::string& section,
                                          const std::string& ident) const {
    for (auto s = sections_.rbegin(); s != sections_.rend(); ++s) {
        if (!SameText(s->name, section))
            continue;
        for (auto k = s->keys.rbegin(); k != s->keys.rend(); ++k)
            if (SameText(k->name, ident))
                return &*k;
        // The search ends at the last section of that name, even when an earlier one holds the
        // key. A returned pointer is good only until SetStrings runs again.
        return nullptr;
    }
    return nullptr;
}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& defaultValue) const {
    const Key* key = Find(section, ident);
    return key ? key->value : defaultValue;
}

int TMemIniFile::ReadInteger(const std::string& section, const std::string& ident,
                             int defaultValue) const {
    const Key* key = Find(section, ident);
    return key ? StrToIntDef(key->value, defaultValue) : defaultValue;
}

bool TMemIniFile::ReadBool(const std::string& section, const std::string& ident,
                           bool defaultValue) const {
    // The default travels as 1 or 0, so an absent or non-numeric value yields it unchanged, while
    // "-1" and "$10" are true.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

} // namespace format
