#include "board/press_ahead.h"

#include <algorithm>
#include <vector>

#include "art/marker_pulse.h"
#include "board/main_script.h"
#include "board/point_cell.h"

void PressAhead::Render(engine::RenderContext& context) {
    MainScript* b = board.get();
    if (!b || b->gameOver || b->tmpList.empty()) return;
    engine::GameObject* last = b->tmpList.back().get();
    engine::GameObject* spark = b->currentSpark.get();
    auto* marker = spark ? spark->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!last) return;
    const engine::Vec3 from = last->transform().position();
    struct Near {
        float distance;
        PointCell* cell;
    };
    std::vector<Near> dots;
    dots.reserve(b->mapObject.size());
    for (const auto& ref : b->mapObject) {
        engine::GameObject* dot = ref.get();
        PointCell* cell = dot ? dot->GetComponent<PointCell>() : nullptr;
        if (!cell || !cell->_mesh) continue;
        const engine::Vec3 d = dot->transform().position() - from;
        dots.push_back({d.x * d.x + d.y * d.y, cell});
    }
    std::stable_sort(dots.begin(), dots.end(),
                     [](const Near& x, const Near& y) { return x.distance < y.distance; });
    for (const Near& n : dots) {
        engine::SpriteRenderer& mesh = *n.cell->_mesh;
        if (n.cell->_selected && mesh.sprite != n.cell->_selected)
            context.EmitAhead(mesh.CommandAs(context, n.cell->_selected, mesh.size, mesh.color));
        if (marker && marker->sprite) {
            // A marker is born at the start of its breath, as a child of the dot.
            engine::Color tint = marker->color;
            tint.a = art::MarkerAlpha(0);
            context.EmitAhead(
                mesh.CommandAs(context, marker->sprite, marker->size * art::MarkerPulse(0), tint));
        }
    }
}
