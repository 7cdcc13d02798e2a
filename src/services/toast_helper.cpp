/*
 * Hands a toast to the current engine's platform, or drops it without one.
 */
#include "services/toast_helper.h"

#include "engine/engine.h"

void ToastHelper::ShowToast(const std::string& toastMsg, int /*duration*/) {
    if (!engine::Engine::HasCurrent()) return;
    engine::Engine::Current().platform().ShowToast(toastMsg);
}
