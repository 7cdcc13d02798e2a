/*
 * Judges the files of a data folder and works out what a start should show. ExpectedResume derives
 * the starting state from the preference text with the game's own progress functions, and the
 * Check functions return an empty text for a good file or the reason it fails. The checks on game
 * services and analytics also take what earlier checks saw and bring it up to date when they pass,
 * so the same variables must be handed in from run to run.
 */
#include "crash/stored_state.h"

#include <algorithm>
#include <variant>

#include "engine/files.h"
#include "engine/prefs.h"
#include "services/clients/event_log.h"
#include "services/clients/local_profile_store.h"
#include "state/gs.h"
#include "state/progress_document.h"

namespace crash {

namespace {

// A value of another type counts as absent, so callers fall back to their default.
std::optional<int> IntOf(const engine::Prefs::Values& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
    return std::get<int>(it->second);
}

std::optional<std::string> StringOf(const engine::Prefs::Values& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
}

}  // namespace

// Compares the records in order, by number, stars and lock; a difference in any further field of
// Level would go unnoticed.
bool ResumeState::operator==(const ResumeState& other) const {
    if (stars != other.stars || hint != other.hint || key != other.key ||
        levels.size() != other.levels.size())
        return false;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& a = levels[i];
        const Level& b = other.levels[i];
        if (a.lvlNumber != b.lvlNumber || a.starNumber != b.starNumber || a.isUnlock != b.isUnlock)
            return false;
    }
    return true;
}

// Three records with the first unlocked and none rated, at the starting balance, read "balance 10,
// 3 records, 1 unlocked, 0 rated (0 stars)".
std::string ResumeState::Describe() const {
    int unlocked = 0, rated = 0, total = 0;
    for (const Level& l : levels) {
        unlocked += l.isUnlock ? 1 : 0;
        rated += l.starNumber > 0 ? 1 : 0;
        total += l.starNumber;
    }
    return "balance " + std::to_string(stars) + (hint ? ", hint" : "") + (key ? ", key" : "") +
           ", " + std::to_string(levels.size()) + " records, " + std::to_string(unlocked) +
           " unlocked, " + std::to_string(rated) + " rated (" + std::to_string(total) + " stars)";
}

std::string CheckPrefsText(const std::string& text) {
    auto parsed = engine::Prefs::Parse(text);
    if (auto* why = std::get_if<std::string>(&parsed)) return "preferences unreadable: " + *why;
    const auto& values = std::get<engine::Prefs::Values>(parsed);
    // Without a set "first" there is no progress to check.
    if (IntOf(values, "first").value_or(0) == 0) return {};
    const auto data = StringOf(values, "data");
    if (!data) return "progress marked as stored but no document";
    const state::ProgressRead read = state::ReadProgress(*data);
    if (!read.detail) return "progress document unreadable: " + read.error;
    // A document read only in part is a failure here, though ExpectedResume still uses what was
    // read.
    if (!read.notes.empty()) return "progress document read in part: " + read.notes.front();
    return {};
}

// Begins with a fresh start and lays the stored values over it, so each early return leaves the
// defaults for what was not stored or could not be read.
ResumeState ExpectedResume(const std::optional<std::string>& prefs, int catalogueSize) {
    ResumeState expected;
    expected.levels = state::BuildLevelList(catalogueSize);
    if (!prefs) return expected;
    auto parsed = engine::Prefs::Parse(*prefs);
    const auto* values = std::get_if<engine::Prefs::Values>(&parsed);
    if (!values) return expected;
    // Without a stored "Star" the 10 of ResumeState stays; a stored -5 becomes 0.
    if (const auto star = IntOf(*values, "Star"))
        expected.stars = std::clamp(*star, 0, GS::kMaxStarBalance);
    // Switches are stored inverted: 0 is on.
    expected.hint = IntOf(*values, "HINT").value_or(1) == 0;
    // An absent switch reads as 1, thus off.
    expected.key = IntOf(*values, "KEY").value_or(1) == 0;
    if (IntOf(*values, "first").value_or(0) == 0) return expected;
    state::ProgressRead read = state::ReadProgress(StringOf(*values, "data").value_or(""));
    if (read.detail)
        expected.levels =
            state::MergeProgress(std::move(expected.levels), std::move(*read.detail))._levelList;
    return expected;
}

std::string CheckGameServicesFile(const std::string& path, GameServicesSeen& seen) {
    const engine::FileRead file = engine::ReadStoredFile(path, kProfileFileLimit);
    if (file.kind == engine::FileRead::Kind::Missing) {
        // A missing file is fine until something has been seen in it.
        return seen.best.empty() && seen.unlocked.empty() ? "" : "game-services file vanished";
    }
    if (file.kind == engine::FileRead::Kind::Unreadable) return file.error;
    auto parsed = ParseProfiles(file.text);
    if (auto* why = std::get_if<std::string>(&parsed)) return "game-services file: " + *why;
    std::map<std::string, long long> best;
    std::set<std::string> unlocked;
    for (const auto& [name, progress] : std::get<ProfileBook>(parsed)) {
        const std::string profile = name + "/";
        for (const auto& [id, score] : progress.bestScores) {
            long long& kept = best[profile + id];
            kept = std::max(kept, score);
        }
        // Below 100 an achievement is not yet unlocked, and its progress is not followed.
        for (const auto& [id, value] : progress.achievements)
            if (value >= 100) unlocked.insert(profile + id);
    }
    for (const auto& [id, score] : seen.best) {
        // A score that is gone reads as 0 here, so losing a positive one shows as a fall.
        if (best[id] < score)
            return "best score " + id + " fell from " + std::to_string(score) + " to " +
                   std::to_string(best[id]);
    }
    for (const auto& id : seen.unlocked) {
        if (!unlocked.count(id)) return "achievement " + id + " was lost";
    }
    // Replaced only when everything held, so a failed check leaves the old marks to compare with.
    seen.best = std::move(best);
    seen.unlocked = std::move(unlocked);
    return {};
}

std::string CheckAnalyticsFile(const std::string& path, size_t& seen, int kills) {
    const EventLogRead read = ReadEventLog(path);
    if (!read.error.empty()) return "analytics file: " + read.error;
    if (read.events.size() < seen)
        return "analytics events fell from " + std::to_string(seen) + " to " +
               std::to_string(read.events.size());
    // A kill may tear the line being written, and only that one.
    if (read.skipped > kills)
        return std::to_string(read.skipped) + " torn analytics lines after " +
               std::to_string(kills) + " kills";
    seen = read.events.size();
    return {};
}

std::string CheckIconFile(const std::string& path) {
    const engine::FileRead file = engine::ReadStoredFile(path);
    if (file.kind == engine::FileRead::Kind::Missing) return {};
    if (file.kind == engine::FileRead::Kind::Unreadable) return file.error;
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    // A whole PNG ends with its IEND chunk: no data, the type and the type's fixed CRC.
    static constexpr char kEnd[] = "\0\0\0\0IEND\xae\x42\x60\x82";
    const std::string& t = file.text;
    // At least 20 bytes, so that the 8 at the front and the 12 at the end do not overlap and
    // `size() - 12` cannot wrap. The lengths are given because `kEnd` begins with zero bytes,
    // where a plain C string would end.
    if (t.size() < 8 + 12 || t.compare(0, 8, kSignature, 8) != 0 ||
        t.compare(t.size() - 12, 12, kEnd, 12) != 0)
        return "share icon is not a whole PNG (" + std::to_string(t.size()) + " bytes)";
    return {};
}

}  // namespace crash
