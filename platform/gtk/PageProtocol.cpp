// How protocol mode reaches the page scheme: page delivery asks the port
// installed here for the scheme to use.
#include "delivery/PageAddress.h"
#include "delivery/eProtocol.h"
#include "platform/gtk/PageScheme.h"

#if __has_include("delivery/PageProtocolPort.h")
#include "delivery/PageProtocolPort.h"

namespace gtkui {

void InstallPageProtocolPort() {
    SetPageProtocolPort({[] {
                             RegisterPageScheme(webkit_web_context_get_default());
                             return std::string(kPageScheme);
                         },
                         [] {}});
}

} // namespace gtkui
#else
namespace gtkui {
void InstallPageProtocolPort() {}
} // namespace gtkui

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
#endif
