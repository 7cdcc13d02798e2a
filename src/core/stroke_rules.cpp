/*
 * Names dots, splits edge codes and finds which code a stroke uses up. The matching is done on
 * text: two dot names are joined and looked up whole, so names must be written exactly as they
 * stand in the codes.
 */
#include "core/stroke_rules.h"

#include <algorithm>
#include <cstdio>

namespace core {

std::string DotName(int index) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", index);
    return buf;
}

std::string_view FirstDotOf(std::string_view code) {
    return code.substr(0, 2);
}

// Counts from the end of the code. Anything shorter than two characters is returned whole, because
// the unsigned subtraction would wrap around.
std::string_view SecondDotOf(std::string_view code) {
    return code.size() < 2 ? code : code.substr(code.size() - 2);
}

// `a` and `b` are left untouched on failure.
bool ReadEdgeCode(std::string_view code, int& a, int& b) {
    if (code.size() != 4) return false;
    for (char ch : code)
        if (ch < '0' || ch > '9') return false;
    a = (code[0] - '0') * 10 + (code[1] - '0');
    b = (code[2] - '0') * 10 + (code[3] - '0');
    return true;
}

namespace {
std::optional<size_t> IndexOf(const std::vector<std::string>& codes, const std::string& code) {
    const auto it = std::find(codes.begin(), codes.end(), code);
    if (it == codes.end()) return std::nullopt;
    return static_cast<size_t>(it - codes.begin());
}
}  // namespace

// A stroke from "02" to "01" looks for "0201" first, then for "0102". If a code occurs twice, the
// first one is found.
std::optional<size_t> StrokeEdge(const std::vector<std::string>& undrawn, std::string_view last,
                                 std::string_view next) {
    if (last == next) return std::nullopt;
    const std::string forward = std::string(last) + std::string(next);
    if (auto i = IndexOf(undrawn, forward)) return i;
    return IndexOf(undrawn, std::string(next) + std::string(last));
}

bool ConsumeStrokeEdge(std::vector<std::string>& undrawn, std::string_view last,
                       std::string_view next) {
    const auto i = StrokeEdge(undrawn, last, next);
    if (!i) return false;
    // Erases a single entry and keeps the order of the rest, which key mode relies on when it
    // reads the front code.
    undrawn.erase(undrawn.begin() + static_cast<std::ptrdiff_t>(*i));
    return true;
}

}  // namespace core
