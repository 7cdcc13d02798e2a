/*
 * Packs a byte buffer into a zlib stream: two header bytes, one deflate block in the fixed Huffman
 * codes, then an Adler-32 checksum. A single pass hashes the next four bytes, looks up the last
 * position remembered under that hash, and emits either a length and distance pair or a plain
 * literal. The codes come from kTables, filled in at compile time, and go out through BitWriter,
 * which must be flushed before the checksum can follow on a byte boundary.
 */
#include "engine/deflate.h"

#include <array>
#include <cstring>

namespace engine {

namespace {

constexpr int kMinMatch = 4;  // four bytes hash at once and an RGBA pixel is four bytes
constexpr int kMaxMatch = 258;
// The farthest back a match may reach; dist_symbol has no slot beyond it.
constexpr size_t kWindow = 32768;
constexpr int kHashBits = 15;

struct Code {
    std::uint32_t bits = 0;  // already reversed: deflate sends Huffman codes high bit first
    int count = 0;
};

// Mirrors the low count bits, so that BitWriter, which sends the lowest bit first, puts out the
// code's high bit first: Reverse(0x30, 8) turns 00110000 into 00001100.
constexpr std::uint32_t Reverse(std::uint32_t code, int count) {
    std::uint32_t out = 0;
    for (int i = 0; i < count; ++i) out |= ((code >> i) & 1u) << (count - 1 - i);
    return out;
}

// The fixed literal/length code.
constexpr Code FixedLiteral(int symbol) {
    if (symbol < 144) return {Reverse(0x30 + symbol, 8), 8};
    if (symbol < 256) return {Reverse(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {Reverse(symbol - 256, 7), 7};
    return {Reverse(0xC0 + symbol - 280, 8), 8};
}

// Indexed by length symbol minus 257. Length 258 has a symbol of its own without extra bits, so
// the one before it serves only 227 to 257.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

struct Tables {
    std::array<Code, 256> literal{};
    std::array<Code, kMaxMatch + 1> length{};  // the length's code and extra bits together
    // Distance 300 lands in slot 256 + (299 >> 7) = 258. A slot never mixes two symbols, because
    // above 256 each base less one is a multiple of 128.
    std::array<int, 512> dist_symbol{};        // distances up to 256, then by (d - 1) >> 7
    std::array<std::uint32_t, 30> dist_code{};

    constexpr Tables() {
        for (int s = 0; s < 256; ++s) literal[s] = FixedLiteral(s);
        for (int s = 0; s < 29; ++s) {
            const int last = s + 1 < 29 ? kLengthBase[s + 1] : kMaxMatch + 1;
            for (int len = kLengthBase[s]; len < last && len <= kMaxMatch; ++len) {
                const Code c = FixedLiteral(257 + s);
                // Extra bits are sent low bit first, so they go above the code unreversed. Length
                // 20 takes symbol 269, whose 7-bit code reverses to 88; its offset 1 from base 19
                // adds 128, giving 216 in 9 bits.
                length[len] = {c.bits | std::uint32_t(len - kLengthBase[s]) << c.count,
                               c.count + kLengthExtra[s]};
            }
        }
        for (int s = 0; s < 30; ++s) {
            dist_code[s] = Reverse(std::uint32_t(s), 5);
            const int last = s + 1 < 30 ? kDistBase[s + 1] : int(kWindow) + 1;
            for (int d = kDistBase[s]; d < last; ++d) {
                if (d <= 256)
                    dist_symbol[d - 1] = s;
                else
                    dist_symbol[256 + ((d - 1) >> 7)] = s;
            }
        }
    }
};

constexpr Tables kTables;

class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // Bits above count must be zero, or they would be mixed into the next value. At most 7 bits
    // wait between calls, so the accumulator has ample room.
    void Put(std::uint32_t bits, int count) {
        acc_ |= std::uint64_t(bits) << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_));
            acc_ >>= 8;
            filled_ -= 8;
        }
    }
    // Pads the last byte with zero bits.
    void Flush() {
        if (filled_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_));
        acc_ = 0;
        filled_ = 0;
    }

  private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t acc_ = 0;
    int filled_ = 0;
};

std::uint32_t Load32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::uint32_t Hash(std::uint32_t v) {
    return (v * 2654435761u) >> (32 - kHashBits);
}

// Counts equal bytes up to limit, eight at a time while that many remain. On a little-endian
// machine the lowest set bit of the xor lies in the first differing byte: bit 26 gives 26 / 8 = 3
// equal bytes.
int MatchLength(const std::uint8_t* a, const std::uint8_t* b, int limit) {
    int n = 0;
    while (n + 8 <= limit) {
        std::uint64_t x, y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) return n + __builtin_ctzll(x ^ y) / 8;
        n += 8;
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

// Empty input gives 1; the single byte 97 gives a = b = 98, so 0x00620062.
std::uint32_t Adler32(const std::uint8_t* data, size_t size) {
    std::uint32_t a = 1, b = 0;
    while (size > 0) {
        const size_t run = size < 5552 ? size : 5552;  // the longest run that cannot overflow
        for (size_t i = 0; i < run; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
        data += run;
        size -= run;
    }
    return b << 16 | a;
}

}  // namespace

std::vector<std::uint8_t> FastZlibCompress(const std::uint8_t* data, size_t size) {
    std::vector<std::uint8_t> out;
    out.reserve(size / 8 + 64);
    out.push_back(0x78);  // deflate, 32 KiB window
    out.push_back(0x01);  // fastest level; the check bits make 0x7801 a multiple of 31
    BitWriter bits(out);
    bits.Put(1, 1);  // the only block, and the last
    bits.Put(1, 2);  // fixed Huffman codes

    // The latest position remembered for each hash, -1 for none yet.
    std::vector<std::int64_t> head(size_t{1} << kHashBits, -1);
    size_t i = 0;
    while (i + kMinMatch <= size) {
        const std::uint32_t h = Hash(Load32(data + i));
        const std::int64_t candidate = head[h];
        head[h] = static_cast<std::int64_t>(i);
        // Different bytes can share a hash, so the four bytes themselves are compared too.
        if (candidate >= 0 && i - size_t(candidate) <= kWindow &&
            Load32(data + candidate) == Load32(data + i)) {
            const size_t left = size - i;
            const int limit = left < size_t(kMaxMatch) ? int(left) : kMaxMatch;
            // The two ranges may overlap: ten equal bytes become one literal and a match of length
            // 9 at distance 1.
            const int len = kMinMatch + MatchLength(data + candidate + kMinMatch,
                                                    data + i + kMinMatch, limit - kMinMatch);
            const int dist = static_cast<int>(i - size_t(candidate));
            const Code& lc = kTables.length[len];
            bits.Put(lc.bits, lc.count);
            const int ds = kTables.dist_symbol[dist <= 256 ? dist - 1 : 256 + ((dist - 1) >> 7)];
            bits.Put(kTables.dist_code[ds] | std::uint32_t(dist - kDistBase[ds]) << 5,
                     5 + kDistExtra[ds]);
            i += len;
            // The match's last position keeps long runs chaining without hashing every byte.
            if (i + kMinMatch <= size && i >= 1)
                head[Hash(Load32(data + i - 1))] = static_cast<std::int64_t>(i - 1);
            continue;
        }
        bits.Put(kTables.literal[data[i]].bits, kTables.literal[data[i]].count);
        ++i;
    }
    // The last bytes, too few to hash; an input shorter than four bytes is coded here whole.
    for (; i < size; ++i) bits.Put(kTables.literal[data[i]].bits, kTables.literal[data[i]].count);
    bits.Put(FixedLiteral(256).bits, FixedLiteral(256).count);  // end of block
    bits.Flush();
    const std::uint32_t check = Adler32(data, size);
    // The checksum goes out high byte first, unlike the bit stream.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(check >> shift));
    return out;
}

}  // namespace engine
