#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/stroke_model.h"

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/renderers.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "engine/ui/text.h"

// The play scene's board: builds the level's dots and figure, takes the player's strokes, keeps
// the level clock and finishes the level. What a touch means is the stroke model's to decide;
// the board finds the dot under the finger and draws the answer.
class MainScript final : public engine::Component {
  public:
    // Set by the scene.
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::LineRenderer> pathLine;
    engine::Ref<engine::LineRenderer> followline;
    engine::Ref<engine::GameObject> MapParent;
    engine::Template pointPrefeb;
    engine::Ref<engine::Text> timerTxt;
    engine::Template SparkPrefeb;
    engine::Template pointSparkPrefeb;
    engine::Template pointHintSparkPrefeb;
    // Where the level-complete popup stands (the in-play display); empty: it is a root.
    engine::Ref<engine::GameObject> winPopupParent;

    // Set by code.
    core::StrokeModel stroke;
    std::vector<engine::Ref<engine::GameObject>> tmpList;
    std::vector<engine::Ref<engine::GameObject>> mapObject;
    const std::vector<std::string>& pairLevel = stroke.undrawn();  // codes not yet drawn
    bool gameOver = false;
    int time = 0;
    engine::RaycastHit hitInfo;
    engine::Ref<engine::GameObject> currentSpark;
    engine::Ref<engine::GameObject> nextSolutions;
    engine::Ref<engine::GameObject> startPoint;

    void Start() override;
    void Update() override;

    void MakeGameBoard();
    void DrawMapLinePath();
    bool CheckValidTapTag(const std::string& name);
    void DrawDraggingLine(engine::Vec3 point);
    engine::Routine LerpLastLinePoint();
    void DestroyCurrentSpark();
    engine::Routine StartTimer();
    int CaclulateStar(int totaljoin, int totaltime) const;
    std::string FetchUnloackedAchiecvement() const;
    void ShowWinPopup();

    static constexpr double kSlideBackSeconds = 0.2;
    static constexpr float kSweepStepPixels = 3;  // how finely a fast move is searched for dots
    static constexpr int kEdgeVibration = 12;     // milliseconds
    static constexpr int kSolvedVibration = 40;
    static constexpr double kWinPopupDelay = 0.5;
    static constexpr double kWinPopupDelayKey = 0.3;

  private:
    void Sweep(engine::Vec2 from, engine::Vec2 to, bool keyMode);
    std::optional<std::string> DotAt(engine::Vec2 screen);
    void Touch(engine::GameObject& hit, engine::Vec3 point, bool isDot, bool keyMode, bool entered);
    void Show(core::DotMove move, engine::GameObject& dot, engine::Vec3 point, bool keyMode,
              bool feltRefusal);
    void BeginStroke(engine::GameObject& dot);
    void AcceptDot(engine::GameObject& dot);
    void PlaceKeyMarker(const std::string& dotName);
    void CompleteLevel(engine::GameObject& dot, bool keyMode);
    engine::GameObject* PutMarker(const engine::Template& marker, engine::GameObject& dot);
    engine::GameObject* DotNamed(std::string_view name) const;

    std::optional<engine::Vec2> lastPointer_;  // where the finger was last frame, while down
    std::string lastTouched_;                  // the dot it was on then, if any
};
