#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// Reads one environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
EnvLookup ProcessEnvironment();

struct DataFolderChoice {
    std::string path;   // the folder to use, when error is empty
    std::string error;  // why no folder could be chosen
};

// The per-user data folder: --data-dir (flag) first, then UNBROKEN_DATA_DIR, then
// $XDG_DATA_HOME/unbroken, then ~/.local/share/unbroken. Empty variables count as unset, and a
// relative XDG_DATA_HOME is ignored, as the XDG rules ask.
DataFolderChoice ResolveDataFolder(const std::string& flag, const EnvLookup& env);

}  // namespace engine
