#include "platform/critical_section.h"

#include "platform/windows/win32.h"

namespace platform {

struct CriticalSection {
    CRITICAL_SECTION native{};
};

OwnedCriticalSection createCriticalSection() {
    OwnedCriticalSection section(new CriticalSection);
    InitializeCriticalSection(&section->native);
    return section;
}

void CriticalSectionDeleter::operator()(CriticalSection* section) const noexcept {
    DeleteCriticalSection(&section->native);
    delete section;
}

void enter(CriticalSection& section) noexcept {
    EnterCriticalSection(&section.native);
}

bool tryEnter(CriticalSection& section) noexcept {
    return TryEnterCriticalSection(&section.native) != FALSE;
}

void leave(CriticalSection& section) noexcept {
    LeaveCriticalSection(&section.native);
}

} // namespace platform
