/*
 * Reads one number from the start of a C string and reports through `end` where reading stopped.
 * After blanks and the sign it tries the words inf and nan, then hexadecimal, then decimal. The
 * scanners see only unsigned text; the sign is put on the finished value.
 */
#include "core/string_to_double.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "core/ascii.h"
#include "core/nearest_binary.h"

namespace core {

namespace {

// `word` must be given in lower case, since only `text` is folded.
bool StartsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (Lower(text[i]) != word[i]) return false;
    return true;
}

}  // namespace

double StringToDouble(const char* text, char** end) {
    const char* at = text;
    while (*at == ' ' || (*at >= '\t' && *at <= '\r')) ++at;
    const bool negative = *at == '-';
    if (*at == '+' || *at == '-') ++at;
    const std::string_view rest(at);
    // `at` is already past the blanks and the sign, so `used` counts from there. Negating the
    // finished value also turns "-0" into -0.0.
    auto finish = [&](double value, size_t used) {
        if (end) *end = const_cast<char*>(at + used);
        return negative ? -value : value;
    };
    if (StartsWithWord(rest, "inf"))
        return finish(std::numeric_limits<double>::infinity(),
                      StartsWithWord(rest, "infinity") ? 8 : 3);
    if (StartsWithWord(rest, "nan")) {
        size_t used = 3;
        // The bracketed tail counts only when it is closed: "nan(1)" reads 6 characters, "nan(1"
        // only 3.
        if (used < rest.size() && rest[used] == '(') {
            size_t close = used + 1;
            while (close < rest.size() &&
                   (IsDigit(rest[close]) || rest[close] == '_' ||
                    (Lower(rest[close]) >= 'a' && Lower(rest[close]) <= 'z')))
                ++close;
            if (close < rest.size() && rest[close] == ')') used = close + 1;
        }
        return finish(std::numeric_limits<double>::quiet_NaN(), used);
    }
    Rounded<double> r;
    size_t used = 0;
    std::optional<ScannedHex> hex;
    // When no hex digit follows the prefix, `hex` stays empty and the decimal scan below reads
    // just the "0".
    if (rest.size() > 2 && rest[0] == '0' && Lower(rest[1]) == 'x')
        hex = ScanHexadecimal(rest.substr(2));
    if (hex) {
        r = hex->value;
        used = hex->used + 2;
    } else if (const auto scanned = ScanDecimal(rest)) {
        r = NearestDouble(scanned->number);
        used = scanned->used;
    } else {
        // Without a number, `end` goes back to the very start, before the blanks and the sign.
        if (end) *end = const_cast<char*>(text);
        return 0.0;
    }
    // An exact subnormal is no range error, only a rounded one is. errno is not cleared on
    // success, so a caller who tests it must zero it first.
    if (std::isinf(r.value) ||
        (r.inexact && std::fabs(r.value) < std::numeric_limits<double>::min()))
        errno = ERANGE;
    return finish(r.value, used);
}

}  // namespace core
