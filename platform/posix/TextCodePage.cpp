#include "sys/TextCodePage.h"

namespace sys {

int TextCodePage() {
    return 0;
}

} // namespace sys
