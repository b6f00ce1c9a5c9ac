#pragma once
// ebook-pack's commands and options in one table. --help, the manual page
// ebook-pack(1) and the bash completion are all made from it, so they name
// the same commands and options.
#include <string>
#include <vector>

struct OptionHelp {
    const char* name;  // e.g. "--out"
    const char* value; // what follows it, e.g. "BOOK", "N FILE"; empty for a switch
    const char* text;  // what it does, one paragraph
};

struct CommandHelp {
    const char* name;     // e.g. "build"
    const char* operands; // what follows the options, e.g. "BOOK"
    const char* text;     // what it does, one paragraph
    std::vector<OptionHelp> options;
};

const std::vector<CommandHelp>& CommandTable();

// The text of ebook-pack --help; `targets` is the closing part that lists the
// readers found for each --target.
std::string HelpText(const std::string& targets);

// ebook-pack(1) in man(7) format. `version` goes into its header.
std::string EbookPackManual(const std::string& version);

// ebook-settings(5): the settings reference turned into a manual page.
std::string EbookSettingsManual(const std::string& version);

// kelvra-reader(1): the Linux reader program.
std::string KelvraReaderManual(const std::string& version);

// A bash completion script for ebook-pack's commands, options and targets.
std::string BashCompletion();
