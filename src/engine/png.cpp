#include "engine/png.h"

#include <stb_image_write.h>

#include "engine/files.h"

namespace engine {

namespace {
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.Empty()) return out;
    stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                           image.width * 4);
    return out;
}

std::string WritePng(const std::string& path, const Image& image) {
    if (image.Empty()) return "cannot write an empty image to " + path;
    const auto bytes = EncodePng(image);
    if (bytes.empty()) return "PNG encoding failed for " + path;
    return WriteFileAtomic(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace engine
