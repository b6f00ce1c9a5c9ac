/*
 * Answers 0 to both code page queries, the second through the first.
 */
#include "sys/TextCodePage.h"

namespace sys {

int TextCodePage() {
    return 0;
}

int InputTextCodePage() {
    return TextCodePage();
}

} // namespace sys
