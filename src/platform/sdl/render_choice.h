#pragma once

#include <string>

namespace engine {

// True when an SDL renderer would only draw on the CPU: SDL's own software renderer, or OpenGL
// served by Mesa's or Apple's software rasterisers (a machine without a GPU, Xvfb, a VM). Our
// frames are already pixels, so there it is far cheaper to copy them straight into the window
// than to upload them to a texture that the CPU then draws again.
// renderer: SDL's renderer name ("opengl", "software"); gl_renderer: GL_RENDERER, or empty.
bool DrawsOnCpu(const std::string& renderer, const std::string& gl_renderer);

// True when the folder of the kernel's graphics devices (/dev/dri on Linux) holds no device
// node, so any renderer would draw on the CPU: the frames then go straight into the window
// without first making (and throwing away) a GL context to find that out.
bool NoGraphicsDevice(const std::string& device_folder);

}  // namespace engine
