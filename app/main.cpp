// The reader program's entry point with the platform's native windows.
#include "app/MainSequence.h"
#include "app/Relocation.h"
#include "archive/BookImage.h"
#include "ui/Application.h"
#include "ui/NativeBackend.h"

int main() {
    // The book is read while the window system starts.
    StartLoadingArchiveImage();
    std::unique_ptr<ui::Backend> backend = ui::CreateNativeBackend();
    ui::TApplication application(*backend);
    // Relocation and hand-over come first: before any window exists.
    return RunProgram([] { RunRelocationStep(); });
}
