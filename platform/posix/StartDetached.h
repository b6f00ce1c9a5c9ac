#pragma once
// Starting another program on Linux without a shell and without waiting.
namespace sys {

// Runs `arguments` (the program first, then its parameters, ending with a
// null) in a detached grandchild, so that no zombie is left and nobody waits
// for it. With `searchPath` the program is looked up in PATH. Failures pass
// unseen.
void StartDetached(char* const arguments[], bool searchPath);

} // namespace sys
