/*
 * Encodes images as PNG and writes them to disk, returning an error message or an empty string.
 * The conditional writer compares a note beside the picture with digests of the image in hand and
 * of the bytes on disk, and encodes only when they disagree. The picture is written before its
 * note, so a new note describes a file already in place.
 */
#include "engine/png.h"

#include <stb_image_write.h>

#include <cstdio>

#include "engine/files.h"
#include "engine/png_fast.h"

namespace engine {

namespace {
// FNV-1a, 64 bits: enough to tell an image or file from the one before it.
std::uint64_t Digest(const std::uint8_t* data, size_t size,
                     std::uint64_t h = 14695981039346656037ull) {
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

std::string NoteOf(const Image& image, const std::string& file) {
    const int size[2] = {image.width, image.height};
    // The dimensions are digested first and seed the pixel digest, so a 2x8 and a 4x4 image with
    // identical bytes are still told apart.
    const std::uint64_t pixels =
        Digest(image.rgba.data(), image.rgba.size(),
               Digest(reinterpret_cast<const std::uint8_t*>(size), sizeof size));
    return "image " + Hex(pixels) + " file " +
           Hex(Digest(reinterpret_cast<const std::uint8_t*>(file.data()), file.size())) + "\n";
}

// The encoder's write callback: context is the output vector, and appending keeps the result whole
// however many pieces arrive.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image, PngCompression compression) {
    if (compression == PngCompression::Fast) return EncodePngFast(image);
    std::vector<std::uint8_t> out;
    if (image.Empty()) return out;
    stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                           image.width * 4);
    return out;
}

std::string WritePng(const std::string& path, const Image& image, PngCompression compression) {
    if (image.Empty()) return "cannot write an empty image to " + path;
    const auto bytes = EncodePng(image, compression);
    if (bytes.empty()) return "PNG encoding failed for " + path;
    return WriteFileAtomic(path, std::string(bytes.begin(), bytes.end()));
}

std::string WritePngIfChanged(const std::string& path, const Image& image, bool* written) {
    if (written) *written = false;
    if (image.Empty()) return "cannot write an empty image to " + path;
    const std::string note_path = path + ".sum";
    const auto note = ReadFile(note_path);
    // The picture is read only when a note exists; if either is missing, the code falls through to
    // a full write.
    if (const auto file = note ? ReadFile(path) : std::nullopt;
        file && *note == NoteOf(image, *file))
        return {};
    const auto bytes = EncodePng(image);
    if (bytes.empty()) return "PNG encoding failed for " + path;
    const std::string file(bytes.begin(), bytes.end());
    if (std::string err = WriteFileAtomic(path, file); !err.empty()) return err;
    // Set before the note is written, so it stays true even when the note fails and an error is
    // returned.
    if (written) *written = true;
    // Without the note the next start only writes the same file again.
    return WriteFileAtomic(note_path, NoteOf(image, file));
}

}  // namespace engine
