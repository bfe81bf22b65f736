#pragma once

#include <windows.h>

#include <cstddef>

// Counts the calls that one loaded module makes to the C runtime's heap, by rewriting its import table.
namespace heap_spy {

void attach(HMODULE module);

extern std::size_t calls;
// Allocated and not yet freed.
extern std::ptrdiff_t bytes;

} // namespace heap_spy
