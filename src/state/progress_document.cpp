#include "state/progress_document.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/json_record.h"

namespace state {

std::vector<Level> BuildLevelList(int count) {
    std::vector<Level> list;
    list.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 1; i <= count; ++i) list.push_back(Level{i, 0, i == 1});
    return list;
}

ProgressRead ReadProgress(const std::string& text) {
    if (text.empty()) return {std::nullopt, "no progress document stored"};
    // The record reader cannot tell a missing list from an empty one, so check the shape first.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) return {std::nullopt, "progress document is not valid JSON"};
    if (!json.is_object()) return {std::nullopt, "progress document is not a JSON object"};
    const auto list = json.find("_levelList");
    if (list == json.end() || !list->is_array())
        return {std::nullopt, "progress document has no _levelList array"};
    auto read = engine::FromJson<LevelDetail>(text);
    if (!read) return {std::nullopt, "progress document unreadable: " + read.error};
    return {std::move(read.value), {}};
}

LevelDetail MergeProgress(std::vector<Level> built, LevelDetail stored) {
    if (stored._levelList.size() >= built.size()) return stored;
    std::copy(stored._levelList.begin(), stored._levelList.end(), built.begin());
    return LevelDetail{std::move(built)};
}

int PlayableCount(const LevelDetail& detail, int catalogueSize) {
    return std::min(static_cast<int>(detail._levelList.size()), std::max(catalogueSize, 0));
}

}  // namespace state
