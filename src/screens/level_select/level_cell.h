#pragma once

#include <array>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/picture.h"
#include "screens/kit/shake.h"

// One button of the level grid: a lock, or the level's number in digit pictures with the
// rating of its last solve in small stars under it, and a crown for a three-star solve.
class LevelCell final : public engine::Component {
  public:
    int id = 0;  // the level's number, from 1
    engine::Ref<engine::GameObject> kingObj;
    engine::Ref<engine::GameObject> singleObj;
    engine::Ref<engine::GameObject> doubleObj;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::Picture> singleNumber;
    std::array<engine::Ref<engine::Picture>, 2> doubleNumber;
    std::array<engine::Ref<engine::GameObject>, 3> ratingStars;
    engine::Ref<Shake> lockShake;  // a tap on a locked cell shakes the lock
    bool isKing = false;
    bool isUnLocked = false;
    int starNumber = 0;  // the record's rating, 0 when never solved

    static constexpr float kStarSpacing = 26;  // reference units between rating stars

    void Init();
    void OnCellClick();

  private:
    void ShowRating();
};
