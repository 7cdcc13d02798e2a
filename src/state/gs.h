#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/json_object.h"
#include "engine/local_time.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "state/level.h"

// The game state: balance, switches, modes, progress and the shared templates. Lives on the
// splash scene's surviving object for the whole run.
class GS : public engine::Component {
  public:
    static engine::Ref<GS> Inst;

    engine::Template dashboardPrefeb;
    engine::Template levelPrefeb;
    engine::Template settingPrefeb;
    engine::Template rulesPrefeb;
    engine::Template storePrefeb;
    engine::Template starObj;
    engine::Template winPrefeb;
    engine::Template infoPrefeb;
    engine::Template solutionPrefeb;
    engine::Template alertPrefeb;
    engine::ImagePtr gameIcon;
    engine::Ref<engine::AudioSource> BG;
    engine::Ref<engine::AudioSource> SFX;
    bool isHint = false;
    bool isKey = false;
    bool isRewardVideo = false;
    std::string shareMsg = DefaultShareMessage();
    std::vector<engine::ImagePtr> numberArr;
    LevelDetail _detail;
    bool isSound = true;
    bool isMusic = true;
    bool isVibration = true;  // only felt where the device can vibrate
    int starCount = 0;
    std::string shareIconPath;

    // The largest balance read back from storage; a stored value beyond it is clamped.
    static constexpr int kMaxStarBalance = 1000000;

    // Where events go; the scene that builds the analytics wrapper connects it. Empty: nowhere.
    std::function<void(const std::string& ename, const engine::JsonObject* obj)> analyticsEvents;

    static std::string DefaultShareMessage();
    std::string getShareRateUrl() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void SaveData();
    void PlayerPrefSave();
    void UnlockNextLevel(int _lvl);
    void PlaySFX();
    // A light tap of the vibration motor, while vibration is on and the device has one.
    void Vibrate(int milliseconds);
    bool canVibrate() const;
    bool internetAvail() const;
    void CustomeEvents(const std::string& ename);
    void CustomeEvents(const std::string& ename, const engine::JsonObject& obj);

    // Daily bonus: true at the first check of a calendar day after the one stored; the very first
    // check only stores today. Stores the date it decides on at once.
    bool isAbleToCollect();
    // Midnight of the given calendar date; nothing for a date that does not exist.
    static std::optional<engine::LocalDateTime> FetchCustomDate(int day, int month, int year);

    // A stored list may be longer than the catalogue; only these records can be opened as boards.
    int PlayableLevelCount() const;
    bool IsPlayableLevel(int index) const;

    // Writes the share icon now if the start has not got to it yet; a share calls this
    // before it names the file.
    void EnsureShareIcon();
    // The icon may come after the start (the first frame does not wait for it); the first one
    // given after the start sets the share icon going, as the start does with one it finds.
    void SetGameIcon(engine::ImagePtr icon);

  private:
    bool shareIconPending = false;
    engine::Routine WriteShareIconLater();

    bool HasStoredProgress();
    void LoadStoredProgress();
    void KeepUnreadableProgress(const std::string& text, const std::string& reason);
    void WriteShareIcon();
};
