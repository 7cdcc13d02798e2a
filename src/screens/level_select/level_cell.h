#pragma once

#include <array>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/picture.h"

// One button of the level grid: a lock, or the level's number in digit pictures, and a crown
// for a three-star solve.
class LevelCell : public engine::Component {
  public:
    int id = 0;  // the level's number, from 1
    engine::Ref<engine::GameObject> kingObj;
    engine::Ref<engine::GameObject> singleObj;
    engine::Ref<engine::GameObject> doubleObj;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::Picture> singleNumber;
    std::array<engine::Ref<engine::Picture>, 2> doubleNumber;
    bool isKing = false;
    bool isUnLocked = false;

    void Init();
    void OnCellClick();
};
