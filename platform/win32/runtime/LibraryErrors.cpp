// How the C++ library reports misuse inside the Windows reader. Its own
// versions throw std::length_error and its kin, whose message strings bring
// the library's second, reference-counted string type along: some 80 KB of a
// statically linked program. These throw the program's general exception with
// the same message text instead, which the application reports like any other
// (the format of an out-of-range report is given as is, unfilled). Nothing in
// the program catches the library's exception types by name.
#include "sys/Exception.h"

#include <new>

namespace std {

void __throw_bad_alloc() {
    throw std::bad_alloc();
}

void __throw_bad_array_new_length() {
    throw std::bad_array_new_length();
}

void __throw_length_error(const char* what) {
    throw Exception(what);
}

void __throw_logic_error(const char* what) {
    throw Exception(what);
}

void __throw_out_of_range(const char* what) {
    throw Exception(what);
}

void __throw_out_of_range_fmt(const char* format, ...) {
    throw Exception(format);
}

void __throw_invalid_argument(const char* what) {
    throw Exception(what);
}

} // namespace std
