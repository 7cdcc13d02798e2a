#include "screens/kit/rotate.h"

#include "engine/engine.h"

void Rotate::Start() {
    angle = transform().eulerAngles();
}

void Rotate::Update() {
    angle.y += kDegreesPerSecond * static_cast<float>(engine().time().deltaTime);
    transform().SetEulerAngles(angle);
}
