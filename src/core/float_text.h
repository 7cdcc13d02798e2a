#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace core {

struct FloatPrefix {
    float value = 0;
    size_t used = 0;  // characters of the number
};

// The decimal number at the start of `text`, rounded to the nearest float: an optional '-',
// digits with an optional '.', an optional exponent (the plain decimal form std::from_chars
// reads). Nothing when no number starts there or it lies outside the float range. Exists
// because the web toolchain's library has no float from_chars.
std::optional<FloatPrefix> ParseFloatPrefix(std::string_view text);

}  // namespace core
