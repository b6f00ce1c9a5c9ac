// The Windows reader's own once, lock, per-thread slot and clock functions
// (linked in place of the thread library): exceptions on several threads at
// once, clean-up of per-thread slots when a thread ends, one-time
// initialisation under contention, the real-time clock. A plain program:
// GoogleTest needs the thread library these functions stand in for.
#include <pthread.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

int failures = 0;

void Check(bool holds, const char* what) {
    if (!holds) {
        std::printf("FAILED: %s\n", what);
        ++failures;
    }
}

#define CHECK(condition) Check((condition), #condition)

// Runs `body` on `count` threads started together and waits for all of them.
void OnThreads(int count, DWORD(WINAPI* body)(void*), void* argument) {
    std::vector<HANDLE> threads;
    for (int i = 0; i < count; ++i)
        threads.push_back(CreateThread(nullptr, 0, body, argument, 0, nullptr));
    for (HANDLE thread : threads) {
        CHECK(thread != nullptr);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}

DWORD WINAPI ThrowAndCatchMany(void* caught) {
    for (int i = 0; i < 200; ++i) {
        try {
            throw std::runtime_error("round " + std::to_string(i));
        } catch (const std::runtime_error& error) {
            if (error.what() == "round " + std::to_string(i))
                InterlockedIncrement(static_cast<volatile LONG*>(caught));
        }
    }
    return 0;
}

void ExceptionsOnSeveralThreadsAtOnceAreEachCaughtByTheirThrower() {
    volatile LONG caught = 0;
    OnThreads(4, ThrowAndCatchMany, const_cast<LONG*>(&caught));
    CHECK(caught == 4 * 200);
}

pthread_key_t slotKey;
volatile LONG cleanedUp = 0;
void CountCleanUp(void* value) {
    if (value == &slotKey)
        InterlockedIncrement(&cleanedUp);
}

DWORD WINAPI FillSlot(void* fill) {
    if (fill)
        pthread_setspecific(slotKey, &slotKey);
    return 0;
}

void SlotValuesAreCleanedUpWhenTheirThreadEndsAndEmptySlotsAreNot() {
    CHECK(pthread_key_create(&slotKey, CountCleanUp) == 0);
    OnThreads(3, FillSlot, &slotKey);
    OnThreads(2, FillSlot, nullptr);
    CHECK(cleanedUp == 3);
    CHECK(pthread_getspecific(slotKey) == nullptr);
}

pthread_once_t onceFlag = PTHREAD_ONCE_INIT;
volatile LONG initRuns = 0;
volatile LONG sawInitDone = 0;
void SlowInit() {
    Sleep(50);
    InterlockedIncrement(&initRuns);
}

DWORD WINAPI RunOnce(void*) {
    pthread_once(&onceFlag, SlowInit);
    if (initRuns == 1)
        InterlockedIncrement(&sawInitDone);
    return 0;
}

void OnceRunsItsFunctionOnceAndEveryCallerWaitsForIt() {
    OnThreads(4, RunOnce, nullptr);
    CHECK(initRuns == 1);
    CHECK(sawInitDone == 4);
}

void ClockGivesTheTimeSince1970() {
    timespec now{};
    CHECK(clock_gettime(CLOCK_REALTIME, &now) == 0);
    CHECK(std::llabs(static_cast<long long>(now.tv_sec) - std::time(nullptr)) <= 2);
    CHECK(now.tv_nsec >= 0);
    CHECK(now.tv_nsec < 1000000000);
}

} // namespace

int main() {
    ExceptionsOnSeveralThreadsAtOnceAreEachCaughtByTheirThrower();
    SlotValuesAreCleanedUpWhenTheirThreadEndsAndEmptySlotsAreNot();
    OnceRunsItsFunctionOnceAndEveryCallerWaitsForIt();
    ClockGivesTheTimeSince1970();
    std::printf(failures ? "%d failed\n" : "all passed\n", failures);
    return failures ? 1 : 0;
}
