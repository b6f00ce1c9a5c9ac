#pragma once
// Work split into parts that may run at the same time, for the few scans of a
// whole big book where one processor is the limit.
#include <cstddef>
#include <functional>

namespace sys {

// How many parts are worth making: the processors to be had (1 where the
// platform runs everything on one thread).
std::size_t ParallelParts();

// Whether work may run on a thread of its own beside the program's (false
// where the platform runs everything on one thread).
bool BackgroundWorkAllowed();

// Starts `work` on a thread of its own and returns what finishes it: a call
// that waits for the work to end and passes on its exception. Where no thread
// is to be had, the work runs in that call. Dropping the call waits too.
std::function<void()> StartBeside(std::function<void()> work);

// Runs work(0) .. work(count - 1), some on threads of their own, and returns
// when all have ended. The parts must share nothing they write. An exception
// of a part passes on after all have ended (the first part's first).
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

} // namespace sys
