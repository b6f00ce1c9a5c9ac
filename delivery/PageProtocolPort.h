#pragma once
// Protocol mode on systems whose browser cannot take over "http" (Linux):
// the port serves pages under a scheme of its own and tells page delivery
// which one. RegisterPageProtocol and UnregisterPageProtocol (PageProtocol.h)
// exist on every system; there they call the port set here.
#include <functional>
#include <string>

struct PageProtocolPort {
    // Makes the browser serve PageBaseFor(scheme) addresses from the archive
    // image and returns that scheme (for example "kelvra").
    std::function<std::string()> registerScheme;
    // Stops serving them.
    std::function<void()> unregister;
};

// Set once by the platform's port before the main window is created. Without
// a port, protocol mode registers nothing and PageBase uses "http", so pages
// do not load, as when a registration fails on Windows.
void SetPageProtocolPort(PageProtocolPort port);
