/*
 * Plays the press sound and lights the dot, either without the other.
 */
#include "board/point_cell.h"

#include "state/gs.h"

void PointCell::SetSelected() {
    if (GS::Inst) GS::Inst->PlaySFX();
    if (_mesh) _mesh->SetSprite(_selected);
}
