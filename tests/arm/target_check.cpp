#include "platform/windows/target.h"

// What platform::architecture() answers in this image. The unit tests show that the registry value
// "path_arm64x" and the log's processor field 0x2A follow from it.
static_assert(platform::targetArchitecture == platform::Architecture::Arm64x);
