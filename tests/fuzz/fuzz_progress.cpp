// The progress document: a document that reads is stored again at the next completion, and what
// is stored must read back the same, in range and without notes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/json_record.h"
#include "fuzz_check.h"
#include "state/progress_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const state::ProgressRead read = state::ReadProgress(text);
    FUZZ_CHECK(read.detail.has_value() != !read.error.empty());
    if (!read.detail) return 0;
    for (const Level& level : read.detail->_levelList) {
        FUZZ_CHECK(level.lvlNumber >= 0 && level.lvlNumber <= state::kMaxLevelNumber);
        FUZZ_CHECK(level.starNumber >= 0 && level.starNumber <= state::kMaxRating);
    }
    const LevelDetail merged = state::MergeProgress(state::BuildLevelList(92), *read.detail);
    FUZZ_CHECK(merged._levelList.size() >= 92 ||
               merged._levelList.size() >= read.detail->_levelList.size());
    const std::string stored = engine::ToJson(*read.detail);
    const state::ProgressRead back = state::ReadProgress(stored);
    FUZZ_CHECK(back.detail.has_value() && back.notes.empty());
    FUZZ_CHECK(engine::ToJson(*back.detail) == stored);
    return 0;
}
