#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A decimal number without its sign: `digits` (no leading or trailing zeros; empty for zero)
// times ten to `exponent`.
struct Decimal {
    std::string digits;
    long long exponent = 0;
};

struct ScannedDecimal {
    Decimal number;
    size_t used = 0;  // characters read
};

// Digits with an optional '.', at least one digit, then an optional exponent ('e' or 'E', an
// optional sign, digits; a bare 'e' is not read). No sign, no spaces.
std::optional<ScannedDecimal> ScanDecimal(std::string_view text);

template <typename T>
struct Rounded {
    T value = 0;
    bool inexact = false;
};

// The nearest value, ties to even, infinity past the largest; what a correct strtod gives.
Rounded<double> NearestDouble(const Decimal& number);
Rounded<float> NearestFloat(const Decimal& number);

// The C library's strtod, with the same grammar (spaces, sign, decimal, hexadecimal, inf,
// nan), end pointer and ERANGE, rounded correctly. The browser build reads JSON numbers with
// it: the library's own brings in its long double arithmetic.
double StringToDouble(const char* text, char** end);

}  // namespace core
