#include "services/admob_managar.h"

engine::Ref<AdmobManagar> AdmobManagar::Inst;

void AdmobManagar::Awake() {
    Inst = this;
}
