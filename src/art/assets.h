#pragma once

#include <array>
#include <memory>

#include "engine/audio_clip.h"
#include "engine/image.h"

namespace art {

using engine::AudioClipPtr;
using engine::ImagePtr;

// Every picture and sound the game shows or plays, made once at start-up. Read-only.
struct Assets {
    ImagePtr background;  // 9:16 gradient, stretched over the window

    ImagePtr dot, dot_selected;  // same geometry: ring outer edge at 0.36 of the image
    ImagePtr marker_start, marker_key, spark, finger;

    ImagePtr icon;  // the game icon, 512x512, also written as the share picture
    ImagePtr star, star_empty, crown, lock;
    std::array<ImagePtr, 10> digits;  // white, 3:4

    ImagePtr cell, cell_locked;      // level-grid tiles
    ImagePtr button_round;           // a disc behind an icon
    ImagePtr toggle_on, toggle_off;  // switch pictures, 2:1
    ImagePtr spinner;                // loading arc

    // White symbols, tinted where they are drawn.
    ImagePtr icon_play, icon_back, icon_restart, icon_hint, icon_key, icon_settings, icon_rules,
        icon_store, icon_leaderboard, icon_share, icon_rate, icon_sound_on, icon_sound_off,
        icon_music_on, icon_music_off, icon_ok, icon_close, icon_video, icon_community, icon_chat,
        icon_vibration;

    AudioClipPtr click, music;
};

// Builds the assets on first use and returns the same set afterwards.
std::shared_ptr<const Assets> BuildAssets();

}  // namespace art
