#include "platform/sdl/render_choice.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool DrawsOnCpu(const std::string& renderer, const std::string& gl_renderer) {
    if (renderer == "software") return true;
    std::string gl = gl_renderer;
    std::transform(gl.begin(), gl.end(), gl.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* cpu :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer", "lavapipe"})
        if (gl.find(cpu) != std::string::npos) return true;
    return false;
}

}  // namespace engine
