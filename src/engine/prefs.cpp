#include "engine/prefs.h"

#include <nlohmann/json.hpp>

#include <ctime>

#include "engine/files.h"
#include "engine/platform.h"

namespace engine {

using Values = std::map<std::string, std::variant<int, std::string>>;

Prefs::Prefs(Platform& platform) : platform_(platform) {
    Load();
}

void Prefs::Load() {
    const auto text = platform_.LoadPrefs();
    if (!text || text->empty()) return;
    auto parsed = Parse(*text);
    if (auto* values = std::get_if<Values>(&parsed)) {
        values_ = std::move(*values);
        return;
    }
    // Never overwrite what we cannot read: keep it beside the store before starting empty.
    const std::string reason = std::get<std::string>(parsed);
    std::string kept = "(not kept: no data folder)";
    const std::string folder = platform_.DataFolder();
    if (!folder.empty()) {
        const std::string path =
            folder + "/prefs.unreadable-" + std::to_string(std::time(nullptr)) + ".json";
        const std::string err = WriteFileAtomic(path, *text);
        kept = err.empty() ? path : "(not kept: " + err + ")";
    }
    platform_.WriteLog("preferences unreadable (" + reason + "); kept as " + kept +
                       "; starting with defaults");
}

int Prefs::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void Prefs::SetInt(const std::string& key, int value) {
    values_[key] = value;
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}
bool Prefs::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}
void Prefs::DeleteKey(const std::string& key) {
    values_.erase(key);
}

std::string Prefs::Save() {
    std::string err = platform_.SavePrefs(Serialize(values_));
    if (!err.empty()) platform_.WriteLog("preferences not saved: " + err);
    return err;
}

std::string Prefs::Serialize(const Values& values) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            json[key] = *i;
        else
            json[key] = std::get<std::string>(value);
    }
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::variant<Values, std::string> Prefs::Parse(const std::string& text) {
    // The ordered kind, as the writer uses: one JSON type keeps the web build small.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::string("not valid JSON");
    if (!json.is_object()) return std::string("not a JSON object");
    Values values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_number_integer()) {
            const auto v = value.get<long long>();
            if (v < INT32_MIN || v > INT32_MAX) return "value of \"" + key + "\" out of range";
            values[key] = static_cast<int>(v);
        } else if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else {
            return "value of \"" + key + "\" is neither an integer nor a string";
        }
    }
    return values;
}

}  // namespace engine
