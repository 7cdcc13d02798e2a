#include "screens/kit/bill_board.h"

#include "engine/camera.h"
#include "engine/engine.h"

void BillBoard::Update() {
    if (engine::Camera* camera = engine::Camera::Main(engine()))
        transform().SetEulerAngles(camera->transform().eulerAngles());
}
