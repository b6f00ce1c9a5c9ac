#include "window/HitFind.h"

#include "sys/WideText.h"
#include "ui/EmbeddedWB.h"

void THitFind::DocumentComplete(TEmbeddedWB& browser) {
    if (pending_.empty())
        return;
    const std::string query = std::move(pending_);
    pending_.clear();
    if (markAll_)
        browser.MarkOnPage(sys::AnsiToWide(query));
    else
        browser.FindOnPage(sys::AnsiToWide(query));
}
