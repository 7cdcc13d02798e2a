/*
 * Walks the draw list once, in drawing order, building one JSON object per command, and returns
 * the whole tree as a single line of text.
 */
#include "platform/web/frame_summary.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

const char* KindName(DrawCommand::Kind kind) {
    switch (kind) {
        case DrawCommand::Kind::Polyline:
            return "polyline";
        case DrawCommand::Kind::Disc:
            return "disc";
        case DrawCommand::Kind::Image:
            return "image";
        case DrawCommand::Kind::RoundRect:
            return "roundrect";
        case DrawCommand::Kind::Text:
            return "text";
        case DrawCommand::Kind::ClipPush:
            return "clip";
        case DrawCommand::Kind::ClipPop:
            return "unclip";
    }
    // Reached only by a value outside the enum's cases; with no default above, a compiler can warn
    // about an unhandled kind.
    return "?";
}

}  // namespace

std::string FrameSummary(const std::string& scene, const DrawList& frame) {
    nlohmann::json commands = nlohmann::json::array();
    for (const DrawCommand& c : frame.commands) {
        nlohmann::json item = {{"source", c.source}, {"kind", KindName(c.kind)}};
        Rect r = c.rect;
        // The square around the disc: centre (50, 40) with radius 10 gives x 30 + 10 = 40, y 30, w
        // 20, h 20.
        if (c.kind == DrawCommand::Kind::Disc)
            r = {c.center.x - c.radius, c.center.y - c.radius, 2 * c.radius, 2 * c.radius};
        if (c.kind == DrawCommand::Kind::Polyline) {
            item["points"] = static_cast<int>(c.points.size());
            // Only the start point is reported, with zero size; an empty polyline keeps the
            // command's own rect.
            if (!c.points.empty()) r = {c.points[0].x, c.points[0].y, 0, 0};
        }
        item["x"] = r.x;
        item["y"] = r.y;
        item["w"] = r.w;
        item["h"] = r.h;
        if (c.kind == DrawCommand::Kind::Text) item["text"] = c.text;
        commands.push_back(std::move(item));
    }
    // Invalid UTF-8 in a string becomes the replacement character; the default handler would
    // throw.
    return nlohmann::json{{"scene", scene},
                          {"width", frame.width},
                          {"height", frame.height},
                          {"commands", std::move(commands)}}
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
