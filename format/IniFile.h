#pragma once
// The in-memory INI reader: holds the lines of an INI text and answers reads.
// It bears a file name, but no file is ever read or written.
//
// Reading rules:
// - every line is trimmed (bytes 0x00 to 0x20 at both ends) first;
// - empty lines and lines starting with ";" are skipped;
// - "[name]" opens a section named by the trimmed text between the brackets;
// - inside a section, a line with "=" is a key line: key before the first "=",
//   value after it, both trimmed; lines before the first section are ignored;
// - section and key names match regardless of ASCII letter case; of sections
//   with the same name only the last counts, and within it the last
//   occurrence of a key;
// - values are literal (quotation marks stay); a present but empty value is
//   the empty text, not the default.
#include <string>
#include <vector>

namespace format {

class TMemIniFile {
  public:
    explicit TMemIniFile(std::string fileName);

    const std::string& FileName() const { return fileName_; }

    // Replaces the whole contents with these lines.
    void SetStrings(const std::vector<std::string>& lines);

    // The value, or defaultValue when the key is absent.
    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) const;
    // The value as an integer (see format/Convert.h for the notation), or
    // defaultValue when the key is absent, empty or not an integer.
    int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const;
    // An integer value: 0 is false, any other is true; defaultValue otherwise
    // (a word such as "true" is not an integer).
    bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const;

  private:
    struct Key {
        std::string name;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Key> keys;
    };

    const Key* Find(const std::string& section, const std::string& ident) const;

    std::string fileName_;
    std::vector<Section> sections_;
};

} // namespace format
