#pragma once
// CPU time (user and system) of work in this process and in child programs,
// and medians of alternated runs.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

inline double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Action> double CpuSeconds(Action&& action) {
    const double start = ProcessCpuSeconds();
    action();
    return ProcessCpuSeconds() - start;
}

// Runs a program with its output to /dev/null; its CPU time, or -1 when it
// could not run or failed.
inline double ChildCpuSeconds(const std::vector<std::string>& command) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Medians of `measured` and `bound`, run one after the other `runs` times so
// that both see the same state of the machine, after one pair left out: the
// first run of either pays for cold caches and first-touched memory.
struct Pair {
    double measured;
    double bound;
};
inline Pair Alternate(int runs, const std::function<double()>& measured,
                      const std::function<double()>& bound) {
    std::vector<double> a, b;
    measured();
    bound();
    for (int i = 0; i < runs; ++i) {
        a.push_back(measured());
        b.push_back(bound());
    }
    return {Median(a), Median(b)};
}
