// The browser control of the windows (TEmbeddedWB) gets a WebKitGTK browser
// inside its parent's native container.
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/WebKitBrowser.h"

#if __has_include("delivery/EmbeddedWB.h")
#include "delivery/EmbeddedWB.h"

namespace gtkui {

void InstallBrowserFactory() {
    SetBrowserFactory([](TEmbeddedWB& control) -> std::unique_ptr<TBrowser> {
        GtkWidget* parent = ParentContainer(control);
        if (!parent)
            return nullptr;
        return std::make_unique<WebKitBrowser>(parent);
    });
}

} // namespace gtkui
#else
namespace gtkui {
void InstallBrowserFactory() {}
} // namespace gtkui
#endif
