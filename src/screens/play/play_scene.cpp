#include <memory>

#include "art/assets.h"
#include "art/palette.h"
#include "board/main_script.h"
#include "board/point_cell.h"
#include "board/pulsing_marker.h"
#include "board/refusal_flash.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/renderers.h"
#include "screens/play/playing_ui.h"
#include "screens/play/playing_ui_template.h"
#include "screens/scenes.h"
#include "state/gs.h"

using engine::Engine;
using engine::GameObject;

namespace {

// The catalogue spans x -2.5..2.5 and y -3.3..2.8. Showing at least 3.2 units either side keeps
// the dots clear of the edges on the narrowest phone (9:16); a half height of 5.4 leaves the top
// eighth and the bottom sixth of a 3:4 screen free for the bars, and the board sits a little
// low to match the deeper bottom bar.
constexpr float kHalfHeight = 5.4f;
constexpr float kMinHalfWidth = 3.2f;
constexpr engine::Vec3 kCameraPosition{0, -0.15f, -10};
// World units per reference pixel on the 720-wide reference screen, for the palette's sizes.
constexpr float kUnitsPerPixel = 2 * kMinHalfWidth / 720.0f;

// Dots are 0.7 apart at the closest, so a hit radius just under half of that never overlaps.
constexpr float kDotHitRadius = 0.34f;
constexpr float kDotSize = 0.8f;
constexpr float kHintMarkerSize = 1.05f;
constexpr float kSparkSize = 0.95f;
constexpr float kFingerSize = 0.6f;

using AssetsPtr = std::shared_ptr<const art::Assets>;

engine::Template DotTemplate(AssetsPtr assets) {
    return [assets](GameObject* parent) {
        GameObject* dot = Engine::Current().CreateObject("Dot", parent);
        dot->SetTag("TAG");
        dot->AddComponent<engine::CircleCollider>()->radius = kDotHitRadius;
        auto* sprite = dot->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = assets->dot;
        sprite->size = {kDotSize, kDotSize};
        auto* cell = dot->AddComponent<PointCell>();
        cell->_mesh = sprite;
        cell->_selected = assets->dot_selected;
        return dot;
    };
}

GameObject* MakeMarker(GameObject* parent, const char* name, engine::ImagePtr image, float size) {
    GameObject* marker = Engine::Current().CreateObject(name, parent);
    auto* sprite = marker->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = std::move(image);
    sprite->size = {size, size};
    marker->AddComponent<PulsingMarker>();
    return marker;
}

engine::Template MarkerTemplate(const char* name, engine::ImagePtr image, float size) {
    return
        [name, image, size](GameObject* parent) { return MakeMarker(parent, name, image, size); };
}

// One template marks the start dot and, in key mode, each next dot; a paid key shows its own look.
engine::Template HintMarkerTemplate(AssetsPtr assets) {
    return [assets](GameObject* parent) {
        const bool key = GS::Inst && GS::Inst->isKey;
        return MakeMarker(parent, "HintMarker", key ? assets->marker_key : assets->marker_start,
                          kHintMarkerSize);
    };
}

engine::LineRenderer* AddLine(Engine& engine, const char* name, engine::Color color, float widthPx,
                              float glowPx) {
    auto* line = engine.CreateObject(name)->AddComponent<engine::LineRenderer>();
    line->color = color;
    line->width = widthPx * kUnitsPerPixel;
    line->glow = glowPx * kUnitsPerPixel;
    return line;
}

}  // namespace

void BuildPlayScene(Engine& engine) {
    const AssetsPtr assets = art::BuildAssets();
    namespace palette = art::palette;

    GameObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->transform().localPosition = kCameraPosition;
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = kHalfHeight;
    camera->minHalfWidth = kMinHalfWidth;
    camera->background = palette::kClear;
    camera->backgroundImage = assets->background;

    // Behind the dots, so the stroke's free end follows the finger between them.
    GameObject* backdrop = engine.CreateObject("Backdrop");
    backdrop->transform().localPosition = {0, 0, 1};
    backdrop->AddComponent<engine::BoxCollider>()->size = {100, 100};

    // Lines before dots: at equal depth the earlier one is drawn first, under the dots.
    auto* figure = AddLine(engine, "PathLine", palette::kFigureLine, palette::kFigureLineWidth, 0);
    auto* stroke = AddLine(engine, "FollowLine", palette::kStroke, palette::kStrokeWidth,
                           palette::kStrokeGlow);
    GameObject* dots = engine.CreateObject("MapParent");

    auto* board = engine.CreateObject("Board")->AddComponent<MainScript>();
    board->_mainCamera = camera;
    board->pathLine = figure;
    board->followline = stroke;
    board->MapParent = dots;
    board->pointPrefeb = DotTemplate(assets);
    board->SparkPrefeb = MarkerTemplate("Spark", assets->spark, kSparkSize);
    board->pointSparkPrefeb = [assets](GameObject* parent) {
        GameObject* finger = MakeMarker(parent, "FingerMarker", assets->finger, kFingerSize);
        finger->AddComponent<RefusalFlash>()->tint = palette::kRefusedTint;
        return finger;
    };
    board->pointHintSparkPrefeb = HintMarkerTemplate(assets);

    // The in-play display stands behind the board at the far distance and carries its clock.
    const PlayDisplay display = BuildPlayDisplay(engine);
    board->timerTxt = display.timerTxt;
    // The level-complete popup stands on the display, so it is drawn with the display's canvas.
    if (display.ui) board->winPopupParent = &display.ui->gameObject();
}
