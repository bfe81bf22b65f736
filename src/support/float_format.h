#pragma once

#include "support/text_writer.h"

#include <string_view>

// Writes one number by a printf format, as the "C" locale would. printf itself will not do: it follows the
// host's locale, and trusts its format.
//
// The format may hold "%%" and at most one conversion of a double, without '*'. Any other gives false, and
// nothing is written. A NaN is written without its sign, on which processors disagree.
bool formatFloat(TextWriter& out, std::string_view format, double value) noexcept;
