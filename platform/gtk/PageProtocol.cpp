// The registration steps of protocol mode on Linux. The scheme itself is
// registered on the web context when the first browser is made; registering
// the page protocol only settles PageBase and lets the scheme serve entries.
#include "delivery/PageAddress.h"
#include "delivery/eProtocol.h"
#include "platform/gtk/PageScheme.h"

void RegisterProtocolClassObject() {}

void RevokeProtocolClassObject() {}

void RegisterPageProtocol() {
    std::string base = PageBaseFor(gtkui::kPageScheme);
    PageBase.assign(base.begin(), base.end());
    ProtocolMode = 1;
}

void UnregisterPageProtocol() {}

void ReleasePageProtocol() {
    PageBase.clear();
}
