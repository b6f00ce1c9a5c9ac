// Protocol mode through the port's own scheme (systems other than Windows).
#include "delivery/PageProtocolPort.h"

#include "book/PageAddress.h"
#include "delivery/PageProtocol.h"

namespace {

// The function-local static is built on first use, so setting a port works even during static
// initialisation.
PageProtocolPort& Port() {
    static PageProtocolPort port;
    return port;
}

} // namespace

void SetPageProtocolPort(PageProtocolPort port) {
    Port() = std::move(port);
}

void RegisterPageProtocol() {
    // An unset port gives an empty function, which must not be called, so the scheme falls back to
    // "http".
    const std::string scheme = Port().registerScheme ? Port().registerScheme() : "http";
    const std::string base = PageBaseFor(scheme);
    // Widens byte by byte, which suits an ASCII address only.
    PageBase.assign(base.begin(), base.end());
    ProtocolMode = 1;
}

void UnregisterPageProtocol() {
    if (Port().unregister)
        Port().unregister();
}

void ReleasePageProtocol() {
    PageBase.clear();
}
