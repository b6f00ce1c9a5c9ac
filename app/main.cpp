// The reader program's entry point with the platform's native windows.
#include "app/MainSequence.h"
#include "archive/Relocation.h"
#include "ui/Application.h"
#include "ui/NativeBackend.h"

#ifdef _WIN32
#include "delivery/eProtocol.h"
#endif

int main() {
    std::unique_ptr<ui::Backend> backend = ui::CreateNativeBackend();
    ui::TApplication application(*backend);
#ifdef _WIN32
    // The application's initialisation joins COM and registers the page
    // protocol handler's class object for this process.
    ui::TApplication::AddInitializeHook(RegisterProtocolClassObject);
#endif
    // Relocation and hand-over come first: before any window exists.
    return RunProgram([] { RunRelocationStep(); });
}
