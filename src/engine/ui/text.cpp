/*
 * Measures text and finds the font size at which it fits its box, then emits it as a draw command.
 * Measuring works line by line through the installed measurer, or an estimate when there is none.
 * FitIn shrinks the font until Fits accepts it, and both Draw and FittedFontSize rely on it, so
 * the reported size matches the drawn one for the same box.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    // Skips UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter counts once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Until the app installs a real measurer: DejaVu Sans averages a little over half an em.
Vec2 Estimate(const std::string& text, float px, bool bold) {
    return {px * (bold ? 0.62f : 0.56f) * static_cast<float>(CodePoints(text)), px * 1.2f};
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    // A trailing newline adds no line, but an empty line in between is kept: "a\n" gives one and
    // "a\n\nb" three.
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Empty text still yields one line, so it is measured as one line high.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

// The words of a line, split at any white space.
std::vector<std::string> Words(const std::string& line) {
    static constexpr const char* kSpace = " \t\n\v\f\r";
    std::vector<std::string> words;
    for (size_t start = line.find_first_not_of(kSpace); start != std::string::npos;) {
        const size_t end = std::min(line.find_first_of(kSpace, start), line.size());
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(kSpace, end);
    }
    return words;
}

}  // namespace

void SetTextMeasurer(Engine& engine, TextMeasurer measurer) {
    engine.ui().measurer = std::move(measurer);
}

Vec2 MeasureText(Engine& engine, const std::string& text, float px, bool bold) {
    const UiSystem* ui = &engine.ui();
    Vec2 size{0, 0};
    const auto lines = SplitLines(text);
    for (const std::string& line : lines) {
        const Vec2 m = ui && ui->measurer ? ui->measurer(line, px, bold) : Estimate(line, px, bold);
        // The widest line sets the width, while the heights add up.
        size.x = std::max(size.x, m.x);
        size.y += m.y;
    }
    return size;
}

namespace {

// Whether the text fits the box at px, wrapping words onto lines when asked.
bool Fits(Engine& engine, const std::string& text, float px, bool bold, bool wrap, Vec2 box) {
    if (!wrap) {
        const Vec2 m = MeasureText(engine, text, px, bold);
        return m.x <= box.x + 0.01f && m.y <= box.y + 0.01f;
    }
    const float line_h = MeasureText(engine, "Ag", px, bold).y;
    int lines = 0;
    // Fills lines greedily. In a box 100 wide, words of 60, 30 and 50 with spaces of 5 put the
    // first two on one line (95) and the third on the next. An empty paragraph still takes a line.
    for (const std::string& paragraph : SplitLines(text)) {
        std::string line;
        ++lines;
        for (const std::string& word : Words(paragraph)) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (MeasureText(engine, candidate, px, bold).x <= box.x + 0.01f) {
                line = candidate;
                continue;
            }
            // Wrapping cannot help a word wider than the box, so only a smaller font will do.
            if (MeasureText(engine, word, px, bold).x > box.x + 0.01f) return false;
            if (!line.empty()) ++lines;
            line = word;
        }
    }
    return static_cast<float>(lines) * line_h <= box.y + 0.01f;
}

}  // namespace

float Text::FitIn(Vec2 box) const {
    if (!bestFit || text_.empty()) return fontSize;
    Engine& e = engine();
    float px = fontSize;
    if (!wrap) {
        // Text grows in proportion to its size, so one estimate lands close; then step down.
        const Vec2 m = MeasureText(e, text_, px, bold);
        if (m.x > box.x || m.y > box.y) {
            // The tighter direction decides: text measuring 300x20 in a 150x40 box gets factor
            // 0.5.
            const float k = std::min(m.x > 0 ? box.x / m.x : 1, m.y > 0 ? box.y / m.y : 1);
            px = std::max(minFontSize, px * k);
        }
    }
    // Steps down by 5 percent; minFontSize is accepted even if the text still overflows there.
    while (px > minFontSize && !Fits(e, text_, px, bold, wrap, box))
        px = std::max(minFontSize, px * 0.95f);
    return px;
}

float Text::FittedFontSize() {
    const UiNode node = ResolveNode(gameObject());
    return FitIn(node.size);
}

void Text::Draw(const UiDrawState& state) {
    if (text_.empty()) return;
    // Fitted in reference units before scaling to pixels, so window size and rotation do not
    // change the chosen size.
    DrawCommand cmd =
        DrawCommand::Text(text_, state.rect(), FitIn(state.localSize) * state.pixelsPerUnit,
                          state.Apply(color), bold, alignment);
    cmd.wrap = wrap;
    // An element scaled to almost nothing draws no text.
    if (cmd.font_size < 0.5f) return;
    state.Emit(std::move(cmd));
}

}  // namespace engine
