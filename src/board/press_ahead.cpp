#include "board/press_ahead.h"

#include <string_view>

#include "art/marker_pulse.h"
#include "board/main_script.h"
#include "board/point_cell.h"
#include "core/stroke_rules.h"

void PressAhead::Render(engine::RenderContext& context) {
    MainScript* b = board.get();
    if (!b || b->gameOver || b->tmpList.empty()) return;
    engine::GameObject* last = b->tmpList.back().get();
    engine::GameObject* spark = b->currentSpark.get();
    auto* marker = spark ? spark->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!last) return;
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
            break;
        }
    }
}
