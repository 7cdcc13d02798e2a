#pragma once

namespace core {

// The C library's strtod, with the same grammar (spaces, sign, decimal, hexadecimal, inf,
// nan), end pointer and ERANGE, rounded correctly. The browser build reads JSON numbers with
// it: the library's own brings in its long double arithmetic.
double StringToDouble(const char* text, char** end);

}  // namespace core
