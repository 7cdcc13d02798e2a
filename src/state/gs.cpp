#include "state/gs.h"

#include "core/basic_stuff.h"
#include "engine/engine.h"
#include "engine/json_record.h"
#include "engine/png.h"
#include "state/progress_document.h"
#include "state/share_settings.h"

engine::Ref<GS> GS::Inst;

namespace {

// Switches are stored inverted: 0 means on, anything else off.
int StoredSwitch(bool on) {
    return on ? 0 : 1;
}

int CatalogueSize() {
    return static_cast<int>(BasicStuff::_level().size());
}

constexpr const char* kKeptProgressPrefix = "data.unreadable.";

}  // namespace

std::string GS::DefaultShareMessage() {
    return "Tap the dot and drag you to another dot for draw star that will be gives you level "
           "up.\n"
           "Use hint and get which is starting point of draw star and will be it's gives you "
           "solution for next level up.\n"
           "Use key or solution that gives you full result as one by one dot.";
}

std::string GS::getShareRateUrl() const {
    return kStorePageUrl;
}

void GS::Awake() {
    Inst = this;
    engine().DontDestroyOnLoad(&gameObject());

    engine::Prefs& prefs = engine().prefs();
    isMusic = prefs.GetInt("BG", 0) == 0;
    isSound = prefs.GetInt("SFX", 0) == 0;
    isVibration = prefs.GetInt("VIBRATION", 0) == 0;
    isHint = prefs.GetInt("HINT", 1) == 0;
    isKey = prefs.GetInt("KEY", 1) == 0;
    if (prefs.HasKey("Star")) {
        starCount = prefs.GetInt("Star");
    } else {
        starCount = 10;
        prefs.SetInt("Star", starCount);
        prefs.Save();
    }
    // The music source may start on its own as the scene wakes; start it silent if it is off.
    if (BG) BG->SetMute(!isMusic);
}

void GS::Start() {
    _detail._levelList = state::BuildLevelList(CatalogueSize());
    if (engine().prefs().GetInt("first", 0) != 0)
        LoadStoredProgress();
    else
        SaveData();
    WriteShareIcon();
}

void GS::LoadStoredProgress() {
    const std::string text = engine().prefs().GetString("data", "");
    state::ProgressRead stored = state::ReadProgress(text);
    if (!stored.detail) {
        KeepUnreadableProgress(text, stored.error);
        return;
    }
    _detail = state::MergeProgress(std::move(_detail._levelList), std::move(*stored.detail));
}

void GS::KeepUnreadableProgress(const std::string& text, const std::string& reason) {
    engine::Prefs& prefs = engine().prefs();
    std::string kept = "nothing to keep";
    if (!text.empty()) {
        int n = 1;
        while (prefs.HasKey(kKeptProgressPrefix + std::to_string(n))) ++n;
        kept = kKeptProgressPrefix + std::to_string(n);
        prefs.SetString(kept, text);
    }
    engine::DebugLog(reason + "; stored text kept as \"" + kept +
                     "\"; starting from the built level list");
    // Stores the built list and, with it, the kept copy.
    SaveData();
}

void GS::WriteShareIcon() {
    const std::string folder = engine().platform().DataFolder();
    shareIconPath = folder + "/Icon.png";
    // Without a data folder the path would point at the file system's root.
    if (!gameIcon || folder.empty()) return;
    // A first start encodes and writes it, several frames' worth: not before the first frame,
    // but a second into the splash, which stands still for its first two.
    shareIconPending = true;
    StartRoutine(WriteShareIconLater(), "WriteShareIcon");
}

engine::Routine GS::WriteShareIconLater() {
    co_await engine::WaitRealtime(1);
    EnsureShareIcon();
}

void GS::EnsureShareIcon() {
    if (!shareIconPending) return;
    shareIconPending = false;
    // The same icon every start: written only when it is missing or not this one.
    if (std::string err = engine::WritePngIfChanged(shareIconPath, *gameIcon); !err.empty())
        engine::DebugLog("share icon not written: " + err);
}

void GS::Update() {
    if (BG) BG->SetMute(!isMusic);
}

void GS::OnApplicationPause(bool /*paused*/) {
    PlayerPrefSave();
}

void GS::OnApplicationQuit() {
    PlayerPrefSave();
}

void GS::SaveData() {
    engine::Prefs& prefs = engine().prefs();
    prefs.SetString("data", engine::ToJson(_detail));
    prefs.SetInt("first", 1);
    prefs.Save();
}

void GS::PlayerPrefSave() {
    engine::Prefs& prefs = engine().prefs();
    prefs.SetInt("Star", starCount);
    prefs.SetInt("SFX", StoredSwitch(isSound));
    prefs.SetInt("BG", StoredSwitch(isMusic));
    prefs.SetInt("VIBRATION", StoredSwitch(isVibration));
    prefs.SetInt("HINT", StoredSwitch(isHint));
    prefs.SetInt("KEY", StoredSwitch(isKey));
    prefs.Save();
}

void GS::UnlockNextLevel(int _lvl) {
    isKey = false;
    isHint = false;
    if (_lvl >= 0 && _lvl < static_cast<int>(_detail._levelList.size()))
        _detail._levelList[static_cast<size_t>(_lvl)].isUnlock = true;
    SaveData();
}

void GS::PlaySFX() {
    if (isSound && SFX) SFX->Play();
}

void GS::Vibrate(int milliseconds) {
    if (isVibration && canVibrate()) engine().platform().Vibrate(milliseconds);
}

bool GS::canVibrate() const {
    return engine().platform().CanVibrate();
}

bool GS::internetAvail() const {
    return engine().platform().NetworkReachable();
}

void GS::CustomeEvents(const std::string& ename) {
    if (internetAvail() && analyticsEvents) analyticsEvents(ename, nullptr);
}

void GS::CustomeEvents(const std::string& ename, const engine::JsonObject& obj) {
    if (internetAvail() && analyticsEvents) analyticsEvents(ename, &obj);
}

int GS::PlayableLevelCount() const {
    return state::PlayableCount(_detail, CatalogueSize());
}

bool GS::IsPlayableLevel(int index) const {
    return index >= 0 && index < PlayableLevelCount();
}
