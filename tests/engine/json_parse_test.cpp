/*
 * Checks both outcomes of engine::ParseJson, whose result tests false when the document was filled
 * and otherwise carries a syntax flag, a byte count and a message.
 */
#include "engine/json_parse.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonParse, GoodTextGivesTheDocument) {
    nlohmann::ordered_json doc;
    EXPECT_FALSE(engine::ParseJson(std::string(R"({"b":[1,2.5,"x"],"a":null})"), doc));
    EXPECT_EQ(doc.dump(), R"({"b":[1,2.5,"x"],"a":null})");
}

TEST(JsonParse, BadTextSaysWhyAndWhere) {
    struct Case {
        std::string text;
        bool syntax;
        // The byte at fault is counted: in "[1,]" the closing bracket is the fourth byte. Empty
        // text gives 1, so the count can exceed the length of the text.
        std::size_t byte;     // bytes read when the parser stopped
        const char* message;  // part of what the library says
    };
    const Case cases[] = {
        {"", true, 1, "unexpected end of input"},
        {"[1,]", true, 4, "syntax error"},
        {"{\"a\":1}}", true, 8, "unexpected '}'"},
        {"{\"a\" 1}", true, 6, "expected ':'"},
        {"\"\xff\"", true, 2, "invalid string"},
        {"[1e999]", false, 6, "number overflow parsing '1e999'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as a valid number, so the discarded state checked below must come from ParseJson.
        nlohmann::json doc = 7;
        const auto error = engine::ParseJson(c.text, doc);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->syntax, c.syntax);
        EXPECT_EQ(error->byte, c.byte);
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
        EXPECT_TRUE(doc.is_discarded());
    }
}

}  // namespace
