// The levels file of `levels check`: a file that parses is checked, and what `levels export`
// writes for it parses back to the same levels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/levels_commands.h"
#include "core/level_check.h"
#include "core/level_parse.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = core::ParseLevelsJson(text);
    if (!parsed.ok()) {
        FUZZ_CHECK(!parsed.error->Describe().empty());
        return 0;
    }
    for (const auto& v : core::CheckLevels(parsed.value)) FUZZ_CHECK(!core::ToString(v).empty());
    const std::string exported = app::LevelsToJson(parsed.value);
    auto back = core::ParseLevelsJson(exported);
    FUZZ_CHECK(back.ok());
    FUZZ_CHECK(app::LevelsToJson(back.value) == exported);
    return 0;
}
