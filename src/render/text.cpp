/*
 * Splits UTF-8 text into measured lines and draws them glyph by glyph. LayoutText decodes and
 * wraps, and both measuring and drawing go through it, so they break lines alike at the same size
 * and width. DrawText may then reduce the size and lay the text out again before placing it. The
 * pen advances by the same sums that RunWidth adds up, which is what makes centre and right
 * alignment come out true.
 */
#include <algorithm>
#include <cmath>

#include "render/font.h"
#include "render/raster.h"

namespace art {

namespace {

// Kerning counts only between pairs inside [begin, end), so the last codepoint is not kerned
// towards what follows the range.
float RunWidth(const Font& font, const std::vector<std::uint32_t>& cps, size_t begin, size_t end,
               float px) {
    float w = 0;
    for (size_t i = begin; i < end; ++i) {
        w += font.Advance(cps[i], px);
        if (i + 1 < end) w += font.Kern(cps[i], cps[i + 1], px);
    }
    return w;
}

// A range that is empty or all spaces still adds a line, of width 0, so blank lines keep their
// height.
void AddLine(const Font& font, const std::vector<std::uint32_t>& cps, size_t begin, size_t end,
             float px, std::vector<TextLine>& out) {
    while (end > begin && cps[end - 1] == ' ') --end;  // trailing spaces do not count for alignment
    TextLine line;
    line.codepoints.assign(cps.begin() + static_cast<long>(begin),
                           cps.begin() + static_cast<long>(end));
    line.width = RunWidth(font, cps, begin, end, px);
    out.push_back(std::move(line));
}

}  // namespace

std::vector<TextLine> LayoutText(const Font& font, const std::string& utf8, float px,
                                 float wrap_width) {
    const std::vector<std::uint32_t> cps = DecodeUtf8(utf8);
    std::vector<TextLine> lines;
    size_t para = 0;
    // The equality matters: text ending in a newline gets a final empty line, and empty text gives
    // one line.
    while (para <= cps.size()) {
        size_t para_end = para;
        while (para_end < cps.size() && cps[para_end] != '\n') ++para_end;
        if (wrap_width <= 0) {
            AddLine(font, cps, para, para_end, px, lines);
        } else {
            // Greedy breaking at spaces; a word wider than the line stands on a line of its own.
            size_t line_start = para;
            size_t last_break = para;  // end of the last word that fits
            size_t i = para;
            // Runs up to para_end itself so that the last word is tested as well.
            while (i <= para_end) {
                if (i == para_end || cps[i] == ' ') {
                    // With characters 10 wide, no kerning and a wrap width of 55, "aa bb cc"
                    // measures 50 at the second space and 80 at the end, so the line breaks after
                    // "bb". The second condition lets a first word that is too wide stay whole.
                    if (RunWidth(font, cps, line_start, i, px) > wrap_width &&
                        last_break > line_start) {
                        AddLine(font, cps, line_start, last_break, px, lines);
                        line_start = last_break;
                        while (line_start < para_end && cps[line_start] == ' ') ++line_start;
                        // Go back to measure the word that did not fit against its new line. An
                        // empty candidate line must have last_break equal to line_start, or it
                        // could be broken again.
                        i = line_start;
                        last_break = line_start;
                        continue;
                    }
                    last_break = i;
                }
                ++i;
            }
            AddLine(font, cps, line_start, para_end, px, lines);
        }
        para = para_end + 1;
    }
    return lines;
}

engine::Vec2 MeasureText(const Font* font, const std::string& utf8, float px, float wrap_width) {
    // Empty text measures 0 high here, although LayoutText would give it one line.
    if (!font || utf8.empty() || !(px > 0)) return {0, 0};
    const auto lines = LayoutText(*font, utf8, px, wrap_width);
    float w = 0;
    for (const auto& l : lines) w = std::max(w, l.width);
    return {w, lines.size() * font->LineHeight(px)};
}

engine::Vec2 MeasureText(const std::string& utf8, float px, bool bold, float wrap_width) {
    return MeasureText(DefaultFont(bold), utf8, px, wrap_width);
}

void Painter::DrawText(const std::string& utf8, Rect rect, float px, Color color,
                       engine::TextAlign align, bool bold, bool wrap) {
    DrawText(DefaultFont(bold), utf8, rect, px, color, align, wrap);
}

void Painter::DrawText(const Font* font, const std::string& utf8, Rect rect, float px, Color color,
                       engine::TextAlign align, bool wrap) {
    if (!font || utf8.empty() || !(px > 0) || !(rect.w > 0) || !(rect.h > 0) || color.a <= 0)
        return;
    // A wrap width of 0 breaks at newlines only.
    std::vector<TextLine> lines = LayoutText(*font, utf8, px, wrap ? rect.w : 0);
    // Shrink to fit: a label a little too long reads better smaller than cut off.
    for (int tries = 0; tries < 6; ++tries) {
        float widest = 0;
        for (const auto& l : lines) widest = std::max(widest, l.width);
        const float height = lines.size() * font->LineHeight(px);
        float factor = 1.0f;
        if (!wrap && widest > rect.w) factor = rect.w / widest;
        // Five percent of excess height is tolerated: a rectangle 40 high accepts a block of 42.
        if (height > rect.h * 1.05f) factor = std::min(factor, rect.h / height);
        // Text that would drop below 6 pixels keeps its current size, and the clip cuts what
        // sticks out.
        if (factor >= 0.999f || px * factor < 6.0f) break;
        // Smaller wrapped text may also need fewer lines, so each round shrinks it by at most 15
        // percent and then wraps afresh: at 30 pixels a factor of 0.5 gives 25.5, not 15.
        px *= wrap ? std::max(factor, 0.85f) : factor;
        lines = LayoutText(*font, utf8, px, wrap ? rect.w : 0);
    }

    const float lh = font->LineHeight(px);
    const float ascent = font->Ascent(px), descent = font->Descent(px);
    const float block = lines.size() * lh;
    const float top = rect.y + (rect.h - block) * 0.5f;
    PushClip(rect);
    for (size_t li = 0; li < lines.size(); ++li) {
        const TextLine& line = lines[li];
        // Descent counts as negative below the baseline. With line height 30, ascent 20 and
        // descent -5, the baseline falls 2.5 + 20 = 22.5 below the line's top, before rounding to
        // a whole row.
        const float baseline =
            std::round(top + li * lh + (lh - (ascent - descent)) * 0.5f + ascent);
        float pen = rect.x;
        if (align == engine::TextAlign::Center) pen = rect.x + (rect.w - line.width) * 0.5f;
        if (align == engine::TextAlign::Right) pen = rect.x + rect.w - line.width;
        const auto& cps = line.codepoints;
        for (size_t i = 0; i < cps.size(); ++i) {
            // Split into a whole column and a fraction for the glyph: 12.3 gives 12 and 0.3. Floor
            // keeps the fraction positive left of zero, where -0.25 gives -1 and 0.75.
            const float fx = std::floor(pen);
            const auto glyph = font->GlyphFor(cps[i], px, pen - fx);
            const Font::Glyph& g = *glyph;
            const int gx = static_cast<int>(fx) + g.left;
            const int gy = static_cast<int>(baseline) + g.top;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    const std::uint8_t c = g.coverage[static_cast<size_t>(y) * g.width + x];
                    if (c) BlendPixel(gx + x, gy + y, color, c * (1.0f / 255.0f));
                }
            pen += font->Advance(cps[i], px);
            if (i + 1 < cps.size()) pen += font->Kern(cps[i], cps[i + 1], px);
        }
    }
    PopClip();
}

}  // namespace art
