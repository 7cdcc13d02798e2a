#include "core/float_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace core {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t Digits(std::string_view text, size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return pos;
}

}  // namespace

std::optional<FloatPrefix> ParseFloatPrefix(std::string_view text) {
    size_t pos = 0;
    if (pos < text.size() && text[pos] == '-') ++pos;
    const size_t int_end = Digits(text, pos);
    size_t end = int_end;
    size_t digits = int_end - pos;
    if (end < text.size() && text[end] == '.') {
        const size_t frac_end = Digits(text, end + 1);
        digits += frac_end - (end + 1);
        end = frac_end;
    }
    if (digits == 0) return std::nullopt;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t exp = end + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
        const size_t exp_end = Digits(text, exp);
        if (exp_end > exp) end = exp_end;  // a bare 'e' is not part of the number
    }
    // strtof rounds correctly (glibc and musl alike); the copy stops it reading past the number
    // and the grammar above keeps out what it would take beyond it (spaces, '+', hex, inf).
    const std::string token(text.substr(0, end));
    char* stop = nullptr;
    errno = 0;
    const float value = std::strtof(token.c_str(), &stop);
    if (stop != token.c_str() + token.size() || !std::isfinite(value)) return std::nullopt;
    // Out of range means too large or so small it became zero; a tiny (subnormal) value that
    // strtof also flags is still a number, as std::from_chars has it.
    if (errno == ERANGE && value == 0) return std::nullopt;
    return FloatPrefix{value, end};
}

}  // namespace core
