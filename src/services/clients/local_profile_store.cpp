/*
 * Turns the profile book into JSON text and back, and settles what a damaged file leads to.
 * LoadProfiles reads the stored text, passes it to ParseProfilesRecovering and takes the book
 * whole when there is neither an error nor a note; otherwise it has the original text copied aside
 * before handing back what was readable. ParseProfiles runs the same parse strictly, so one note
 * is enough to fail it. SaveProfiles does not look at `writable`: the caller has to respect that
 * flag from the load before saving.
 */
#include "services/clients/local_profile_store.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

#include "engine/files.h"
#include "engine/json_parse.h"

namespace {

// Map-backed: an insertion-ordered object costs the square of its size to build or read.
using Json = nlohmann::json;

// Nullopt drops the score, while a clamp keeps it, and both leave a note. So 2500000000 is read as
// 1000000000 and -5 as 0, but 12.0 is dropped because JSON stores it as a float. An integer too
// large for 64 bits also parses as a float and is dropped, not clamped.
std::optional<long long> ReadScore(const Json& score, const std::string& where,
                                   std::vector<std::string>& notes) {
    if (!score.is_number_integer()) {
        notes.push_back(where + " is not an integer");
        return std::nullopt;
    }
    long long value = 0;
    bool clamped = false;
    // Compared before conversion, so that a huge unsigned number cannot wrap to a negative one.
    if (score.is_number_unsigned()) {
        const auto v = score.get<std::uint64_t>();
        clamped = v > static_cast<std::uint64_t>(kMaxStoredScore);
        value = clamped ? kMaxStoredScore : static_cast<long long>(v);
    } else {
        // The JSON parser stores a number without a minus sign as unsigned, so parsed text gets
        // here only with a minus sign. The upper bound still covers a Json value built in code.
        const auto v = score.get<std::int64_t>();
        clamped = v < 0 || v > kMaxStoredScore;
        value = v < 0 ? 0 : clamped ? kMaxStoredScore : v;
    }
    if (clamped)
        notes.push_back(where + " " + score.dump() + " is out of range; read as " +
                        std::to_string(value));
    return value;
}

}  // namespace

std::string SerializeProfiles(const ProfileBook& book) {
    Json profiles = Json::object();
    for (const auto& [name, progress] : book) {
        Json scores = Json::object();
        for (const auto& [id, score] : progress.bestScores) scores[id] = score;
        Json achievements = Json::object();
        for (const auto& [id, value] : progress.achievements) achievements[id] = value;
        profiles[name] = Json{{"achievements", achievements}, {"scores", scores}};
    }
    // With the replace handler, a name holding invalid UTF-8 is written with replacement
    // characters; the default handler would throw and the whole save would be lost. A progress
    // value that is not finite is written as null, which the next read leaves out with a note.
    return Json{{"profiles", profiles}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

RecoveredProfiles ParseProfilesRecovering(const std::string& text) {
    RecoveredProfiles out;
    const Json json = engine::ParseOrDiscard<Json>(text);
    if (json.is_discarded()) {
        out.error = "not valid JSON";
        return out;
    }
    if (!json.is_object()) {
        out.error = "not a JSON object";
        return out;
    }
    const auto profiles = json.find("profiles");
    if (profiles == json.end() || !profiles->is_object()) {
        out.error = "no \"profiles\" object";
        return out;
    }
    for (const auto& [name, entry] : profiles->items()) {
        const std::string who = "\"" + name + "\"";
        if (!entry.is_object()) {
            out.notes.push_back("profile " + who + " is not an object");
            continue;
        }
        ProfileProgress progress;
        // A profile without this member is valid and simply has no scores, so its absence leaves
        // no note. The same goes for achievements below.
        if (auto scores = entry.find("scores"); scores != entry.end()) {
            if (!scores->is_object()) {
                out.notes.push_back("scores of " + who + " are not an object");
            } else {
                for (const auto& [id, score] : scores->items()) {
                    const auto value =
                        ReadScore(score, "score \"" + id + "\" of " + who, out.notes);
                    if (value) progress.bestScores[id] = *value;
                }
            }
        }
        if (auto achievements = entry.find("achievements"); achievements != entry.end()) {
            if (!achievements->is_object()) {
                out.notes.push_back("achievements of " + who + " are not an object");
            } else {
                for (const auto& [id, value] : achievements->items()) {
                    // Unlike scores, progress has no range check: 250 stays 250.0.
                    if (value.is_number())
                        progress.achievements[id] = value.get<double>();
                    else
                        out.notes.push_back("achievement \"" + id + "\" of " + who +
                                            " is not a number");
                }
            }
        }
        // The profile is entered even when both of its parts were unusable, so its name survives
        // with empty progress.
        out.book[name] = std::move(progress);
    }
    return out;
}

std::variant<ProfileBook, std::string> ParseProfiles(const std::string& text) {
    RecoveredProfiles read = ParseProfilesRecovering(text);
    if (!read.error.empty()) return read.error;
    if (!read.notes.empty()) return read.notes.front();
    return std::move(read.book);
}

ProfileLoad LoadProfiles(const std::string& path) {
    engine::FileRead file = engine::ReadStoredFile(path, kProfileFileLimit);
    ProfileLoad load;
    // `writable` is still true here, so a first run may create the file.
    if (file.kind == engine::FileRead::Kind::Missing) return load;
    const std::string name = "game services file " + path;
    if (file.kind == engine::FileRead::Kind::Unreadable) {
        load.writable = false;
        load.notes.push_back(name + " cannot be read (" + file.error +
                             "); playing on an empty profile and saving nothing this run");
        return load;
    }
    RecoveredProfiles read;
    if (file.text.empty())
        read.error = "the file is empty";
    else
        read = ParseProfilesRecovering(file.text);
    // Even a single clamped score fails this test and leads to the copy below, because the next
    // save would replace the original number.
    if (read.error.empty() && read.notes.empty()) {
        load.book = std::move(read.book);
        return load;
    }
    std::string error;
    const auto kept = engine::KeepAside(path + ".unreadable-", "", file.text, &error);
    // Without a copy, saving would destroy the only one there is.
    if (!kept) load.writable = false;
    const std::string where =
        kept ? "kept as " + *kept : "not kept (" + error + "), so nothing is saved this run";
    if (!read.error.empty()) {
        load.notes.push_back(name + " unreadable (" + read.error + "); " + where +
                             "; starting empty");
        return load;
    }
    load.book = std::move(read.book);
    // Caps the log for a badly damaged file: 25 notes give 20 lines and a last one counting the
    // other 5.
    constexpr size_t kLogged = 20;
    for (size_t i = 0; i < read.notes.size() && i < kLogged; ++i)
        load.notes.push_back(name + ": " + read.notes[i] + "; " + where);
    if (read.notes.size() > kLogged)
        load.notes.push_back(name + ": " + std::to_string(read.notes.size() - kLogged) +
                             " more members unusable");
    return load;
}

std::string SaveProfiles(const std::string& path, const ProfileBook& book) {
    return engine::WriteFileAtomic(path, SerializeProfiles(book));
}
