/*
 * Keeps the help text, the manual pages and the shell completion in step with the tables they
 * describe. The tests walk CommandTable, ReaderTargets, SettingKeys, FlagPositions and the colour
 * names, and look for each entry in the generated text. Manual text is searched in its escaped
 * form, so expected strings go through Escaped first, and ExpectSoundRoff checks the pages line by
 * line.
 */
#include "tools/ebook-pack/Usage.h"

#include "format/Colors.h"
#include "tools/pack/ReaderTargets.h"
#include "tools/pack/SettingsReference.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the newline and yields no extra empty line after a final one.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// As man(7) text: hyphens escaped.
std::string Escaped(const std::string& text) {
    std::string out;
    // An option such as --help becomes \-\-help.
    for (char c : text)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Text lines of a manual page: no request unless a known one, no bare hyphen.
void ExpectSoundRoff(const std::string& page) {
    const std::set<std::string> requests = {".TH", ".SH", ".TP", ".RS", ".RE", ".PP", ".B",
                                            ".I",  ".BR", ".IR", ".br", ".nf", ".fi"};
    for (const std::string& line : Lines(page)) {
        if (line.starts_with(".")) {
            // A request without arguments has no space; find then returns npos and substr takes
            // the whole line, as for ".PP".
            EXPECT_TRUE(requests.count(line.substr(0, line.find(' ')))) << line;
            continue;
        }
        // In roff an apostrophe at the start of a line also introduces a request, so text there
        // would vanish from the page.
        EXPECT_FALSE(line.starts_with("'")) << line;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '-') {
                // Request lines were skipped above, so this rule covers text lines only.
                EXPECT_TRUE(i > 0 && line[i - 1] == '\\') << "bare hyphen: " << line;
            }
        }
    }
}

} // namespace

// --help, the manual page and the completion name every command and option
// of the one table.
TEST(Usage, HelpManualAndCompletionNameEveryCommandAndOption) {
    const std::string help = HelpText("");
    const std::string manual = EbookPackManual("9.8.7");
    const std::string completion = BashCompletion();
    for (const CommandHelp& command : CommandTable()) {
        EXPECT_TRUE(Holds(help, std::string("  ") + command.name)) << command.name;
        EXPECT_TRUE(Holds(manual, "\\fB" + Escaped(command.name) + "\\fR")) << command.name;
        EXPECT_TRUE(Holds(completion, command.name)) << command.name;
        std::string options;
        for (const OptionHelp& option : command.options) {
            EXPECT_TRUE(Holds(help, option.name)) << command.name << " " << option.name;
            EXPECT_TRUE(Holds(manual, "\\fB" + Escaped(option.name) + "\\fR")) << option.name;
            // Joins the names with single spaces in table order, the form the completion script
            // has to hold.
            options += options.empty() ? option.name : std::string(" ") + option.name;
        }
        // The completion offers exactly the command's options.
        if (!options.empty()) {
            // The closing quote directly after the last name makes an extra, missing or reordered
            // option fail. Commands without options have no such line to look for.
            EXPECT_TRUE(
                Holds(completion, std::string(command.name) + ") options=\"" + options + "\" ;;"))
                << command.name;
        }
    }
    for (const ReaderTarget& target : ReaderTargets()) {
        EXPECT_TRUE(Holds(manual, std::string("\\fB") + target.name + "\\fR")) << target.name;
        EXPECT_TRUE(Holds(completion, target.name)) << target.name;
    }
    EXPECT_TRUE(manual.starts_with(".TH EBOOK-PACK 1 \"\" \"kelvra 9.8.7\""));
}

TEST(Usage, HelpFitsATerminal) {
    // The limit counts bytes without the newline, so a character of several bytes uses up more
    // than one.
    for (const std::string& line : Lines(HelpText("")))
        EXPECT_LE(line.size(), 79u) << line;
}

TEST(Usage, ManualPagesAreSoundRoff) {
    ExpectSoundRoff(EbookPackManual("1.0"));
    ExpectSoundRoff(EbookSettingsManual("1.0"));
    ExpectSoundRoff(KelvraReaderManual("1.0"));
}

// ebook-settings(5) is the settings reference: every key with its default,
// every DATA position, every colour name.
TEST(Usage, SettingsManualHoldsTheWholeReference) {
    const std::string manual = EbookSettingsManual("1.0");
    for (const SettingKey& key : SettingKeys()) {
        // The tag is escaped as a whole in the check below. The font marks hold no hyphen and pass
        // unchanged, while hyphens in keys and defaults become \-. An empty default is printed as
        // the word "empty".
        const std::string tag =
            std::string("\\fB") + key.section + " " + key.key +
            "\\fR (default: " + (*key.defaultValue ? key.defaultValue : "empty") + ")";
        EXPECT_TRUE(Holds(manual, Escaped(tag))) << tag;
        EXPECT_TRUE(Holds(manual, Escaped(key.meaning))) << key.meaning;
    }
    for (const FlagPosition& flag : FlagPositions())
        EXPECT_TRUE(Holds(manual, Escaped(flag.meaning))) << flag.meaning;
    for (const std::string& colour : format::ColorNames())
        EXPECT_TRUE(Holds(manual, colour)) << colour;
    EXPECT_TRUE(Holds(manual, ".SH DATA, POSITION BY POSITION\n"));
}
