#pragma once

#include <cstddef>
#include <ctime>
#include <string>

#include "engine/files.h"

namespace crash {

// One run of the player: what it does and where, if anywhere, it dies by its own SIGKILL.
struct PlayerPlan {
    unsigned seed = 1;
    std::time_t wallClock = 0;  // the machine's clock at the start; later runs start later
    int actions = 10;           // solves, hints, daily visits, pauses, before the quit
    int killInSave = 0;         // 1-based number of the preference save to die inside; 0: none
    engine::WriteStep killStep = engine::WriteStep::Wrote;
    double killAt = 0.5;  // for Wrote: the share of the text written before dying
};

// The most days one run moves the clock on, so that the next run can start after it.
inline constexpr int kMaxDaysPerRun = 64;

// Boots the real game on the headless backend over `folder`, checks that it resumed what was
// stored, plays the plan and quits. Writes its journal to `journal`. Returns an exit code.
int RunPlayer(const std::string& folder, int journal, const PlayerPlan& plan);

}  // namespace crash
