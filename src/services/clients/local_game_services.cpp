/*
 * Plays the part of a game service with profiles kept in a local file. Requests are checked for
 * activation at once, then do their work in a delayed answer, where sign-in is checked. The first
 * accepted sign-in loads the book of profiles; score and achievement reports change it in memory
 * and then store it whole. The leaderboard screen gets a copy of the signed-in profile's results.
 */
#include "services/clients/local_game_services.h"

#include <algorithm>
#include <string_view>

#include "engine/engine.h"
#include "services/clients/leaderboard_screen.h"

std::variant<SignInAnswer, std::string> ParseSignInSetting(const char* value) {
    // A null pointer, as getenv gives for an unset variable, must become an empty view first,
    // since a string_view cannot be built from null.
    const std::string_view v = value ? value : "";
    if (v.empty() || v == "accept") return SignInAnswer::Accept;
    if (v == "decline") return SignInAnswer::Decline;
    if (v == "fail") return SignInAnswer::Fail;
    return "UNBROKEN_SIGN_IN must be accept, decline or fail, not \"" + std::string(v) + "\"";
}

LocalGameServices::LocalGameServices(engine::GameObject& host, LocalGameServicesSettings settings)
    : host_(&host), settings_(std::move(settings)), folder_(host.engine().platform().DataFolder()) {
    ClientAnswers* answers = host.GetComponent<ClientAnswers>();
    if (!answers) answers = host.AddComponent<ClientAnswers>();
    answers_ = answers;
}

LocalGameServices::~LocalGameServices() = default;

const ProfileProgress& LocalGameServices::progress() const {
    // Shared empty result, so that reading a profile without progress returns a valid reference
    // and adds no entry to the book.
    static const ProfileProgress kNone;
    auto it = book_.find(settings_.profile);
    return it == book_.end() ? kNone : it->second;
}

std::string LocalGameServices::filePath() const {
    return folder_.empty() ? std::string() : folder_ + "/" + settings_.fileName;
}

GameServicesConfig LocalGameServices::BuildConfiguration(bool enableSavedGames) {
    return GameServicesConfig{enableSavedGames};
}

void LocalGameServices::Initialize(const GameServicesConfig& config) {
    config_ = config;
    initialized_ = true;
}

void LocalGameServices::SetDebugLog(bool enabled) {
    debugLog_ = enabled;
    // Note tests the flag just set, so switching the log off prints nothing here.
    Note("debug log on");
}

void LocalGameServices::Activate() {
    activated_ = true;
    Note("activated as the social service");
}

// Reports whether Activate has been called. Callers decide what a refusal means: most still answer
// false, while the leaderboard screen just does not open.
bool LocalGameServices::Ready(const char* operation) {
    if (activated_) return true;
    Note(std::string(operation) + " ignored: the client is not activated");
    return false;
}

// The callbacks queued here capture this. Passing life_ makes that valid, because an answer due
// after the client's destruction is dropped and the caller hears nothing.
void LocalGameServices::Later(std::function<void()> answer) {
    ClientAnswers* answers = answers_.get();
    if (!answers) return;
    answers->LaterWhile(life_, std::move(answer), settings_.answerFrames);
}

void LocalGameServices::Note(const std::string& line) const {
    if (debugLog_ && engine::Engine::HasCurrent()) engine::DebugLog("[game services] " + line);
}

bool LocalGameServices::Store() {
    const std::string path = filePath();
    // Counts as success, so reports still answer true when there is no place to write.
    if (path.empty()) return true;  // no data folder: kept for this run only
    // Set when loading found the file not writable. Refusing here leaves that file as it is, while
    // scores go on changing in memory and each report answers false.
    if (holdWrites_) return false;
    const std::string error = SaveProfiles(path, book_);
    // A player's scores not reaching the disk is said whether or not the debug log is on, once
    // per new fault and once when storing works again.
    if (engine::Engine::HasCurrent()) {
        // Compares with the last outcome: the same error twice is logged once, a different error
        // is logged again, and the first success after an error logs the recovery.
        if (!error.empty() && error != lastStoreError_)
            engine::DebugLog("[game services] could not store " + path + ": " + error);
        if (error.empty() && !lastStoreError_.empty())
            engine::DebugLog("[game services] stored " + path + " again");
    }
    lastStoreError_ = error;
    return error.empty();
}

void LocalGameServices::SignIn(Answer answer) {
    if (!Ready("sign-in")) {
        // Even a refusal goes through Later, so the answer never runs before SignIn returns.
        Later([answer] { answer(false); });
        return;
    }
    Later([this, answer] {
        switch (settings_.signIn) {
            case SignInAnswer::Accept: {
                // Only the first accepted sign-in reads the file. Loading again would replace the
                // book and lose results that could not be stored.
                if (!signInAsked_ && !filePath().empty()) {
                    ProfileLoad load = LoadProfiles(filePath());
                    for (const auto& line : load.notes) engine::DebugLog(line);
                    book_ = std::move(load.book);
                    holdWrites_ = !load.writable;
                    if (holdWrites_ && host_)
                        host_->engine().platform().ShowToast(
                            "Your scores and achievements could not be read. They will not be "
                            "saved this session.");
                }
                signInAsked_ = true;
                signedIn_ = true;
                Note("signed in as " + settings_.profile);
                answer(true);
                return;
            }
            case SignInAnswer::Decline:
                Note("the player declined to sign in");
                break;
            case SignInAnswer::Fail:
                Note("sign-in failed: the service cannot be reached");
                break;
        }
        answer(false);
    });
}

void LocalGameServices::ReportScore(long long score, const std::string& leaderboardId,
                                    Answer answer) {
    // Activation is judged at the time of the call, but signedIn_ inside the callback, so a
    // sign-in that completes in between counts.
    const bool ready = Ready("score report");
    Later([this, ready, score, leaderboardId, answer] {
        if (!ready || !signedIn_) {
            answer(false);
            return;
        }
        auto& scores = book_[settings_.profile].bestScores;
        auto it = scores.find(leaderboardId);
        // Keeps the highest score: after 500, a report of 300 changes nothing. The first score is
        // kept whatever its value, even 0 or below.
        if (it == scores.end() || score > it->second) scores[leaderboardId] = score;
        Note("score " + std::to_string(score) + " for " + leaderboardId);
        // The result tells whether the book was stored, not whether the score was a new best.
        answer(Store());
    });
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double progress,
                                       Answer answer) {
    const bool ready = Ready("achievement report");
    Later([this, ready, achievementId, progress, answer] {
        if (!ready || !signedIn_) {
            answer(false);
            return;
        }
        auto& achievements = book_[settings_.profile].achievements;
        // A new id starts at 0 and progress never goes down: 40 followed by 25 stays 40.
        double& kept = achievements[achievementId];
        kept = std::max(kept, progress);
        Note("progress " + std::to_string(progress) + " for " + achievementId);
        answer(Store());
    });
}

void LocalGameServices::ShowLeaderboard(const std::string& leaderboardId) {
    if (!Ready("leaderboard screen")) return;
    Later([this, leaderboardId] {
        engine::GameObject* host = host_.get();
        if (!host || !signedIn_) {
            Note("leaderboard screen needs a signed-in player");
            return;
        }
        // Two requests can both be queued before the first opens the screen, so the check belongs
        // here and not at the call.
        if (host->Find(LeaderboardScreen::kObjectName)) return;  // already open

        LeaderboardView view;
        // The id stands in as the title when the settings list no such leaderboard.
        view.title = leaderboardId;
        for (const auto& entry : settings_.leaderboards)
            if (entry.id == leaderboardId) view.title = entry.title;
        // Indexing adds an empty profile if there is none yet. It stays in memory until the next
        // store.
        const ProfileProgress& mine = book_[settings_.profile];
        if (auto it = mine.bestScores.find(leaderboardId); it != mine.bestScores.end())
            view.bestScore = it->second;
        view.player = settings_.profile;
        for (const auto& entry : settings_.achievements) {
            auto it = mine.achievements.find(entry.id);
            // Unlocked means full progress: 100 qualifies, 99.9 does not, and an achievement never
            // reported is locked.
            view.achievements.push_back(
                {entry.title, it != mine.achievements.end() && it->second >= 100.0});
        }
        // Created with the host as its parent. The view is set after AddComponent, so the screen's
        // Awake must not rely on it.
        engine::GameObject* screen =
            host->engine().CreateObject(LeaderboardScreen::kObjectName, host);
        screen->AddComponent<LeaderboardScreen>()->view = std::move(view);
    });
}
