/*
 * Picks the data folder by trying sources in order and returning at the first usable one. The
 * environment is read through a passed-in lookup, so the choice can be made against any set of
 * variables; nothing here touches the disk.
 */
#include "platform/sdl/data_folder.h"

#include <cstdlib>

namespace engine {

EnvLookup ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        // Copied, because a later change to the environment may invalidate getenv's pointer.
        return std::string(value);
    };
}

DataFolderChoice ResolveDataFolder(const std::string& flag, const EnvLookup& env) {
    if (!flag.empty()) return {flag, {}};
    auto get = [&](const std::string& name) -> std::string {
        const auto value = env(name);
        return value ? *value : std::string();
    };
    if (std::string dir = get("UNBROKEN_DATA_DIR"); !dir.empty()) return {dir, {}};
    // A relative value falls through to HOME. Trailing slashes go: "/data//" gives
    // "/data/unbroken".
    if (std::string xdg = get("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/') {
        while (xdg.size() > 1 && xdg.back() == '/') xdg.pop_back();
        return {xdg + "/unbroken", {}};
    }
    std::string home = get("HOME");
    if (home.empty())
        return {{}, "no data folder: HOME is not set (use --data-dir DIR or UNBROKEN_DATA_DIR)"};
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    // A home of "/" would otherwise give a path starting with two slashes.
    if (home == "/") home.clear();
    return {home + "/.local/share/unbroken", {}};
}

}  // namespace engine
