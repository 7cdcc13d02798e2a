/*
 * Turns stored progress text into level records and lays them over a freshly built list.
 * ReadProgress refuses the document only when its outer shape is wrong; a bad record or member
 * becomes a default or clamped value with a note, so one damaged entry does not cost the rest.
 * Records are matched by position, not by lvlNumber.
 */
#include "state/progress_document.h"
#include "engine/json_parse.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace state {

namespace {

// A member in 0..max: missing reads as 0 silently, a wrong type as 0 with a note, and a number
// outside the range (compared before any conversion) as the nearer end with a note.
int ReadNumber(const nlohmann::json& record, const char* name, int max, const std::string& where,
               std::vector<std::string>& notes) {
    const auto it = record.find(name);
    if (it == record.end()) return 0;
    const std::string member = where + ": \"" + name + "\" ";
    if (!it->is_number_integer()) {
        notes.push_back(member + "is not an integer; read as 0");
        return 0;
    }
    int value = 0;
    // The two kinds are compared in their own 64-bit types. Read as signed, a number above the
    // signed range would turn negative and clamp to 0 instead of max.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        value = v > static_cast<std::uint64_t>(max) ? max : static_cast<int>(v);
    } else {
        const auto v = it->get<std::int64_t>();
        value = v < 0 ? 0 : v > max ? max : static_cast<int>(v);
    }
    // Clamping shows as a difference from the original: with a max of 3, a stored 7 gives 3 and a
    // note, a stored 2 stays 2 without one.
    const bool clamped = it->is_number_unsigned()
                             ? it->get<std::uint64_t>() != static_cast<std::uint64_t>(value)
                             : it->get<std::int64_t>() != value;
    if (clamped)
        notes.push_back(member + it->dump() + " is out of range; read as " + std::to_string(value));
    return value;
}

}  // namespace

std::vector<Level> BuildLevelList(int count) {
    std::vector<Level> list;
    list.reserve(static_cast<size_t>(std::max(count, 0)));
    // A count of 3 gives levels 1, 2 and 3 with only the first unlocked; zero or less gives an
    // empty list.
    for (int i = 1; i <= count; ++i) list.push_back(Level{i, 0, i == 1});
    return list;
}

ProgressRead ReadProgress(const std::string& text) {
    if (text.empty()) return {std::nullopt, "no progress document stored"};
    // The record reader cannot tell a missing list from an empty one, so check the shape first.
    const auto json = engine::ParseOrDiscard<nlohmann::json>(text);
    if (json.is_discarded()) return {std::nullopt, "progress document is not valid JSON"};
    if (!json.is_object()) return {std::nullopt, "progress document is not a JSON object"};
    const auto list = json.find("_levelList");
    if (list == json.end() || !list->is_array())
        return {std::nullopt, "progress document has no _levelList array"};
    ProgressRead read;
    LevelDetail detail;
    detail._levelList.reserve(list->size());
    for (const auto& item : *list) {
        const std::string where = "record " + std::to_string(detail._levelList.size() + 1);
        Level level;
        if (!item.is_object()) {
            read.notes.push_back(where + " is not an object; read as an empty record");
        } else {
            level.lvlNumber = ReadNumber(item, "lvlNumber", kMaxLevelNumber, where, read.notes);
            level.starNumber = ReadNumber(item, "starNumber", kMaxRating, where, read.notes);
            if (const auto flag = item.find("isUnlock"); flag != item.end()) {
                if (flag->is_boolean())
                    level.isUnlock = flag->get<bool>();
                else
                    read.notes.push_back(where +
                                         ": \"isUnlock\" is not true or false; read as false");
            }
        }
        // A broken item is added too, as a default record; skipping it would shift the later ones
        // onto the wrong levels.
        detail._levelList.push_back(level);
    }
    read.detail = std::move(detail);
    return read;
}

LevelDetail MergeProgress(std::vector<Level> built, LevelDetail stored) {
    // A stored list at least as long is kept whole, extra records included. This also guards the
    // copy below, which needs room in the built list: 3 stored over 5 built leaves the last 2 as
    // built.
    if (stored._levelList.size() >= built.size()) return stored;
    std::copy(stored._levelList.begin(), stored._levelList.end(), built.begin());
    return LevelDetail{std::move(built)};
}

int PlayableCount(const LevelDetail& detail, int catalogueSize) {
    // With 12 records and a catalogue of 10 this gives 10; a negative catalogue size counts as 0.
    return std::min(static_cast<int>(detail._levelList.size()), std::max(catalogueSize, 0));
}

}  // namespace state
