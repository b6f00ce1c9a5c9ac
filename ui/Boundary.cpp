#include "ui/Boundary.h"

#include "sys/Exception.h"
#include "ui/Application.h"

namespace ui {

void ReportAtBoundary(const char* message) noexcept {
    try {
        if (Application)
            Application->ShowException(Exception(message));
    } catch (...) {
        // Even the report failed (no memory): the message is lost, the program goes on.
    }
}

} // namespace ui
