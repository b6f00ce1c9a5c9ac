// Parts of a scan on threads of their own.
#include "sys/Parallel.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace sys {

std::size_t ParallelParts() {
    constexpr std::size_t kMost = 8; // beyond that the memory is the limit
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMost);
}

bool BackgroundWorkAllowed() {
    return true;
}

namespace {

// The thread of a StartBeside, joined by the last holder of its finishing call.
struct Beside {
    std::thread thread;
    std::exception_ptr error;
    ~Beside() {
        if (thread.joinable())
            thread.join();
    }
};

} // namespace

std::function<void()> StartBeside(std::function<void()> work) {
    auto beside = std::make_shared<Beside>();
    Beside* const state = beside.get();
    try {
        beside->thread = std::thread([state, work] {
            try {
                work();
            } catch (...) {
                state->error = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        return work; // no thread to be had: the work runs when finished
    }
    return [beside] {
        if (beside->thread.joinable())
            beside->thread.join();
        if (beside->error)
            std::rethrow_exception(std::exchange(beside->error, nullptr));
    };
}

void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::vector<std::exception_ptr> errors(count);
    const auto run = [&](std::size_t i) {
        try {
            work(i);
        } catch (...) {
            errors[i] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    try {
        for (std::size_t i = 1; i < count; ++i)
            threads.emplace_back(run, i);
    } catch (const std::system_error&) {
        // No more threads to be had: the rest run here.
    }
    for (std::size_t i = threads.size() + 1; i < count; ++i)
        run(i);
    if (count > 0)
        run(0);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

} // namespace sys
