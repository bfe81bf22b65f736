/*
 * Puts counting wrappers in place of a module's four heap imports and passes each request on to
 * the real function, keeping a call count and a balance of live bytes.
 */
#include "heap_spy.h"

#include "host/imports.h"

#include <malloc.h>

#include <cstdlib>

namespace heap_spy {

std::size_t calls = 0;
std::ptrdiff_t bytes = 0;

namespace {

std::ptrdiff_t sizeOf(void* memory) {
    return memory != nullptr ? static_cast<std::ptrdiff_t>(_msize(memory)) : 0;
}

// A failed allocation still counts as a call but adds no bytes.
void* noted(void* memory) {
    ++calls;
    bytes += sizeOf(memory);
    return memory;
}

void* spyMalloc(std::size_t size) {
    return noted(std::malloc(size));
}

void* spyCalloc(std::size_t count, std::size_t size) {
    return noted(std::calloc(count, size));
}

void* spyRealloc(void* memory, std::size_t size) {
    // The old size has to be read first, since realloc may release that block.
    bytes -= sizeOf(memory);
    return noted(std::realloc(memory, size));
}

void spyFree(void* memory) {
    ++calls;
    bytes -= sizeOf(memory);
    std::free(memory);
}

} // namespace

void attach(HMODULE module) {
    devkit::replaceImport(module, "malloc", spyMalloc);
    devkit::replaceImport(module, "calloc", spyCalloc);
    devkit::replaceImport(module, "realloc", spyRealloc);
    devkit::replaceImport(module, "free", spyFree);
}

} // namespace heap_spy
