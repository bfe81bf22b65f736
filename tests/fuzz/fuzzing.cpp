/*
 * Resets the fakes, then gives the input to the target's fuzz().
 */
#include "fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fake::reset();
    FuzzedDataProvider input(data, size);
    fuzz(input);
    return 0;
}
