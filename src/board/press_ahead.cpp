#include "board/press_ahead.h"

#include <string_view>
#include <vector>

#include "art/marker_pulse.h"
#include "board/main_script.h"
#include "board/point_cell.h"
#include "core/stroke_rules.h"
#include "engine/renderers.h"

void PressAhead::Render(engine::RenderContext& context) {
    MainScript* b = board.get();
    if (!b || b->gameOver || b->tmpList.empty()) return;
    engine::GameObject* last = b->tmpList.back().get();
    engine::GameObject* spark = b->currentSpark.get();
    auto* marker = spark ? spark->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!last) return;
    engine::LineRenderer* line = b->followline.get();
    // The stroke as a press on a dot leaves it: its dots, then the new one as dot and free end.
    std::vector<engine::Vec3> stroke;
    if (line && line->positionCount() > static_cast<int>(b->tmpList.size()))
        stroke.assign(line->positions().begin(),
                      line->positions().begin() + static_cast<std::ptrdiff_t>(b->tmpList.size()));
    std::vector<engine::DrawCommand> strokes;
    // Only a dot joined to the stroke's end by an edge not yet drawn takes a press; any other
    // press is refused and lights nothing.
    const std::string_view end = last->name();
    for (const std::string& code : b->pairLevel) {
        const std::string_view first = core::FirstDotOf(code), second = core::SecondDotOf(code);
        const std::string_view next = first == end ? second : second == end ? first : "";
        if (next.empty()) continue;
        for (const auto& ref : b->mapObject) {
            engine::GameObject* dot = ref.get();
            if (!dot || dot->name() != next) continue;
            PointCell* cell = dot->GetComponent<PointCell>();
            engine::SpriteRenderer* mesh = cell ? cell->_mesh.get() : nullptr;
            if (!mesh) break;
            if (cell->_selected && mesh->sprite != cell->_selected)
                context.EmitAhead(
                    mesh->CommandAs(context, cell->_selected, mesh->size, mesh->color));
            if (marker && marker->sprite) {
                // A marker is born at the start of its breath, as a child of the dot.
                engine::Color tint = marker->color;
                tint.a = art::MarkerAlpha(0);
                context.EmitAhead(mesh->CommandAs(context, marker->sprite,
                                                  marker->size * art::MarkerPulse(0), tint));
            }
            if (!stroke.empty()) {
                stroke.push_back(dot->transform().position());
                stroke.push_back(stroke.back());
                strokes.push_back(line->CommandAs(context, stroke));
                stroke.resize(stroke.size() - 2);
            }
            break;
        }
    }
    // After the pictures: those are what a press lays first.
    for (engine::DrawCommand& cmd : strokes) context.EmitAhead(std::move(cmd));
}
