#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"

namespace art {

// One TrueType face. Glyph bitmaps are cached per size, so drawing the same labels every frame
// stays cheap.
class Font {
  public:
    // Reads and parses a font file; on failure returns null and sets `error`.
    static std::shared_ptr<const Font> Load(const std::string& path, std::string* error);

    struct Glyph {
        int width = 0, height = 0;
        int left = 0, top = 0;  // offset of the bitmap from the pen position on the baseline
        std::vector<std::uint8_t> coverage;
    };

    // Scale from font units to pixels for a font size of `px` (the em height).
    float Scale(float px) const;
    float Ascent(float px) const;
    float Descent(float px) const;  // negative, below the baseline
    float LineHeight(float px) const;
    float Advance(std::uint32_t codepoint, float px) const;
    float Kern(std::uint32_t a, std::uint32_t b, float px) const;
    // The glyph rendered at `px` with the pen at a fractional x offset `subpixel` in [0, 1).
    // Shared, so a glyph in use stays alive when another thread's lookup trims the cache.
    std::shared_ptr<const Glyph> GlyphFor(std::uint32_t codepoint, float px, float subpixel) const;

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

  private:
    Font();
    struct Face;
    std::unique_ptr<Face> face_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<std::uint64_t, std::shared_ptr<const Glyph>> glyphs_;
};

// DejaVu Sans (or Bold), loaded once; null when the file cannot be read.
const Font* DefaultFont(bool bold);
// Why a default font is missing, or empty when both loaded.
std::string FontError();

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(const std::string& utf8);

// One laid-out line: its codepoints and its width in pixels.
struct TextLine {
    std::vector<std::uint32_t> codepoints;
    float width = 0;
};
// Splits text into lines at '\n' and, when wrap_width > 0, at spaces to fit that width.
std::vector<TextLine> LayoutText(const Font& font, const std::string& utf8, float px,
                                 float wrap_width);

// Size of the text's block: widest line by the number of lines times the line height.
// Zero when the font is missing.
engine::Vec2 MeasureText(const std::string& utf8, float px, bool bold = false,
                         float wrap_width = 0);
engine::Vec2 MeasureText(const Font* font, const std::string& utf8, float px, float wrap_width = 0);

}  // namespace art
