#pragma once
// Facts about the running program and the start of other programs.
#include <string>

namespace sys {

// The first parameter on the program's command line, "" when there is none.
std::string FirstParameter();

// The byte at `offset` of the program's image as the loader mapped it (its
// headers are the file's first bytes, unchanged).
unsigned char ImageHeaderByte(unsigned offset);

// The folder in which a program started from a read-only medium keeps its
// copy, ending with a separator: the root of the Windows drive on Windows,
// the user's data folder on Linux.
std::string RelocationRoot();

// Starts a program with the given parameters (none when empty) and does not
// wait for it. Failures are not reported: the program simply does not run.
void StartProgram(const std::string& path, const std::string& parameters);

// Keeps the running program's own file held for as long as it runs, so that a
// hand-over waits for its end before deleting or replacing the file. Windows
// holds a running program's file itself; Linux takes a shared lock on it.
void HoldOwnExecutable();

// Lets a freshly written program file be started (Linux: execute permission
// wherever it may be read; Windows: nothing to do).
void MarkExecutable(const std::string& path);

#ifdef _WIN32
// The parameter at `index` (0 is the program) of a Windows command line:
// blanks separate parameters, double quotes group blanks and are dropped.
std::string CommandLineParameter(const char* commandLine, int index);
#endif

} // namespace sys
