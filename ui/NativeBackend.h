#pragma once
// The backend of the platform the program was built for (Win32 or GTK).
#include "ui/Backend.h"

#include <memory>

namespace ui {

// Makes the native backend; the program passes it to its TApplication.
std::unique_ptr<Backend> CreateNativeBackend();

} // namespace ui
