/*
 * Loads TrueType faces through stb_truetype, measures and renders their glyphs, and decodes UTF-8
 * text into the codepoints those calls take. Loading maps the file and parses its tables once; the
 * metrics are then font units multiplied by a scale for the pixel size. Rendered glyphs go into a
 * cache guarded by a mutex, the one part of a loaded font that changes. The two default fonts are
 * loaded together on first use and kept with their error text.
 */
#include "render/font.h"

#include <stb_truetype.h>

#include <cmath>
#include <optional>
#include <utility>
#include <variant>

#include "engine/mapped_file.h"

namespace art {

struct Font::Face {
    // Mapped, not read: the glyphs drawn touch a small part of the file.
    std::optional<engine::MappedFile> file;
    // Points into the mapped bytes rather than copying them, so the mapping has to live as long as
    // this does.
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, line_gap = 0;
};

Font::Font() : face_(std::make_unique<Face>()) {}
// Defined here because destroying the unique_ptr needs the complete Face, which the header only
// declares.
Font::~Font() = default;

std::shared_ptr<const Font> Font::Load(const std::string& path, std::string* error) {
    auto opened = engine::MappedFile::Open(path);
    if (auto* why = std::get_if<std::string>(&opened)) {
        if (error) *error = "cannot open font file " + *why;
        return nullptr;
    }
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Font> font(new Font());
    // The mapping moves into its final owner before parsing, so `info` is built on the bytes the
    // font keeps.
    const engine::MappedFile& file =
        font->face_->file.emplace(std::move(std::get<engine::MappedFile>(opened)));
    // An empty file takes the -1 path, so no header bytes are read from it.
    const int offset = file.size() == 0 ? -1 : stbtt_GetFontOffsetForIndex(file.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->face_->info, file.data(), offset)) {
        if (error) *error = "not a TrueType font: " + path;
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->face_->info, &font->face_->ascent, &font->face_->descent,
                          &font->face_->line_gap);
    return font;
}

float Font::Scale(float px) const {
    return stbtt_ScaleForMappingEmToPixels(&face_->info, px);
}
float Font::Ascent(float px) const {
    return face_->ascent * Scale(px);
}
float Font::Descent(float px) const {
    return face_->descent * Scale(px);
}
float Font::LineHeight(float px) const {
    // Descent is negative, so subtracting it adds its depth: 1900, -500 and 0 give 2400 units.
    return (face_->ascent - face_->descent + face_->line_gap) * Scale(px);
}

float Font::Advance(std::uint32_t cp, float px) const {
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(cp), &advance, &lsb);
    return advance * Scale(px);
}

float Font::Kern(std::uint32_t a, std::uint32_t b, float px) const {
    return stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(a), static_cast<int>(b)) *
           Scale(px);
}

std::shared_ptr<const Font::Glyph> Font::GlyphFor(std::uint32_t cp, float px,
                                                  float subpixel) const {
    // Sizes in quarter pixels and four subpixel positions keep the cache small and exact enough.
    const auto size_q = static_cast<std::uint64_t>(std::lround(std::max(px, 1.0f) * 4.0f));
    const auto sub = static_cast<std::uint64_t>(std::lround(subpixel * 4.0f)) & 3u;
    // Codepoint from bit 24 up, size in bits 2 to 23, subpixel step in bits 0 and 1. Size 13.1
    // becomes 52 quarters and offset 0.3 becomes step 1.
    const std::uint64_t key = (static_cast<std::uint64_t>(cp) << 24) | (size_q << 2) | sub;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    if (glyphs_.size() > 4096) glyphs_.clear();  // a bound, not a policy: labels re-render fast

    auto glyph = std::make_shared<Glyph>();
    // Renders from the rounded values, not the arguments, so the bitmap depends on the key alone
    // and not on which caller came first.
    const float scale = Scale(size_q / 4.0f);
    const float shift = sub / 4.0f;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(&face_->info, static_cast<int>(cp), scale, scale, shift, 0,
                                        &x0, &y0, &x1, &y1);
    glyph->left = x0;
    glyph->top = y0;
    glyph->width = std::max(0, x1 - x0);
    glyph->height = std::max(0, y1 - y0);
    // A glyph with no ink, such as a space, keeps empty coverage but is still cached.
    if (glyph->width > 0 && glyph->height > 0) {
        glyph->coverage.assign(static_cast<size_t>(glyph->width) * glyph->height, 0);
        stbtt_MakeCodepointBitmapSubpixel(&face_->info, glyph->coverage.data(), glyph->width,
                                          glyph->height, glyph->width, scale, scale, shift, 0,
                                          static_cast<int>(cp));
    }
    glyphs_.emplace(key, glyph);
    return glyph;
}

namespace {

struct DefaultFonts {
    std::shared_ptr<const Font> regular, bold;
    std::string error;
};

const DefaultFonts& Defaults() {
    // Runs once, even with several threads calling; a failed load is remembered too and not tried
    // again.
    static const DefaultFonts fonts = [] {
        DefaultFonts f;
        std::string err_regular, err_bold;
        f.regular = Font::Load(UNBROKEN_DEFAULT_FONT, &err_regular);
        f.bold = Font::Load(UNBROKEN_DEFAULT_BOLD_FONT, &err_bold);
        f.error = err_regular;
        if (!err_bold.empty()) f.error += (f.error.empty() ? "" : "; ") + err_bold;
        return f;
    }();
    return fonts;
}

}  // namespace

const Font* DefaultFont(bool bold) {
    const DefaultFonts& f = Defaults();
    return bold ? f.bold.get() : f.regular.get();
}

std::string FontError() {
    return Defaults().error;
}

std::vector<std::uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes: 0xC3 gives 1, 0xE2
        // gives 2, 0xF0 gives 3. A stray continuation byte such as 0x80 gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: C3 A9 starts as 3, then (3 << 6) | 0x29 makes 0xE9.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so what follows is decoded afresh: E2 41 42 gives U+FFFD,
            // 'A', 'B'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace art
