#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules under a stroke: how dots are named, how an edge code names its two ends, and which
// undrawn code a stroke from one dot to another consumes.
namespace core {

// Dot i bears i written with at least two digits: "00", "07", "23".
std::string DotName(int index);

// The two ends of a four-digit edge code: "0102" -> "01" and "02".
std::string_view FirstDotOf(std::string_view code);
std::string_view SecondDotOf(std::string_view code);

// The two dot indices of an edge code ("0102" -> 1 and 2); false when it is not four digits.
bool ReadEdgeCode(std::string_view code, int& a, int& b);

// The index in `undrawn` of the code that a stroke from `last` to `next` consumes, or nothing.
// A stroke onto the last dot itself consumes nothing; a code written in the stroke's direction
// wins over the reversed one.
std::optional<size_t> StrokeEdge(const std::vector<std::string>& undrawn, std::string_view last,
                                 std::string_view next);

// Removes the code that the stroke consumes; false (and `undrawn` unchanged) if there is none.
bool ConsumeStrokeEdge(std::vector<std::string>& undrawn, std::string_view last,
                       std::string_view next);

}  // namespace core
