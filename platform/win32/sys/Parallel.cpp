// The Windows reader keeps to one thread: its parts run one after another.
#include "sys/Parallel.h"

namespace sys {

std::size_t ParallelParts() {
    return 1;
}

bool BackgroundWorkAllowed() {
    return false;
}

std::function<void()> StartBeside(std::function<void()> work) {
    return work;
}

void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    for (std::size_t i = 0; i < count; ++i)
        work(i);
}

} // namespace sys
