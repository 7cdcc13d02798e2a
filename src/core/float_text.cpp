#include "core/float_text.h"

#include <cmath>

#include "core/nearest_binary.h"

namespace core {

std::optional<FloatPrefix> ParseFloatPrefix(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    const auto scanned = ScanDecimal(text.substr(negative ? 1 : 0));
    if (!scanned) return std::nullopt;
    const float value = NearestFloat(scanned->number).value;
    // Too large, or so small it became zero, is out of range as std::from_chars has it; a tiny
    // (subnormal) value is still a number.
    if (std::isinf(value) || (value == 0 && !scanned->number.digits.empty())) return std::nullopt;
    return FloatPrefix{negative ? -value : value, scanned->used + (negative ? 1 : 0)};
}

}  // namespace core
