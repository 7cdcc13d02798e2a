/*
 * Checks that the compose file variable points at an empty table only while an EmptyComposeTable
 * lives, and that starting the SDL backend leaves the variable as it was. The cases change the
 * real process environment, so KeepVariable has to be made before the first Put.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/compose_table.h"
#include "sdl/sdl_fixture.h"

namespace {

constexpr const char* kName = "XCOMPOSEFILE";

// Unset and set to an empty string are different answers here. The value is copied because a later
// setenv may invalidate the pointer.
std::optional<std::string> Get() {
    const char* value = std::getenv(kName);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Put(const std::optional<std::string>& value) {
    if (value)
        ::setenv(kName, value->c_str(), 1);
    else
        ::unsetenv(kName);
}

// The test process's own value comes back whatever a case leaves.
struct KeepVariable {
    std::optional<std::string> kept = Get();
    ~KeepVariable() { Put(kept); }
};

TEST(ComposeTable, EmptyWhileHeldUnlessThePlayerChoseOne) {
    KeepVariable keep;
    struct Case {
        std::optional<std::string> before;
        std::optional<std::string> during;
    };
    // Only an unset variable is replaced; a value the player set stays, even an empty one.
    const Case cases[] = {
        {std::nullopt, "/dev/null"},
        {"/home/ann/.XCompose", "/home/ann/.XCompose"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.value_or("(unset)"));
        Put(c.before);
        {
            // The inner scope ends the table's life before the environment is read again.
            const engine::EmptyComposeTable table;
            EXPECT_EQ(Get(), c.during);
        }
        EXPECT_EQ(Get(), c.before) << "the environment is as it was";
    }
}

TEST(ComposeTable, TheBackendLeavesTheEnvironmentAsItFoundIt) {
    KeepVariable keep;
    Put(std::nullopt);
    sdl_test::Offscreen screen(40, 30);
    ASSERT_TRUE(screen.ok()) << screen.error;
    EXPECT_EQ(Get(), std::nullopt);
}

}  // namespace
