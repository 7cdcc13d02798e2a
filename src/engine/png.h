#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image.h"

namespace engine {

// Smallest searches hard for a small file (what is shared); Fast takes a fraction of the time
// for a file perhaps twice the size (what a tool writes for someone to look at).
enum class PngCompression { Smallest, Fast };

std::vector<std::uint8_t> EncodePng(const Image& image,
                                    PngCompression compression = PngCompression::Smallest);

// Writes the PNG through a temporary file and a rename; returns an error message or empty.
std::string WritePng(const std::string& path, const Image& image,
                     PngCompression compression = PngCompression::Smallest);

// WritePng, skipped when `path` already holds this image as it was last written here: a
// note beside it (`path` + ".sum") keeps a digest of the image and of the file's bytes, so an
// unchanged image is neither encoded nor written again, and a file changed by anyone else is
// replaced. Returns an error message or empty; *written tells whether the file was written.
std::string WritePngIfChanged(const std::string& path, const Image& image, bool* written = nullptr);

}  // namespace engine
