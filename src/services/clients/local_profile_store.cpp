#include "services/clients/local_profile_store.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/files.h"

namespace {

using Json = nlohmann::ordered_json;

std::string KeepAside(const std::string& path, const std::string& text) {
    for (int n = 1;; ++n) {
        const std::string aside = path + ".unreadable-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec)) continue;
        const std::string err = engine::WriteFileAtomic(aside, text);
        return err.empty() ? aside : "(not kept: " + err + ")";
    }
}

}  // namespace

std::string SerializeProfiles(const ProfileBook& book) {
    Json profiles = Json::object();
    for (const auto& [name, progress] : book) {
        Json scores = Json::object();
        for (const auto& [id, score] : progress.bestScores) scores[id] = score;
        Json achievements = Json::object();
        for (const auto& [id, value] : progress.achievements) achievements[id] = value;
        profiles[name] = Json{{"scores", scores}, {"achievements", achievements}};
    }
    return Json{{"profiles", profiles}}.dump();
}

std::variant<ProfileBook, std::string> ParseProfiles(const std::string& text) {
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::string("not valid JSON");
    if (!json.is_object()) return std::string("not a JSON object");
    const auto profiles = json.find("profiles");
    if (profiles == json.end() || !profiles->is_object())
        return std::string("no \"profiles\" object");
    ProfileBook book;
    for (const auto& [name, entry] : profiles->items()) {
        if (!entry.is_object()) return "profile \"" + name + "\" is not an object";
        ProfileProgress progress;
        if (auto scores = entry.find("scores"); scores != entry.end()) {
            if (!scores->is_object()) return "scores of \"" + name + "\" are not an object";
            for (const auto& [id, score] : scores->items()) {
                if (!score.is_number_integer())
                    return "score \"" + id + "\" of \"" + name + "\" is not an integer";
                progress.bestScores[id] = score.get<long long>();
            }
        }
        if (auto achievements = entry.find("achievements"); achievements != entry.end()) {
            if (!achievements->is_object())
                return "achievements of \"" + name + "\" are not an object";
            for (const auto& [id, value] : achievements->items()) {
                if (!value.is_number())
                    return "achievement \"" + id + "\" of \"" + name + "\" is not a number";
                progress.achievements[id] = value.get<double>();
            }
        }
        book[name] = std::move(progress);
    }
    return book;
}

ProfileLoad LoadProfiles(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    std::string error;
    const auto text = engine::ReadFile(path, &error);
    if (!text) return {{}, "game services file " + path + " unreadable (" + error + ")"};
    auto parsed = ParseProfiles(*text);
    if (auto* book = std::get_if<ProfileBook>(&parsed)) return {std::move(*book), {}};
    return {{},
            "game services file " + path + " unreadable (" + std::get<std::string>(parsed) +
                "); kept as " + KeepAside(path, *text) + "; starting empty"};
}

std::string SaveProfiles(const std::string& path, const ProfileBook& book) {
    return engine::WriteFileAtomic(path, SerializeProfiles(book));
}
