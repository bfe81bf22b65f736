#include <windows.h>

// Linked into test engines: it leaves a trace as soon as any of their code runs.
[[maybe_unused]] static const BOOL tripped = SetEnvironmentVariableW(L"QRVA_TRIPWIRE", L"tripped");
