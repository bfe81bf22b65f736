// GCC's C++ runtime expects to live as long as its process. A host loads and unloads a plug-in many times, so
// the two things that it would leave behind each time are dealt with here. Other compilers need neither.

#include "platform/windows/win32.h"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)

#include <cxxabi.h>

// The linker's description of this image's thread-local section.
extern "C" const IMAGE_TLS_DIRECTORY _tls_used;

namespace __gnu_cxx {
void __freeres();
}

// Each thread's record of its exceptions, as the C++ ABI lays it out.
struct __cxxabiv1::__cxa_eh_globals {
    void* caughtExceptions;
    unsigned int uncaughtExceptions;
};

namespace {

// The loader gives each thread a copy of this, and frees the copies with the module. The runtime's own record
// is an emulated thread_local, which at a thread's first exception takes handles that it never closes, and
// aborts the process if that exception is about a lack of memory.
[[gnu::section(".tls$"), gnu::used]] abi::__cxa_eh_globals exceptionRecordPattern{};

// The reserve for exceptions, some 70 KiB, is allocated at every load.
[[gnu::destructor]] void freeExceptionReserve() {
    __gnu_cxx::__freeres();
}

} // namespace

abi::__cxa_eh_globals* abi::__cxa_get_globals() noexcept {
    // The thread's environment block points at its copy of each image's thread-local section.
    char** sections = nullptr;
    asm("mov %%gs:0x58, %0" : "=r"(sections));
    const DWORD index = *reinterpret_cast<const DWORD*>(_tls_used.AddressOfIndex);
    const ULONGLONG offset =
        reinterpret_cast<ULONGLONG>(&exceptionRecordPattern) - _tls_used.StartAddressOfRawData;
    return reinterpret_cast<__cxa_eh_globals*>(sections[index] + offset);
}

abi::__cxa_eh_globals* abi::__cxa_get_globals_fast() noexcept {
    return __cxa_get_globals();
}

#endif
