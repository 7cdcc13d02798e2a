/*
 * Pins down how level text is read in three forms: dot lists, edge code lists and the exported
 * JSON document. A parser's result holds either a value or an error, so the tests ask ok() first
 * where they go on to read a value. Failures are compared through the text of Describe(). The two
 * list parsers report a character position, while the JSON parser names a path such as
 * levels[0].dots[0], or a line and column when the text cannot be read.
 */
#include <gtest/gtest.h>

#include "core/level_parse.h"

namespace {

TEST(CatalogueParse, ReadsDotsAsNearestFloats) {
    // The spacing is uneven on purpose: blanks before a comma, around a dot and at either end must
    // not matter.
    const auto r = core::ParseDotList(" (0, 2),(-2.5 , -1) ,(0.75, -3.3) ");
    ASSERT_TRUE(r.ok()) << r.error->Describe();
    EXPECT_EQ(r.value, (std::vector<engine::Vec2>{{0, 2}, {-2.5f, -1}, {0.75f, -3.3f}}));
}

TEST(CatalogueParse, RejectsMalformedDotsWithAPosition) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Positions count from 1 and point at the character where the expected one is missing, after
    // blanks are skipped: in "(0 2)" that is the 2, character 4. Text that ends too soon is
    // reported one past its end, so the five characters of "(0, 1" give character 6. 1e99 is
    // refused because it does not fit a float.
    const Case cases[] = {
        {"", "character 1: no dots"},
        {"(0, 2) (1, 1)", "character 8: expected ',' or the end after a dot"},
        {"(0 2)", "character 4: expected ',' between x and y"},
        {"(0, x)", "character 5: expected the y coordinate, a finite number"},
        {"(1e99, 0)", "character 2: expected the x coordinate, a finite number"},
        {"(0, 1", "character 6: expected ')' to close a dot"},
        {"0, 1)", "character 1: expected '(' to open a dot"},
    };
    for (const auto& c : cases) {
        const auto r = core::ParseDotList(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error->Describe(), c.error) << c.text;
    }
}

TEST(CatalogueParse, ReadsAndRejectsEdgeCodes) {
    const auto good = core::ParseEdgeList("0001  0102\n0200");
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good.value, (std::vector<std::string>{"0001", "0102", "0200"}));
    // The position is where the bad code starts, not its bad digit: "0001" and a blank take
    // characters 1 to 5, so "01x2" is at 6.
    EXPECT_EQ(core::ParseEdgeList("0001 01x2").error->Describe(),
              "character 6: edge code \"01x2\" is not four digits");
    EXPECT_EQ(core::ParseEdgeList("012").error->Describe(),
              "character 1: edge code \"012\" is not four digits");
    EXPECT_FALSE(core::ParseEdgeList("   ").ok());
}

TEST(CatalogueParse, ReadsTheExportFormat) {
    // Unknown members such as "extra" are skipped, and the edge code "x" comes through unchanged,
    // because this parser checks that a code is a string but not how it is formed.
    const auto r = core::ParseLevelsJson(
        R"({"levels":[{"number":3,"dots":[[0,2],[-2.5,-1e0]],"edges":["0001","x"],"extra":1}]})");
    ASSERT_TRUE(r.ok()) << r.error->Describe();
    ASSERT_EQ(r.value.size(), 1u);
    EXPECT_EQ(r.value[0].number, 3);
    EXPECT_EQ(r.value[0].dots, (std::vector<engine::Vec2>{{0, 2}, {-2.5f, -1}}));
    EXPECT_EQ(r.value[0].edges, (std::vector<std::string>{"0001", "x"}));
}

TEST(CatalogueParse, NamesWhatIsWrongInAFile) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text is searched for inside the full message, so an entry may give just its telling
    // part. 1e300 is valid JSON but too large for a float, so the error names the dot; 1e999
    // already fails as a number and is reported by line and column.
    const Case cases[] = {
        {"{\"levels\":[\n  {\"number\":1,}]}", "line 2, column 15: not valid JSON"},
        {"[]", "document: expected an object"},
        {"{}", "document: missing member \"levels\""},
        {R"({"levels":{}})", "levels: expected an array of levels"},
        {R"({"levels":[3]})", "levels[0]: expected a level object"},
        {R"({"levels":[{"dots":[],"edges":[]}]})", "levels[0]: missing member \"number\""},
        {R"({"levels":[{"number":1.5,"dots":[],"edges":[]}]})",
         "levels[0].number: expected a whole"},
        {R"({"levels":[{"number":-2,"dots":[],"edges":[]}]})",
         "levels[0].number: expected a whole"},
        {R"({"levels":[{"number":1,"edges":[]}]})", "levels[0]: missing member \"dots\""},
        {R"({"levels":[{"number":1,"dots":[[1]],"edges":[]}]})",
         "levels[0].dots[0]: expected [x, y]"},
        {R"({"levels":[{"number":1,"dots":[["1",2]],"edges":[]}]})",
         "levels[0].dots[0]: expected two numbers"},
        {R"({"levels":[{"number":1,"dots":[[1e300,2]],"edges":[]}]})",
         "levels[0].dots[0]: expected two numbers within the range of a 32-bit float"},
        {R"({"levels":[{"number":1,"dots":[[NaN,2]],"edges":[]}]})", "not valid JSON"},
        {R"({"levels":[{"number":1,"dots":[],"edges":[1]}]})",
         "levels[0].edges[0]: expected a code string"},
        {R"({"levels":[{"number":1,"dots":[],"edges":"0001"}]})",
         "levels[0].edges: expected an array of codes"},
        {"", "not valid JSON"},
        {"{\"levels\":[{\"number\":1,\n\"dots\":[[1e999,0]]}]}",
         "line 2, column 10: number 1e999 is out of range"},
    };
    for (const auto& c : cases) {
        const auto r = core::ParseLevelsJson(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error->Describe().find(c.error), std::string::npos)
            << c.text << " -> " << r.error->Describe();
    }
}

}  // namespace
