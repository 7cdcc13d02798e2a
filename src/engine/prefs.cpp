/*
 * Holds preferences in an in-memory map, filled once at construction from the platform's stored
 * text and written back as one JSON object by Save. The stored text is retained after loading
 * until a copy is put aside, either because loading found damage or because a caller reported a
 * value it cannot use. When the store cannot be read, or the copy cannot be made, hold_ blocks
 * saving for the rest of the run while reads and writes carry on in memory.
 */
#include "engine/prefs.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include "engine/files.h"
#include "engine/json_parse.h"
#include "engine/platform.h"

namespace engine {

namespace {

// Caps the log for a badly damaged store: 25 dropped values give 20 lines and one more saying that
// 5 others were unusable.
constexpr size_t kLoggedKeys = 20;

constexpr const char* kUnreadableToast =
    "Your saved progress could not be read. This session will not be saved.";
constexpr const char* kKeptToast =
    "Your saved progress could not be read. A copy was kept beside it.";

// An integer of any JSON width, range-checked before it becomes an int.
std::optional<int> AsInt(const nlohmann::json& value) {
    // Unsigned values are tested first because is_number_integer is true for them too. Read as
    // signed, 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

}  // namespace

Prefs::Prefs(Platform& platform) : platform_(platform) {
    Load();
}

void Prefs::Log(const std::string& line) {
    platform_.WriteLog(line);
}

void Prefs::Load() {
    FileRead read = platform_.LoadPrefs();
    // Nothing is stored yet, so there is nothing to protect and saving stays enabled.
    if (read.kind == FileRead::Kind::Missing) return;
    if (read.kind == FileRead::Kind::Unreadable) {
        // There is no text to copy aside here, so blocking saves is what protects the stored data.
        hold_ = true;
        Log("preferences cannot be read (" + read.error +
            "); playing on defaults and saving nothing this run");
        platform_.ShowToast(kUnreadableToast);
        return;
    }
    // Kept as a member before parsing, since KeepStoredCopy works from it, both below and in a
    // later ReportUnusable.
    stored_text_ = std::move(read.text);
    if (stored_text_->empty()) {
        // Must come before the log line, which quotes the kept_ text this call sets.
        KeepStoredCopy();
        Log("preferences file is empty; " + kept_ + "; starting with defaults");
        platform_.ShowToast(kKeptToast);
        return;
    }
    Recovered recovered = ParseRecovering(*stored_text_);
    if (!recovered.error.empty()) {
        KeepStoredCopy();
        Log("preferences unreadable (" + recovered.error + "); " + kept_ +
            "; starting with defaults");
        platform_.ShowToast(kKeptToast);
        return;
    }
    // Usable values are taken even when others were dropped, so one bad entry does not reset the
    // rest.
    values_ = std::move(recovered.values);
    if (recovered.dropped.empty()) return;
    KeepStoredCopy();
    for (size_t i = 0; i < recovered.dropped.size() && i < kLoggedKeys; ++i)
        Log("preferences: " + recovered.dropped[i] + "; using its default (" + kept_ + ")");
    if (recovered.dropped.size() > kLoggedKeys)
        Log("preferences: " + std::to_string(recovered.dropped.size() - kLoggedKeys) +
            " more values unusable");
}

void Prefs::KeepStoredCopy() {
    // kept_ is filled after success and failure alike, so the copy is attempted at most once per
    // run. Without stored text there is nothing to copy.
    if (!kept_.empty() || !stored_text_) return;
    const std::string folder = platform_.DataFolder();
    std::string error = "no data folder";
    std::optional<std::string> path;
    if (!folder.empty())
        path = KeepAside(folder + "/prefs.unreadable-", ".json", *stored_text_, &error);
    if (path) {
        kept_ = "kept as " + *path;
        stored_text_.reset();
        return;
    }
    // Without a copy, saving would destroy the only one there is.
    kept_ = "not kept (" + error + "), so nothing is saved this run";
    hold_ = true;
}

void Prefs::ReportUnusable(const std::string& key, const std::string& why) {
    // Copy first, so that a later Save cannot replace the only text holding the reported value.
    // The value itself stays in the map.
    KeepStoredCopy();
    Log("preferences: \"" + key + "\" " + why + " (" +
        (kept_.empty() ? std::string("nothing stored") : kept_) + ")");
}

int Prefs::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // No conversion between types: a stored string "5" read as an integer gives the fallback, just
    // as a missing key does.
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
    // Replaces whatever the key held, including a string, so the key's type can change.
    values_[key] = value;
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}
bool Prefs::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}
bool Prefs::IsInt(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<int>(it->second);
}
bool Prefs::IsString(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second);
}
void Prefs::DeleteKey(const std::string& key) {
    values_.erase(key);
}

std::string Prefs::Save() {
    // Returns before the fault tracking below, so a held store adds no log line per save.
    if (hold_) return "not saved: the stored preferences could not be read at start";
    std::string err = platform_.SavePrefs(Serialize(values_));
    // One line per new fault, not one per save, and one when saving works again.
    if (!err.empty() && err != last_save_error_) Log("preferences not saved: " + err);
    if (err.empty() && !last_save_error_.empty()) Log("preferences saved again");
    // Stored on success too, which clears it: the same fault after a recovery counts as new and is
    // logged again.
    last_save_error_ = err;
    return err;
}

std::string Prefs::Serialize(const Values& values) {
    // Written by hand: the map is already in key order, and building an ordered JSON object key
    // by key would cost the square of the key count.
    std::string out = "{";
    // The comma goes before each entry except the first, so a=1 and b="x" give {"a":1,"b":"x"},
    // and an empty map gives {}.
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first) out += ',';
        first = false;
        // Dumping through the library quotes and escapes the key. The replace handler substitutes
        // invalid UTF-8, where the default handler would throw and abort the save.
        out += nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += ':';
        if (const int* i = std::get_if<int>(&value))
            out += std::to_string(*i);
        else
            out += nlohmann::json(std::get<std::string>(value))
                       .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return out + "}";
}

// The strict reading: a single dropped value rejects the whole text, and only the first such
// message is returned.
std::variant<Prefs::Values, std::string> Prefs::Parse(const std::string& text) {
    Recovered recovered = ParseRecovering(text);
    if (!recovered.error.empty()) return recovered.error;
    if (!recovered.dropped.empty()) return recovered.dropped.front();
    return std::move(recovered.values);
}

Prefs::Recovered Prefs::ParseRecovering(const std::string& text) {
    Recovered out;
    const nlohmann::json json = ParseOrDiscard<nlohmann::json>(text);
    if (json.is_discarded()) {
        out.error = "not valid JSON";
        return out;
    }
    if (!json.is_object()) {
        out.error = "not a JSON object";
        return out;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            out.values.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer()) {
            // Whole numbers beyond int are dropped, as 2147483648 is. Numbers written with a
            // fraction, even 3.0, are not integers to the parser and end in the last branch.
            if (const auto v = AsInt(value))
                out.values.emplace(key, *v);
            else
                out.dropped.push_back("value of \"" + key + "\" out of range");
        } else {
            out.dropped.push_back("value of \"" + key + "\" is neither an integer nor a string");
        }
    }
    return out;
}

}  // namespace engine
