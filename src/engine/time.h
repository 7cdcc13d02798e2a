#pragma once

namespace engine {

struct Time {
    double time = 0;           // game time, seconds since the engine started
    double deltaTime = 0;      // game seconds of this frame
    double realtime = 0;       // real seconds since the engine started
    double realDeltaTime = 0;  // real seconds of this frame
    long long frameCount = 0;
};

}  // namespace engine
