#pragma once
// Places no exception may leave: a window procedure, a COM method. On i686
// Windows the unwinder cannot pass the system's frames between such a place
// and the message loop (DWARF unwinding), and the program would end.
#include <exception>

namespace ui {

// Shows the message through the application's error report; does nothing
// when there is no application object. Never throws.
void ReportAtBoundary(const char* message) noexcept;

// Runs `body`; an exception from it is reported and goes no further.
// Returns false when that happened.
template <class Body> bool RunAtBoundary(Body&& body) noexcept {
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        ReportAtBoundary(error.what());
    } catch (...) {
        ReportAtBoundary("Unknown exception");
    }
    return false;
}

} // namespace ui
