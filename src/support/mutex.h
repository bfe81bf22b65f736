#pragma once

#include "platform/critical_section.h"

#include <mutex>
#include <string>
#include <utility>

namespace trevik {

// A named recursive lock. Nobody may hold it when it is destroyed.
class Mutex {
public:
    explicit Mutex(std::string name)
        : mutexName(std::move(name)), criticalSection(platform::createCriticalSection()) {}
    virtual ~Mutex() = default;

    const std::string mutexName;
    const platform::OwnedCriticalSection criticalSection;
};

} // namespace trevik

// Holds a mutex until the end of a scope.
class ScopedLock {
public:
    // Waits for the mutex.
    explicit ScopedLock(trevik::Mutex& guarded) noexcept : held(true), mutex(&guarded) {
        platform::enter(*mutex->criticalSection);
    }

    // Never waits: `held` tells whether the mutex was free.
    ScopedLock(trevik::Mutex& guarded, std::try_to_lock_t) noexcept
        : held(platform::tryEnter(*guarded.criticalSection)), mutex(&guarded) {}

    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

    ~ScopedLock() {
        if (held) {
            platform::leave(*mutex->criticalSection);
        }
    }

    const bool held;

private:
    trevik::Mutex* const mutex;
};
