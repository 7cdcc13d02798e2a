#pragma once

// Sends a flying star to the counter of whichever scene is shown, `delay` game seconds from now.
// The balance is the caller's; a scene left before then sends nothing.
void AnimateStarGrant(double delay);
