#pragma once
// The commands of ebook-pack. Each returns the process's exit code; errors are
// thrown with a message for the user.
#include <string>
#include <vector>

int RunBuild(const std::vector<std::string>& args);
int RunList(const std::vector<std::string>& args);
int RunCat(const std::vector<std::string>& args);
int RunExtract(const std::vector<std::string>& args);
int RunCheck(const std::vector<std::string>& args);
int RunSearch(const std::vector<std::string>& args);
int RunSettings(const std::vector<std::string>& args);
int RunNew(const std::vector<std::string>& args);
int RunSign(const std::vector<std::string>& args);

struct ReaderTarget;

// Thrown for a command line that does not make sense; main adds a usage hint.
struct UsageError {
    std::string message;
};

// The --target of that name; a UsageError naming the known ones otherwise.
const ReaderTarget& TargetNamed(const std::string& name);
