// The few thread primitives the C++ runtime of the Windows reader asks for
// (once-only initialisation, the locks around its exception and unwind tables,
// the per-thread slot of its exception state, the system clock), built on
// Win32 directly. The static thread library would otherwise come along whole,
// some 37 KB of thread, condition and reader-writer lock code the reader
// never uses. Linked into the i686 reader (and its test) only; the types are
// the thread library's own (once flag: long, lock: pointer-sized integer,
// key: unsigned).
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

namespace {

// Lock words hold -1 when statically initialised, 0 once initialised or
// released, 1 while held.
constexpr std::intptr_t kHeld = 1;

// Per-thread slots whose values are handed to a clean-up function when the
// thread ends (the runtime asks for one or two).
struct SlotCleanUp {
    DWORD key;
    void (*cleanUp)(void*);
};
SlotCleanUp slotCleanUps[8];
volatile LONG slotCleanUpCount = 0;

void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID) {
    if (reason != DLL_THREAD_DETACH)
        return;
    for (LONG i = 0; i < slotCleanUpCount; ++i) {
        const SlotCleanUp slot = slotCleanUps[i];
        void* value = slot.cleanUp ? TlsGetValue(slot.key) : nullptr;
        if (value) {
            TlsSetValue(slot.key, nullptr);
            slot.cleanUp(value);
        }
    }
}

} // namespace

// The loader calls the functions listed in this section when threads end.
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK kelvraThreadEvents =
    OnThreadEvent;

extern "C" {

int pthread_once(volatile LONG* once, void (*init)()) {
    // 0: not yet run, 1: running on some thread, 2: done.
    if (InterlockedCompareExchange(once, 0, 0) == 2)
        return 0;
    if (InterlockedCompareExchange(once, 1, 0) == 0) {
        init();
        InterlockedExchange(once, 2);
        return 0;
    }
    while (InterlockedCompareExchange(once, 0, 0) != 2)
        Sleep(0);
    return 0;
}

int pthread_mutex_init(volatile std::intptr_t* lock, const unsigned*) {
    *lock = 0;
    return 0;
}

int pthread_mutex_destroy(volatile std::intptr_t*) {
    return 0;
}

int pthread_mutex_lock(volatile std::intptr_t* lock) {
    for (;;) {
        const std::intptr_t free = *lock;
        if (free != kHeld && InterlockedCompareExchange(reinterpret_cast<volatile LONG*>(lock),
                                                        kHeld, static_cast<LONG>(free)) == free)
            return 0;
        Sleep(0);
    }
}

int pthread_mutex_unlock(volatile std::intptr_t* lock) {
    InterlockedExchange(reinterpret_cast<volatile LONG*>(lock), 0);
    return 0;
}

int pthread_key_create(unsigned* key, void (*cleanUp)(void*)) {
    const DWORD slot = TlsAlloc();
    if (slot == TLS_OUT_OF_INDEXES)
        return EAGAIN;
    if (cleanUp) {
        const LONG index = InterlockedIncrement(&slotCleanUpCount) - 1;
        if (index >= LONG(sizeof slotCleanUps / sizeof slotCleanUps[0])) {
            InterlockedDecrement(&slotCleanUpCount);
            TlsFree(slot);
            return EAGAIN;
        }
        // The function last: a thread ending meanwhile skips an entry without one.
        slotCleanUps[index].key = slot;
        InterlockedExchangePointer(reinterpret_cast<void* volatile*>(&slotCleanUps[index].cleanUp),
                                   reinterpret_cast<void*>(cleanUp));
    }
    *key = slot;
    return 0;
}

void* pthread_getspecific(unsigned key) {
    return TlsGetValue(key);
}

int pthread_setspecific(unsigned key, const void* value) {
    return TlsSetValue(key, const_cast<void*>(value)) ? 0 : EINVAL;
}

// Only the real-time clock is asked for (std::chrono::system_clock).
int clock_gettime(int, timespec* now) {
    FILETIME time;
    GetSystemTimeAsFileTime(&time);
    // 100-nanosecond steps since 1601 to nanoseconds since 1970.
    const unsigned long long steps =
        (static_cast<unsigned long long>(time.dwHighDateTime) << 32 | time.dwLowDateTime) -
        116444736000000000ULL;
    now->tv_sec = static_cast<time_t>(steps / 10000000);
    now->tv_nsec = static_cast<long>(steps % 10000000 * 100);
    return 0;
}

} // extern "C"
