#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace core {

// One level as a person writes it: dots "(0, 2), (-2, -2)" and edge codes "0001 0102".
struct LevelText {
    std::string_view dots;
    std::string_view edges;
};

// The built-in rows, level 1 first (level_table.cpp).
std::span<const LevelText> BuiltInLevelTexts();

// A level in memory. Codes are kept as written so that a checker can name bad ones.
struct LevelData {
    int number = 0;  // the level number shown to the player, from 1
    std::vector<engine::Vec2> dots;
    std::vector<std::string> edges;
};

// What is wrong and where: "line 3, column 14", "levels[2].dots[0][1]" or a character offset.
struct ParseError {
    std::string where;
    std::string message;
    std::string Describe() const { return where.empty() ? message : where + ": " + message; }
};

template <typename T>
struct ParseResult {
    T value{};
    std::optional<ParseError> error;
    bool ok() const { return !error.has_value(); }
};

// "(x, y), (x, y), ..." with decimal numbers, each read as the nearest 32-bit float.
ParseResult<std::vector<engine::Vec2>> ParseDotList(std::string_view text);

// Codes of four decimal digits separated by spaces.
ParseResult<std::vector<std::string>> ParseEdgeList(std::string_view text);

// The export format: {"levels":[{"number":1,"dots":[[0,2],...],"edges":["0001",...]},...]}.
// Members other than these are ignored; edge strings are taken as they are, for the checker.
ParseResult<std::vector<LevelData>> ParseLevelsJson(std::string_view text);

}  // namespace core
