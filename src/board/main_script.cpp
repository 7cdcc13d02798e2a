/*
 * Runs one level: it builds the dots and the guide line, turns pointer input into stroke moves,
 * and records the result. Each frame Update first sweeps the path since the last frame, then
 * handles the point under the finger; both ask the stroke model for a move and give it to Show,
 * which changes lines, markers and vibration. followline keeps one point more than tmpList has
 * dots, the extra last one being the stroke's free end. Once gameOver is set, input no longer
 * reaches the stroke.
 */
#include "board/main_script.h"

#include <optional>

#include "board/point_cell.h"
#include "board/press_ahead.h"
#include "board/refusal_flash.h"
#include "core/basic_stuff.h"
#include "core/level_clock.h"
#include "core/level_rating.h"
#include "core/stroke_rules.h"
#include "engine/engine.h"
#include "services/achievements.h"
#include "services/leaderboard_manager.h"
#include "state/gs.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr Vec3 kMarkerOffset{0, 0, -1};  // markers sit in front of their dot
constexpr const char* kDotTag = "TAG";

}  // namespace

void MainScript::Start() {
    gameObject().AddComponent<PressAhead>()->board = this;
    MakeGameBoard();
}

void MainScript::MakeGameBoard() {
    // Everything from the previous board is reset before the level number is checked, so an early
    // return leaves no old dots or stroke behind.
    gameOver = false;
    tmpList.clear();
    mapObject.clear();
    stroke = core::StrokeModel();
    lastPointer_.reset();
    lastTouched_.clear();
    pathLine->SetPositionCount(1);
    const int index = BasicStuff::LeveleNo;
    if (index < 0 || index >= static_cast<int>(BasicStuff::_level().size())) {
        // A stored list can be longer than the catalogue, and the screens walk the list: such a
        // level has no dots, so the board stays empty and frozen rather than read past the table.
        followline->SetPositionCount(1);
        gameOver = true;
        engine::DebugLog("level " + std::to_string(index + 1) +
                         " is not in the catalogue; no board is built");
        return;
    }
    stroke = core::StrokeModel(BasicStuff::_pairLevel()[index]);
    followline->SetPositionCount(1);
    const auto& dots = BasicStuff::_level()[index];
    for (size_t i = 0; i < dots.size(); ++i) {
        GameObject* dot = engine().Instantiate(pointPrefeb, MapParent.get());
        // The catalogue's coordinates are offsets from where the template is placed; z is forced
        // to 0.
        const Vec3 p = dot->transform().position();
        dot->transform().SetPosition({p.x + dots[i].x, p.y + dots[i].y, 0});
        // The name is the dot's identity: the stroke model answers with names, and DotNamed turns
        // them back into objects.
        dot->SetName(core::DotName(static_cast<int>(i)));
        mapObject.emplace_back(dot);
    }
    DrawMapLinePath();
}

void MainScript::DrawMapLinePath() {
    const size_t edges = pairLevel.size();
    const bool marked = GS::Inst && (GS::Inst->isHint || GS::Inst->isKey);
    for (size_t i = 0; i < edges; ++i) {
        GameObject* a = DotNamed(core::FirstDotOf(pairLevel[i]));
        // Kept as currentSpark, so accepting the first dot removes it.
        if (i == 0 && marked) currentSpark = PutMarker(pointHintSparkPrefeb, *a);
        const int index = static_cast<int>(i);
        pathLine->SetPosition(index, a->transform().position());
        // Each edge adds its first dot and the last edge its second as well, so three edges make
        // four points. The count grows before that final point is set, and the edges must be
        // listed as one continuous path for the line to follow them.
        pathLine->SetPositionCount(pathLine->positionCount() + 1);
        if (i == edges - 1) {
            GameObject* b = DotNamed(core::SecondDotOf(pairLevel[i]));
            pathLine->SetPosition(index + 1, b->transform().position());
        }
    }
}

void MainScript::Update() {
    const engine::InputState& input = engine().input();
    const bool touching = input.pressed || input.released || input.held;
    if (gameOver || input.fingers > 1) {
        // The next frame's sweep starts here, so what the finger crossed meanwhile stays unmet.
        lastPointer_ = touching && !input.released ? std::optional(input.position) : std::nullopt;
        lastTouched_.clear();
        return;
    }

    // Index tmpList.size() is the free end, so the finger's marker rides on it, also while it
    // slides back.
    if (!tmpList.empty() && startPoint)
        startPoint->transform().localPosition =
            followline->GetPosition(static_cast<int>(tmpList.size()));

    const bool keyMode = GS::Inst && GS::Inst->isKey;

    if (!touching) {
        lastPointer_.reset();
        lastTouched_.clear();
        return;
    }

    // A fast move crosses dots between two frames: each is met on the way, in order.
    const std::optional<engine::Vec2> from = input.pressed ? std::nullopt : lastPointer_;
    // `from` has already taken the old position. A press has none to sweep from; a release still
    // sweeps up to the lifting point but leaves nothing for the next touch.
    lastPointer_ = input.released ? std::nullopt : std::optional(input.position);
    // The sweep comes before the touch below, so dots crossed on the way join the stroke before
    // the one under the finger.
    if (from && _mainCamera) Sweep(*from, input.position, keyMode);

    // A touch on a popup or screen over the board is not the board's; a finger lifted there
    // still lets the stroke's free end slide back rather than leaving it hanging.
    std::string touched;
    // gameOver is tested again because the sweep may just have completed the level.
    std::optional<engine::RaycastHit> hit;
    if (!gameOver && _mainCamera && !engine().PointerOverBlockingUi())
        hit = engine::Physics::Raycast(engine(), *_mainCamera, input.position);
    if (hit) {
        hitInfo = *hit;
        if (GameObject* object = hit->transform.get()) {
            const engine::Collider* collider = hitInfo.collider.get();
            const bool isDot = collider && collider->gameObject().tag() == kDotTag;
            if (isDot) touched = object->name();
            // The last argument is true only in the frame the finger arrives on a dot, so resting
            // there does not repeat the refusal flash.
            Touch(*object, hitInfo.point, isDot, keyMode, touched != lastTouched_);
        }
    }
    // Empty when the finger is on no dot, so leaving a dot and coming back counts as a new
    // arrival.
    lastTouched_ = input.released ? std::string() : touched;

    if (input.released && !tmpList.empty()) StartRoutine(LerpLastLinePoint());
}

void MainScript::Sweep(engine::Vec2 from, engine::Vec2 to, bool keyMode) {
    const auto mode = keyMode ? core::StrokeMode::Key : core::StrokeMode::Normal;
    const auto met = stroke.Sweep(
        from, to, kSweepStepPixels, [this](engine::Vec2 p) { return DotAt(p); }, mode);
    const engine::Vec2 screen = engine().platform().ScreenSize();
    // The moves are already decided here; this loop shows them in order, each at the screen point
    // where its dot was met.
    for (const core::DotMet& m : met) {
        GameObject* dot = DotNamed(m.dot);
        if (!dot) continue;
        Show(m.move, *dot, _mainCamera->ScreenToWorld(m.at, screen), keyMode, true);
    }
}

std::optional<std::string> MainScript::DotAt(engine::Vec2 screen) {
    const auto hit = engine::Physics::Raycast(engine(), *_mainCamera, screen);
    if (!hit || !hit->collider || hit->collider->gameObject().tag() != kDotTag) return std::nullopt;
    // As for the finger itself: a dot under a popup or screen is out of reach.
    if (engine().PointOverBlockingUi(screen)) return std::nullopt;
    GameObject* dot = hit->transform.get();
    if (!dot) return std::nullopt;
    return dot->name();
}

void MainScript::Touch(GameObject& hit, Vec3 point, bool isDot, bool keyMode, bool entered) {
    // In key mode only the marked dot counts, whatever was hit; otherwise only dots do.
    if (!keyMode && !isDot) {
        DrawDraggingLine(point);
        return;
    }
    const auto mode = keyMode ? core::StrokeMode::Key : core::StrokeMode::Normal;
    // The hit's name goes to the model even if it is not a dot, which can happen in key mode;
    // isDot then keeps the refusal flash off.
    Show(stroke.Apply(hit.name(), mode), hit, point, keyMode, isDot && entered);
}

void MainScript::Show(core::DotMove move, GameObject& dot, Vec3 point, bool keyMode,
                      bool feltRefusal) {
    switch (move) {
        case core::DotMove::Refused:
            // A refused dot does not join the stroke; its free end still follows the finger.
            DrawDraggingLine(point);
            // Only a dot newly reached by a stroke under way, not the one it rests on.
            if (feltRefusal && !tmpList.empty() && dot.name() != stroke.selected() && startPoint)
                if (auto* flash = startPoint->GetComponent<RefusalFlash>()) flash->Play();
            break;
        case core::DotMove::Started:
            BeginStroke(dot);
            // The key marker is placed after the dot is accepted, because AcceptDot destroys the
            // old key marker along with the spark.
            if (keyMode) PlaceKeyMarker(stroke.KeyMarkerDot());
            break;
        case core::DotMove::Accepted:
            AcceptDot(dot);
            if (keyMode) PlaceKeyMarker(stroke.KeyMarkerDot());
            if (GS::Inst) GS::Inst->Vibrate(kEdgeVibration);
            break;
        case core::DotMove::Completed:
            CompleteLevel(dot, keyMode);
            if (GS::Inst) GS::Inst->Vibrate(kSolvedVibration);
            break;
    }
}

void MainScript::BeginStroke(GameObject& dot) {
    // The clock starts with the first dot, not with the board, and the routine is named so that
    // CompleteLevel can stop it.
    StartRoutine(StartTimer(), "StartTimer");
    AcceptDot(dot);
    startPoint = engine().Instantiate(pointSparkPrefeb, nullptr);
}

void MainScript::AcceptDot(GameObject& dot) {
    // Must run before the new spark is stored, or the pointer to the old one would be lost with
    // its marker still on the board.
    DestroyCurrentSpark();
    currentSpark = PutMarker(SparkPrefeb, dot);
    tmpList.emplace_back(&dot);
    if (auto* cell = dot.GetComponent<PointCell>()) cell->SetSelected();
    const int count = static_cast<int>(tmpList.size());
    const Vec3 at = dot.transform().position();
    // One more point keeps the line one longer than tmpList. For the first dot the count goes from
    // 1 to 2 and points 0 and 1 both lie on it: point 0 stays, point 1 becomes the free end.
    followline->SetPositionCount(followline->positionCount() + 1);
    followline->SetPosition(count - 1, at);
    followline->SetPosition(count, at);
}

void MainScript::PlaceKeyMarker(const std::string& dotName) {
    // A name that matches no dot places no marker.
    if (GameObject* dot = DotNamed(dotName)) nextSolutions = PutMarker(pointHintSparkPrefeb, *dot);
}

bool MainScript::CheckValidTapTag(const std::string& name) {
    if (tmpList.empty() || !tmpList.back()) return false;
    return stroke.TakeEdgeTo(name);
}

void MainScript::DrawDraggingLine(Vec3 point) {
    // Before the first dot there is no free end, and index 0 belongs to the first dot.
    if (tmpList.empty()) return;
    followline->SetPosition(static_cast<int>(tmpList.size()), {point.x, point.y, 0});
}

engine::Routine MainScript::LerpLastLinePoint() {
    const int count = static_cast<int>(tmpList.size());
    // Slides the free end back to the last accepted dot. Both ends are read once at the start, and
    // each frame places the point by elapsed time, so the slide takes equally long at any frame
    // rate.
    const Vec3 target = followline->GetPosition(count - 1);
    const Vec3 source = followline->GetPosition(count);
    const double start = engine().time().time;
    for (;;) {
        const double now = engine().time().time;
        // The line may have gone while the routine was waiting for the next frame.
        if (!followline) co_return;
        const int end = static_cast<int>(tmpList.size());
        if (now < start + kSlideBackSeconds) {
            const float t = static_cast<float>((now - start) / kSlideBackSeconds);
            followline->SetPosition(end, engine::Lerp(source, target, t));
            co_await engine::NextFrame();
        } else {
            // The last step sets the target itself, as the last t before it falls short of 1.
            followline->SetPosition(end, target);
            co_return;
        }
    }
}

void MainScript::DestroyCurrentSpark() {
    if (currentSpark) engine().DestroyNow(currentSpark.get());
    if (nextSolutions) engine().DestroyNow(nextSolutions.get());
}

engine::Routine MainScript::StartTimer() {
    for (;;) {
        // Waiting comes before counting, so the clock shows 1 after a full second. The loop has no
        // end of its own and runs until it is stopped by name.
        co_await engine::WaitRealtime(1);
        time += 1;
        if (timerTxt) timerTxt->SetText(core::ClockText(time));
    }
}

int MainScript::CaclulateStar(int totaljoin, int totaltime) const {
    return core::StarRating(totaljoin, totaltime);
}

std::string MainScript::FetchUnloackedAchiecvement() const {
    return AchievementForBand(core::BandOfLevel(BasicStuff::LeveleNo));
}

void MainScript::CompleteLevel(GameObject& dot, bool keyMode) {
    DestroyCurrentSpark();
    currentSpark = PutMarker(SparkPrefeb, dot);
    // The final dot is not added to tmpList; the free end is pinned to it instead. The line's
    // point count is then the number of dots visited, with the start counted again if the path
    // returns to it: five accepted dots plus this one make 6, the number passed to the rating.
    followline->SetPosition(static_cast<int>(tmpList.size()), dot.transform().position());
    gameOver = true;
    StopRoutine("StartTimer");

    if (GS* gs = GS::Inst.get()) {
        std::vector<Level>& records = gs->_detail._levelList;
        records[static_cast<size_t>(BasicStuff::LeveleNo)].starNumber =
            CaclulateStar(followline->positionCount(), time);
        long long total = 0;
        // Ratings of zero or below add nothing to the reported total.
        for (const Level& record : records)
            if (record.starNumber > 0) total += record.starNumber;
        if (LeaderboardManager* board = LeaderboardManager::Inst.get()) {
            if (board->googleAuthenitcated()) board->ReportScore(total);
            // Level numbers count from 0, so this holds from the tenth level on.
            if (BasicStuff::LeveleNo > 8) board->UnLockAchivement(FetchUnloackedAchiecvement());
        }
        gs->UnlockNextLevel(BasicStuff::LeveleNo + 1);
    }
    if (startPoint) engine().Destroy(startPoint.get());
    // The popup comes after a delay, which has its own length in key mode; the board is already
    // frozen by gameOver meanwhile.
    Invoke("ShowWinPopup", keyMode ? kWinPopupDelayKey : kWinPopupDelay,
           [this] { ShowWinPopup(); });
}

void MainScript::ShowWinPopup() {
    if (!GS::Inst) return;
    engine().Instantiate(GS::Inst->winPrefeb, winPopupParent.get());
}

GameObject* MainScript::PutMarker(const engine::Template& marker, GameObject& dot) {
    // The marker becomes a child of the dot, so the offset is relative to it and the marker moves
    // with the dot.
    GameObject* made = engine().Instantiate(marker, &dot);
    if (made) made->transform().localPosition = kMarkerOffset;
    return made;
}

GameObject* MainScript::DotNamed(std::string_view name) const {
    // Dots that no longer exist are skipped, and a miss gives nullptr, which callers have to
    // expect.
    for (const auto& dot : mapObject)
        if (dot && dot->name() == name) return dot.get();
    return nullptr;
}
