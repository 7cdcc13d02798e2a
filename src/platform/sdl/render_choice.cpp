/*
 * Two tests for whether rendering would fall to the CPU, one from renderer names and one from the
 * device folder. The second needs no renderer to exist yet.
 */
#include "platform/sdl/render_choice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {

bool DrawsOnCpu(const std::string& renderer, const std::string& gl_renderer) {
    if (renderer == "software") return true;
    std::string gl = gl_renderer;
    // Lowercased so that "Software Rasterizer" matches the list below.
    std::transform(gl.begin(), gl.end(), gl.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* cpu :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer", "lavapipe"})
        if (gl.find(cpu) != std::string::npos) return true;
    return false;
}

bool NoGraphicsDevice(const std::string& device_folder) {
    std::error_code ec;
    // With an error code a missing or unreadable folder gives an empty range instead of throwing,
    // so the answer is true.
    for (const auto& entry : std::filesystem::directory_iterator(device_folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Matches names by prefix, such as card0 and renderD128.
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return false;
    }
    return true;
}

}  // namespace engine
