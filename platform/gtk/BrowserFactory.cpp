// The browser control of the windows (TEmbeddedWB) gets a WebKitGTK browser
// inside its parent's native container.
#include "delivery/EmbeddedWB.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/WebKitBrowser.h"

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
