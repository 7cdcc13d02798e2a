// The preference file: whatever is read back must write out and read in again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "engine/prefs.h"
#include "fuzz_check.h"

// Takes arbitrary bytes through the recovering parser, then through Serialize and the strict
// Parse, which must accept them. Values are compared directly and as text written twice. An error
// rules out both values and dropped entries; dropped entries without an error are allowed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::Prefs::Recovered read = engine::Prefs::ParseRecovering(text);
    FUZZ_CHECK(read.error.empty() || (read.values.empty() && read.dropped.empty()));
    const std::string written = engine::Prefs::Serialize(read.values);
    const auto again = engine::Prefs::Parse(written);
    FUZZ_CHECK(std::holds_alternative<engine::Prefs::Values>(again));
    FUZZ_CHECK(std::get<engine::Prefs::Values>(again) == read.values);
    FUZZ_CHECK(engine::Prefs::Serialize(std::get<engine::Prefs::Values>(again)) == written);
    return 0;
}
