// The reader's terminate handler. The library's default one prints the type of
// an uncaught exception and pulls in the whole C++ name demangler to do so,
// some 46 KB of a program that has no console to print to. Defining the
// handler here keeps the library's copy out of the link; the program ends the
// same way, through abort.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
