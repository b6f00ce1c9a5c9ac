// How protocol mode reaches the page scheme: page delivery asks the port
// installed here for the scheme to use.
#include "delivery/PageProtocolPort.h"
#include "platform/gtk/PageScheme.h"

namespace gtk {

void InstallPageProtocolPort() {
    SetPageProtocolPort({[] {
                             RegisterPageScheme(webkit_web_context_get_default());
                             return std::string(kPageScheme);
                         },
                         [] {}});
}

} // namespace gtk
