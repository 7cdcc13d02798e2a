// The local game-services file: what sign-in reads is what the next score report stores.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "fuzz_check.h"
#include "services/clients/local_profile_store.h"

// Parses arbitrary bytes with the recovering reader, writes the resulting book out, and demands
// that the strict reader accepts that text. The book read back is compared through its serialized
// form, so a second write must give identical text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const RecoveredProfiles read = ParseProfilesRecovering(text);
    // A read that reports an error must hand back no profiles.
    FUZZ_CHECK(read.error.empty() || read.book.empty());
    for (const auto& [name, progress] : read.book)
        for (const auto& [id, score] : progress.bestScores)
            FUZZ_CHECK(score >= 0 && score <= kMaxStoredScore);
    const std::string stored = SerializeProfiles(read.book);
    const auto back = ParseProfiles(stored);
    FUZZ_CHECK(std::holds_alternative<ProfileBook>(back));
    FUZZ_CHECK(SerializeProfiles(std::get<ProfileBook>(back)) == stored);
    return 0;
}
