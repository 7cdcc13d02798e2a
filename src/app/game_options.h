#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/scene_registry.h"

namespace app {

// How the player asked the game to start.
struct GameOptions {
    LaunchOptions launch;  // play N opens level N straight after the splash
    std::string dataDir;   // --data-dir; empty: the usual per-user folder
    int windowWidth = 450;
    int windowHeight = 800;
    bool mute = false;  // no audio device at all
    // --quit-after-frames N: quit once N frames are shown, saying on stdout when the first
    // was (steady clock, seconds), for start-up measurements. 0: play until closed.
    int quitAfterFrames = 0;
};

// Parses the game's own arguments (everything that is not a tool command):
//   [play N] [--data-dir DIR] [--windowed WxH] [--mute] [--quit-after-frames N]
// N runs from 1 to level_count. Returns the options or a message saying what is wrong.
std::variant<GameOptions, std::string> ParseGameOptions(const std::vector<std::string>& args,
                                                        int level_count);

std::string GameUsage();

}  // namespace app
