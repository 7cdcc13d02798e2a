#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/level_parse.h"

namespace app {

// The export format, one line: {"levels":[{"number":1,"dots":[[0,2],...],"edges":[...]},...]}.
std::string LevelsToJson(const std::vector<core::LevelData>& levels);

// The shortest decimal that reads back to the same float; whole numbers without ".0".
std::string FormatCoordinate(float v);

// `levels export`: exit code 0.
int ExportLevels(std::ostream& out);

// The largest levels file `levels check` and `levels stats` read; the whole catalogue exports to
// about 40 KB.
inline constexpr size_t kLevelsFileLimit = 8u << 20;

// The levels of a file in the export format, or nothing with the reason on err.
std::optional<std::vector<core::LevelData>> ReadLevelsFile(const std::string& path,
                                                           std::ostream& err);

// `levels check [FILE]`: one line per violation and a summary on out; 0 when every rule holds,
// 1 when one fails, 2 when the file cannot be read or parsed (reason on err).
int CheckLevelsCommand(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace app
