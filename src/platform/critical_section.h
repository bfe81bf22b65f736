#pragma once

#include <memory>

namespace platform {

// A recursive lock.
struct CriticalSection;

struct CriticalSectionDeleter {
    void operator()(CriticalSection* section) const noexcept;
};
using OwnedCriticalSection = std::unique_ptr<CriticalSection, CriticalSectionDeleter>;

// Never null: throws std::bad_alloc instead.
OwnedCriticalSection createCriticalSection();

void enter(CriticalSection& section) noexcept;
bool tryEnter(CriticalSection& section) noexcept;
void leave(CriticalSection& section) noexcept;

} // namespace platform
