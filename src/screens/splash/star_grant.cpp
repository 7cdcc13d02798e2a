/*
 * Queues GenerateStarObj on the dashboard and play controllers, whichever are set. Each lambda
 * holds a raw pointer to the controller it is queued on, so it must not outlive it.
 */
#include "screens/splash/star_grant.h"

#include "screens/dashboard/dashboard_script.h"
#include "screens/play/playing_ui.h"

void AnimateStarGrant(double delay) {
    if (DashboardScript* dashboard = DashboardScript::Inst.get())
        dashboard->Invoke("GenerateStarObj", delay, [dashboard] { dashboard->GenerateStarObj(); });
    if (PlayingUI* display = PlayingUI::Inst.get())
        display->Invoke("GenerateStarObj", delay, [display] { display->GenerateStarObj(); });
}
