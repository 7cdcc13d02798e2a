/*
 * Writes and reads plain structs as JSON through the member lists that their Fields() functions
 * return. ToJson follows the order of that list, and FromJson gives back either a value or an
 * error text. Text that does not parse is an error, while parsed text of the wrong shape still
 * yields a value with defaults in the unusable places.
 */
#include <gtest/gtest.h>

#include "engine/json_record.h"

namespace {

struct Inner {
    int a = 0;
    bool b = false;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("a", &Inner::a), engine::Field("b", &Inner::b)};
    }
};

struct Outer {
    std::string name;
    std::vector<Inner> items;
    float scale = 1;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("name", &Outer::name),
                          engine::Field("items", &Outer::items),
                          engine::Field("scale", &Outer::scale)};
    }
};

TEST(JsonRecords, WriterIsCompactAndKeepsDeclarationOrder) {
    Outer o{"x", {{1, true}, {2, false}}, 0.5f};
    EXPECT_EQ(engine::ToJson(o),
              R"({"name":"x","items":[{"a":1,"b":true},{"a":2,"b":false}],"scale":0.5})");
}

TEST(JsonRecords, ReaderToleratesMissingAndMistypedMembers) {
    struct Case {
        const char* text;
        std::string name;
        size_t items;
        int first_a;
        bool first_b;
    };
    // A member that does not fit leaves its neighbours alone: "a":"7" keeps a at 0 but the item
    // still counts. 99999999999 is too large for int and 1 is not a bool, so both keep their
    // defaults.
    const Case cases[] = {
        {R"({"items":[{"b":true}]})", "", 1, 0, true},
        {R"({"name":"n","items":[{"a":"7"}]})", "n", 1, 0, false},
        {R"({"name":3,"items":{}})", "", 0, 0, false},
        {R"({"items":[{"a":99999999999,"b":1}]})", "", 1, 0, false},
        {R"([])", "", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = engine::FromJson<Outer>(c.text);
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.value->name, c.name);
        ASSERT_EQ(r.value->items.size(), c.items);
        if (c.items) {
            EXPECT_EQ(r.value->items[0].a, c.first_a);
            EXPECT_EQ(r.value->items[0].b, c.first_b);
        }
    }
}

TEST(JsonRecords, BadTextIsAnErrorValue) {
    for (const char* text : {"", "{", "{\"name\":}", "nul", "{\"a\":1}}", "{\"scale\":1e999}"}) {
        SCOPED_TRACE(text);
        auto r = engine::FromJson<Outer>(text);
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(JsonRecords, TextThatIsNotUtf8IsWrittenWithReplacementMarks) {
    // The literal is split because a hex escape takes in all hex digits that follow, and b is one
    // of them.
    const Outer o{
        "a\xff"
        "b",
        {},
        1};
    EXPECT_EQ(engine::ToJson(o),
              "{\"name\":\"a\xef\xbf\xbd"
              "b\",\"items\":[],\"scale\":1.0}");
}

}  // namespace
