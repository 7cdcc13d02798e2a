/*
 * Compares two draw lists exactly, frame-wide values first and then the commands pair by pair in
 * order, stopping at the first difference.
 */
#include "engine/frame_compare.h"

namespace engine {

// A new DrawCommand field that affects the picture must be compared here too, or a change in it
// would pass as the same frame.
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.points == b.points && a.width == b.width && a.glow == b.glow &&
           a.center == b.center && a.radius == b.radius && a.ring == b.ring && a.rect == b.rect &&
           a.corner == b.corner && a.rotation == b.rotation && a.image == b.image &&
           a.text == b.text && a.font_size == b.font_size && a.align == b.align &&
           a.bold == b.bold && a.wrap == b.wrap && a.color == b.color && a.outline == b.outline &&
           a.outline_width == b.outline_width;
}

bool SameFrame(const DrawList& a, const DrawList& b) {
    if (a.width != b.width || a.height != b.height || !(a.clear == b.clear) ||
        a.background != b.background || a.commands.size() != b.commands.size())
        return false;
    // The counts matched above, so indexing b by a's size stays in range.
    for (size_t i = 0; i < a.commands.size(); ++i)
        if (!SameCommand(a.commands[i], b.commands[i])) return false;
    return true;
}

}  // namespace engine
