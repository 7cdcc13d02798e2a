/*
 * Pins down the rules that turn a stroke between two dots into an edge code, a four-character text
 * made of two two-digit dot names. The cases go from naming dots, through splitting and reading
 * codes, to finding and removing the undrawn code that a stroke uses up. Each test builds its own
 * data, so the order they run in does not matter.
 */
#include "core/stroke_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Codes = std::vector<std::string>;

TEST(StrokeRules, DotNamesHaveTwoDigitsAtLeast) {
    EXPECT_EQ(core::DotName(0), "00");
    EXPECT_EQ(core::DotName(7), "07");
    EXPECT_EQ(core::DotName(23), "23");
    EXPECT_EQ(core::DotName(99), "99");
}

TEST(StrokeRules, CodeEnds) {
    EXPECT_EQ(core::FirstDotOf("0102"), "01");
    EXPECT_EQ(core::SecondDotOf("0102"), "02");
    EXPECT_EQ(core::FirstDotOf("2302"), "23");
    EXPECT_EQ(core::SecondDotOf("2302"), "02");
}

TEST(StrokeRules, EdgeCodesReadAsTwoDotIndices) {
    struct Case {
        const char* code;
        bool read;
        int a, b;
    };
    const Case cases[] = {
        {"0102", true, 1, 2}, {"2399", true, 23, 99}, {"0000", true, 0, 0},  {"01x2", false, 0, 0},
        {"012", false, 0, 0}, {"01023", false, 0, 0}, {"-102", false, 0, 0}, {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        // Starting at -1 shows that a successful read sets both values, since no valid index is
        // negative; after a refused read they are not checked.
        int a = -1, b = -1;
        EXPECT_EQ(core::ReadEdgeCode(c.code, a, b), c.read) << c.code;
        if (c.read) {
            EXPECT_EQ(a, c.a) << c.code;
            EXPECT_EQ(b, c.b) << c.code;
        }
    }
}

TEST(StrokeRules, WhichCodeAStrokeConsumes) {
    struct Case {
        const char* name;
        Codes undrawn;
        const char* last;
        const char* next;
        std::optional<size_t> consumed;
    };
    // The expected value is an index into `undrawn`: with 02 as the last dot and 01 as the next,
    // 0201 is absent, so its reverse 0102 matches at index 1.
    const std::vector<Case> cases = {
        {"stored in the stroke's direction", {"0001", "0102", "0200"}, "01", "02", 1},
        {"stored reversed", {"0001", "0102", "0200"}, "02", "01", 1},
        {"reversed at the front", {"0001", "0102", "0200"}, "01", "00", 0},
        {"the last dot itself", {"0001", "0101"}, "01", "01", std::nullopt},
        {"no edge between them", {"0001", "0203"}, "00", "02", std::nullopt},
        {"already drawn", {"0001", "0200"}, "01", "02", std::nullopt},
        {"forward beats an earlier reversed copy", {"0201", "0102"}, "01", "02", 1},
        {"names compare exactly", {"0110"}, "1", "10", std::nullopt},
        {"nothing left", {}, "00", "01", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::StrokeEdge(c.undrawn, c.last, c.next), c.consumed);
    }
}

TEST(StrokeRules, ConsumingRemovesOnlyThatCode) {
    Codes undrawn{"0001", "0102", "0200"};
    EXPECT_TRUE(core::ConsumeStrokeEdge(undrawn, "02", "01"));
    EXPECT_EQ(undrawn, (Codes{"0001", "0200"}));
    EXPECT_FALSE(core::ConsumeStrokeEdge(undrawn, "02", "01"));  // each edge once
    EXPECT_EQ(undrawn, (Codes{"0001", "0200"}));
    // Drawn from 00 to 02, the stroke matches the stored 0200 in reverse.
    EXPECT_TRUE(core::ConsumeStrokeEdge(undrawn, "00", "02"));
    EXPECT_EQ(undrawn, (Codes{"0001"}));
}

}  // namespace
