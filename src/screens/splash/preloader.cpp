/*
 * Turns the image by a fixed step, so its speed follows the frame rate.
 */
#include "screens/splash/preloader.h"

#include "engine/game_object.h"

void Preloader::Update() {
    if (!gameObject().activeInHierarchy() || !_rectLoader) return;
    _rectLoader->transform().localEulerAngles.z += Val;
}
