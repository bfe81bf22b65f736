#pragma once

#include <type_traits>

// The one boundary between the host's C calls and the module. `Target` is a method, called on the object that
// ownerOf() finds behind the record, or a function, called without the record. The rest of the signature is
// deduced from the slot that the callback is put into.
//
// An exception that reaches a host ends its process, so each of the module's own stops here and becomes the
// call's zero result: false, null, 0 or CLAP_PROCESS_ERROR. So does one from an engine or a host that throws
// the same way. One from MSVC-built code passes through a MinGW build, and no destructor runs.
template <auto Target, typename Result, typename Record, typename... Arguments>
Result callback([[maybe_unused]] const Record* record, Arguments... arguments) noexcept {
    try {
        if constexpr (std::is_member_function_pointer_v<decltype(Target)>) {
            return (ownerOf(record).*Target)(arguments...);
        } else {
            return Target(arguments...);
        }
    } catch (...) {
        return Result();
    }
}

// A callback whose answer depends on nothing.
template <auto Answer, typename Result, typename... Arguments>
Result always(Arguments...) noexcept {
    return Answer;
}

template <typename... Arguments>
void doNothing(Arguments...) noexcept {}
