/*
 * Returns a callback that redraws one status line on a terminal, using a carriage return and an
 * erase so that each text replaces the one before; copies of the callback share one LineState,
 * which decides when to draw.
 */
#include "tools/ebook-pack/TerminalProgress.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Shown after half a second, then at most ten times a second.
constexpr auto kFirstAfter = std::chrono::milliseconds(500);
constexpr auto kEvery = std::chrono::milliseconds(100);

struct LineState {
    Clock::time_point start = Clock::now();
    // Read only while shown is true, so its starting value does not matter.
    Clock::time_point last;
    bool shown = false;
};

} // namespace

PackProgress TerminalProgress(const std::string& verb, bool quiet) {
    if (quiet || !::isatty(STDERR_FILENO))
        return {};
    auto state = std::make_shared<LineState>();
    return [state, verb](std::size_t done, std::size_t total) {
        const Clock::time_point now = Clock::now();
        // The last call only clears a line that was drawn; a command done within half a second
        // writes nothing.
        if (done == total) {
            if (state->shown)
                std::fputs("\r\033[K", stderr);
            state->shown = false;
            return;
        }
        if (now - state->start < kFirstAfter || (state->shown && now - state->last < kEvery))
            return;
        state->last = now;
        state->shown = true;
        std::fprintf(stderr, "\r\033[K%s %zu of %zu entries", verb.c_str(), done, total);
        std::fflush(stderr);
    };
}
