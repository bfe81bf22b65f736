// GCC's runtime support for exceptions expects to live as long as its process and to find a little memory
// whenever it asks. Neither holds for a plug-in, so two of its pieces are replaced here, through the entry
// points of the C++ ABI. Other compilers need none of this.

#include "platform/windows/win32.h"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>

// The linker's description of this image's thread-local section.
extern "C" const IMAGE_TLS_DIRECTORY _tls_used;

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

// The runtime keeps its own data, some 160 bytes, right before a thrown object and expects it to be zero.
constexpr std::size_t roomBeforeException = 256;

// For exceptions while the heap is exhausted. The runtime's own reserve is lost at every unload, and its lock
// needs the heap: without one it throws again, until the stack overflows.
struct SpareException {
    alignas(16) char bytes[roomBeforeException + 64];
    std::atomic_flag isTaken;
};
constinit SpareException spareExceptions[32]{};

char* takeSpareException(std::size_t size) noexcept {
    for (SpareException& spare : spareExceptions) {
        if (size <= sizeof(spare.bytes) && !spare.isTaken.test_and_set()) {
            return spare.bytes;
        }
    }
    std::terminate();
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

void* abi::__cxa_allocate_exception(std::size_t objectSize) noexcept {
    const std::size_t size = roomBeforeException + objectSize;
    auto* memory = static_cast<char*>(std::malloc(size));
    if (memory == nullptr) {
        memory = takeSpareException(size);
    }
    std::memset(memory, 0, roomBeforeException);
    return memory + roomBeforeException;
}

void abi::__cxa_free_exception(void* object) noexcept {
    char* const memory = static_cast<char*>(object) - roomBeforeException;
    for (SpareException& spare : spareExceptions) {
        if (memory == spare.bytes) {
            spare.isTaken.clear();
            return;
        }
    }
    std::free(memory);
}

#endif
