/*
 * Builds the flying star as an 84-unit picture centred in its parent, with the StarObj component
 * that moves it.
 */
#include "screens/kit/star_obj.h"
#include "screens/kit/ui_kit.h"
#include "screens/menu_templates.h"

engine::GameObject* BuildFlyingStar(engine::GameObject* parent) {
    engine::Picture* star =
        ui::AddPicture(parent, "FlyingStar", ui::Art().star, {{0.5f, 0.5f}, {84, 84}});
    star->gameObject().AddComponent<StarObj>();
    return &star->gameObject();
}
