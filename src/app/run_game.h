#pragma once

#include <string>
#include <vector>

namespace app {

// Starts the game with the arguments that are not tool commands (play N, --data-dir, ...).
// Returns the process exit code.
int RunGame(const std::vector<std::string>& args);

}  // namespace app
