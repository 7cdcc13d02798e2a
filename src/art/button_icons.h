#pragma once

#include "engine/image.h"

namespace art {

enum class IconKind {
    Play,
    Back,
    Restart,
    Hint,
    Key,
    Settings,
    Rules,
    Store,
    Leaderboard,
    Share,
    Rate,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    Ok,
    Close,
    Video,
    Vibration,
};

// A white symbol on transparent, to be tinted where it is drawn.
engine::ImagePtr MakeButtonIcon(IconKind kind, int size = 128);

}  // namespace art
