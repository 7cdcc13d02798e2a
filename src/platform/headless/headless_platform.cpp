/*
 * Runs the platform interface on state the caller sets, and records what comes out. Input and the
 * pause, resume and quit requests wait until Poll hands them over and clears the ones that last a
 * single frame. Saves stay in memory until UseDataFolder names a folder; from then on they go
 * through files, where a fault hook can stop them at a chosen step.
 */
#include "platform/headless/headless_platform.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

namespace engine {

HeadlessPlatform::HeadlessPlatform() {
    // A fixed, ordinary local date so runs are repeatable: 2026-03-10 12:00.
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, and an isdst of -1 lets mktime work out
    // daylight saving.
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 10;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    wall_ = std::mktime(&t);
    echo_log_ = std::getenv("UNBROKEN_TEST_LOG") != nullptr;
}

void HeadlessPlatform::AdvanceWallClock(long seconds) {
    wall_ += seconds;
    if (local_) local_ = AddSeconds(*local_, seconds);
}

LocalDateTime HeadlessPlatform::LocalNow() {
    return local_ ? *local_ : Platform::LocalNow();
}

void HeadlessPlatform::UseDataFolder(const std::string& folder) {
    data_folder_ = folder;
    MakeFolders(folder);
    RemoveLeftoverTemporaryFiles(folder);
}

std::string HeadlessPlatform::prefsPath() const {
    return data_folder_.empty() ? std::string() : data_folder_ + "/prefs.json";
}

void HeadlessPlatform::Poll(PlatformEvents& events) {
    events.input = next_;
    // A script that sets only held still counts as one finger.
    if (events.input.held && events.input.fingers == 0) events.input.fingers = 1;
    events.paused = std::exchange(pending_pause_, false);
    events.resumed = std::exchange(pending_resume_, false);
    events.quit = std::exchange(pending_quit_, false);
    next_.pressed = false;
    next_.released = false;
    next_.back = false;
    next_.wheel = 0;
}

void HeadlessPlatform::Present(const DrawList& frame) {
    frame_ = frame;
    ++presented_;
}

void HeadlessPlatform::PlaySound(int voice, const AudioClipPtr& clip, bool loop, float,
                                 bool muted) {
    sounds_.push_back({SoundEvent::Kind::Play, voice, clip ? clip->name : "", loop, muted, now_});
}

void HeadlessPlatform::StopSound(int voice) {
    sounds_.push_back({SoundEvent::Kind::Stop, voice, "", false, false, now_});
}

void HeadlessPlatform::SetSoundMuted(int voice, bool muted) {
    sounds_.push_back(
        {muted ? SoundEvent::Kind::Mute : SoundEvent::Kind::Unmute, voice, "", false, muted, now_});
}

std::vector<std::string> HeadlessPlatform::PlayedClips() const {
    std::vector<std::string> out;
    for (auto& s : sounds_)
        if (s.kind == SoundEvent::Kind::Play) out.push_back(s.clip);
    return out;
}

FileRead HeadlessPlatform::LoadPrefs() {
    if (data_folder_.empty()) {
        if (!stored_) return {};
        return {FileRead::Kind::Read, *stored_, {}};
    }
    return ReadStoredFile(prefsPath());
}

std::string HeadlessPlatform::SavePrefs(const std::string& text) {
    ++saves_;
    if (data_folder_.empty()) {
        // The lasting error is checked first, so a pending crash stays armed behind it. In memory
        // the byte count plays no part: the crash just leaves the old text stored.
        if (fail_with_) return std::string("cannot write the store: ") + std::strerror(fail_with_);
        if (fail_after_) {
            fail_after_.reset();
            return "simulated crash while saving";
        }
        stored_ = text;
        return {};
    }
    // Taken and cleared before the write, so the crash hits this save alone, while fail_with_
    // stays in force.
    std::optional<size_t> limit = std::exchange(fail_after_, std::nullopt);
    const int error = fail_with_;
    WriteFault fault;
    if (limit || error || watch_) {
        // The watcher is asked first and its nonzero answer wins. A limit of 100 stops at the
        // first Wrote step that reports 100 bytes or more. The text is captured by reference, so
        // the hook must not outlive this call.
        fault = [this, &text, limit, error](WriteStep step, size_t written) {
            if (watch_) {
                if (const int watched = watch_(text, step, written)) return watched;
            }
            if (error) return error;
            if (limit && step == WriteStep::Wrote && written >= *limit) return kStopLikeACrash;
            return 0;
        };
    }
    return WriteFileAtomic(prefsPath(), text, fault);
}

void HeadlessPlatform::WriteLog(const std::string& line) {
    log_.push_back(line);
    if (echo_log_) std::cerr << line << '\n';
}

}  // namespace engine
