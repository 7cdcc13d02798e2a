#include "state/gs.h"

#include <algorithm>
#include <optional>

#include "core/basic_stuff.h"
#include "engine/engine.h"
#include "engine/files.h"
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

constexpr size_t kLoggedNotes = 20;

// An integer preference: a stored value of another type is reported and read as the fallback.
int ReadInt(engine::Prefs& prefs, const std::string& key, int fallback) {
    if (prefs.HasKey(key) && !prefs.IsInt(key)) {
        prefs.ReportUnusable(key, "is not an integer; read as " + std::to_string(fallback));
        return fallback;
    }
    return prefs.GetInt(key, fallback);
}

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
    isMusic = ReadInt(prefs, "BG", 0) == 0;
    isSound = ReadInt(prefs, "SFX", 0) == 0;
    isVibration = ReadInt(prefs, "VIBRATION", 0) == 0;
    isHint = ReadInt(prefs, "HINT", 1) == 0;
    isKey = ReadInt(prefs, "KEY", 1) == 0;
    if (prefs.IsInt("Star")) {
        const int stored = prefs.GetInt("Star");
        starCount = std::clamp(stored, 0, kMaxStarBalance);
        if (starCount != stored)
            prefs.ReportUnusable("Star", std::to_string(stored) + " is out of range; read as " +
                                             std::to_string(starCount));
    } else {
        if (prefs.HasKey("Star")) prefs.ReportUnusable("Star", "is not an integer; read as 10");
        starCount = 10;
        prefs.SetInt("Star", starCount);
        prefs.Save();
    }
    // The music source may start on its own as the scene wakes; start it silent if it is off.
    if (BG) BG->SetMute(!isMusic);
}

void GS::Start() {
    _detail._levelList = state::BuildLevelList(CatalogueSize());
    if (HasStoredProgress())
        LoadStoredProgress();
    else
        SaveData();
    WriteShareIcon();
}

bool GS::HasStoredProgress() {
    engine::Prefs& prefs = engine().prefs();
    if (prefs.IsInt("first") || !prefs.HasKey("first")) return prefs.GetInt("first", 0) != 0;
    // A mangled marker beside a stored document must not send the player back to level 1.
    const bool document = prefs.IsString("data");
    prefs.ReportUnusable("first", document ? "is not an integer; the stored progress is read"
                                           : "is not an integer; read as 0");
    return document;
}

void GS::LoadStoredProgress() {
    engine::Prefs& prefs = engine().prefs();
    if (prefs.HasKey("data") && !prefs.IsString("data"))
        prefs.ReportUnusable("data", "is not a text; read as empty text");
    const std::string text = prefs.GetString("data", "");
    state::ProgressRead stored = state::ReadProgress(text);
    if (!stored.detail) {
        KeepUnreadableProgress(text, stored.error);
        return;
    }
    for (size_t i = 0; i < stored.notes.size() && i < kLoggedNotes; ++i)
        engine::DebugLog("progress document: " + stored.notes[i]);
    if (stored.notes.size() > kLoggedNotes)
        engine::DebugLog(
            "progress document: " + std::to_string(stored.notes.size() - kLoggedNotes) +
            " more members read as their default");
    _detail = state::MergeProgress(std::move(_detail._levelList), std::move(*stored.detail));
}

void GS::KeepUnreadableProgress(const std::string& text, const std::string& reason) {
    std::string kept = "nothing to keep";
    if (!text.empty()) {
        // A file beside the store: a copy inside it would be rewritten at every save.
        const std::string folder = engine().platform().DataFolder();
        std::string error = "no data folder";
        std::optional<std::string> path;
        if (!folder.empty())
            path = engine::KeepAside(folder + "/progress.unreadable-", ".json", text, &error);
        kept = path ? "kept as " + *path : "not kept (" + error + ")";
    }
    engine::DebugLog(reason + "; stored text " + kept + "; starting from the built level list");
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

void GS::SetGameIcon(engine::ImagePtr icon) {
    const bool had = gameIcon != nullptr;
    gameIcon = std::move(icon);
    // An empty path: the start has not run, and will set it going itself.
    if (!had && !shareIconPath.empty()) WriteShareIcon();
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
    // Once written, the icon is kept only while a screen shows it: a MiB of pixels that no
    // board needs. A screen that shows it again has it made again.
    if (gameIcon && !shareIconPending && !shareIconPath.empty() && gameIcon.use_count() == 1)
        gameIcon.reset();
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
