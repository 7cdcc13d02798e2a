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
    Community,  // a share to a social app: two people
    Chat,       // a share to a messenger: a speech bubble
    Vibration,
};

// A white symbol on transparent, to be tinted where it is drawn.
engine::ImagePtr MakeButtonIcon(IconKind kind, int size = 128);

}  // namespace art
