// The browser control of the windows (TEmbeddedWB) gets a WebKitGTK browser
// inside its parent's native container.
#include "platform/gtk/BrowserFactory.h"

#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/GtkBrowser.h"
#include "ui/EmbeddedWB.h"

namespace gtk {

void InstallBrowserFactory() {
    SetBrowserFactory([](TEmbeddedWB& control) -> std::unique_ptr<TBrowser> {
        if (!ParentContainer(control))
            return nullptr;
        return std::make_unique<GtkBrowser>(control);
    });
    // The view loads without a window as well: the first page is asked for
    // before the window's other controls are made.
    SetEarlyBrowserFactory([](TEmbeddedWB& control) -> std::unique_ptr<TBrowser> {
        return std::make_unique<GtkBrowser>(control);
    });
}

} // namespace gtk
