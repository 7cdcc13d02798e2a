#include "engine/png_fast.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/deflate.h"

namespace engine {

namespace {

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

std::uint32_t Crc(std::uint32_t crc, const std::uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data,
              size_t size) {
    PutU32(out, static_cast<std::uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data, data + size);
    PutU32(out, ~Crc(~0u, out.data() + start, out.size() - start));
}

// Sub: each byte less the same byte of the pixel to its left. On drawn pictures it came out
// smaller than Up, Paeth or the usual per-row guess among them, and it costs one pass.
void FilterRowSub(const std::uint8_t* row, size_t size, std::uint8_t* out) {
    constexpr size_t kBpp = 4;
    out[0] = 1;
    for (size_t i = 0; i < size && i < kBpp; ++i) out[1 + i] = row[i];
    for (size_t i = kBpp; i < size; ++i) out[1 + i] = std::uint8_t(row[i] - row[i - kBpp]);
}

}  // namespace

std::vector<std::uint8_t> EncodePngFast(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.Empty()) return out;
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<std::uint8_t> filtered((stride + 1) * size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        FilterRowSub(image.rgba.data() + stride * size_t(y), stride,
                     filtered.data() + (stride + 1) * size_t(y));
    const auto zlib = FastZlibCompress(filtered.data(), filtered.size());

    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.assign(kSignature, kSignature + 8);
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filtered, progressive
    PutChunk(out, "IHDR", header.data(), header.size());
    // Chunks of a bounded size keep each length far from the format's 2^31 limit.
    constexpr size_t kChunk = size_t{1} << 20;
    for (size_t at = 0; at < zlib.size(); at += kChunk)
        PutChunk(out, "IDAT", zlib.data() + at, std::min(kChunk, zlib.size() - at));
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace engine
