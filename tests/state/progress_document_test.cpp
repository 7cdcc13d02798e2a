/*
 * Checks the path from stored progress text to the level list the game plays on. ReadProgress
 * parses the text, BuildLevelList makes the default records, MergeProgress lays the stored records
 * over them by position, and PlayableCount caps the result at the catalogue. SolvedList supplies
 * stored records with 2 stars, which no built record has, so a comparison shows which side a
 * merged record came from. The later tests cover damaged members, which must fall back one by one
 * and leave a note.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json_record.h"
#include "state/progress_document.h"

namespace {

using state::BuildLevelList;
using state::MergeProgress;
using state::ReadProgress;

// All three members count, so a record with the right stars but the wrong lock is still a
// mismatch.
bool operator==(const Level& a, const Level& b) {
    return a.lvlNumber == b.lvlNumber && a.starNumber == b.starNumber && a.isUnlock == b.isUnlock;
}

// A stored list of `count` records where every record is solved with 2 stars and unlocked, so
// that whatever comes from the store cannot be mistaken for a built record.
LevelDetail SolvedList(int count) {
    LevelDetail d;
    for (int i = 1; i <= count; ++i) d._levelList.push_back(Level{i, 2, true});
    return d;
}

TEST(ProgressDocument, BuiltListNumbersFromOneAndUnlocksOnlyTheFirst) {
    const auto list = BuildLevelList(92);
    // Asserted rather than expected, because the loop below indexes 92 entries.
    ASSERT_EQ(list.size(), 92u);
    for (int k = 0; k < 92; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(list[k].lvlNumber, k + 1);
        EXPECT_EQ(list[k].starNumber, 0);
        EXPECT_EQ(list[k].isUnlock, k == 0);
    }
}

// The result is as long as the longer of the two lists. With 80 stored, indices 0 to 79 come from
// the store and 80 to 91 stay as built; with 95 stored, all 95 are kept although only 92 were
// built.
TEST(ProgressDocument, MergeByStoredLength) {
    struct Case {
        const char* name;
        int stored;
        size_t expectedSize;
        int fromStore;  // leading records that must equal the stored ones
    };
    const std::vector<Case> cases = {
        {"fewer records overlay the built list", 80, 92, 80},
        {"a single record", 1, 92, 1},
        {"an empty list keeps the built list", 0, 92, 0},
        {"equal records replace the list", 92, 92, 92},
        {"more records replace the list, extras kept", 95, 95, 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelDetail stored = SolvedList(c.stored);
        const LevelDetail merged = MergeProgress(BuildLevelList(92), stored);
        ASSERT_EQ(merged._levelList.size(), c.expectedSize);
        const auto built = BuildLevelList(92);
        for (size_t k = 0; k < merged._levelList.size(); ++k) {
            SCOPED_TRACE(k);
            // The order of this choice also guards the index: with 95 stored records, k = 92 to 94
            // takes the stored side, so built, which has 92 entries, is not read past its end.
            const Level& want = static_cast<int>(k) < c.fromStore ? stored._levelList[k] : built[k];
            EXPECT_TRUE(merged._levelList[k] == want);
        }
    }
}

// Records are matched by position and not by lvlNumber: the stored record numbered 7 lands at
// index 0, where the built record had number 1.
TEST(ProgressDocument, AStoredRecordReplacesItsBuiltRecordWhole) {
    LevelDetail stored;
    stored._levelList = {Level{7, 3, false}, Level{2, 0, true}};
    const LevelDetail merged = MergeProgress(BuildLevelList(92), stored);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_TRUE(merged._levelList[0] == (Level{7, 3, false})) << "number and lock come along";
    EXPECT_TRUE(merged._levelList[1] == (Level{2, 0, true}));
    // Only two records were stored, so index 2 still holds the built level 3.
    EXPECT_TRUE(merged._levelList[2] == (Level{3, 0, false}));
}

// The count is the smaller of the list length and the catalogue size: 95 records give 92, 80 give
// 80.
TEST(ProgressDocument, PlayableCountStopsAtTheCatalogue) {
    EXPECT_EQ(state::PlayableCount(SolvedList(95), 92), 92);
    EXPECT_EQ(state::PlayableCount(SolvedList(92), 92), 92);
    EXPECT_EQ(state::PlayableCount(SolvedList(80), 92), 80);
}

TEST(ProgressDocument, ReadsMissingMembersAsZeroOrFalse) {
    const auto read =
        ReadProgress(R"({"_levelList":[{"lvlNumber":1,"isUnlock":true},{"starNumber":3},{},5]})");
    ASSERT_TRUE(read.detail) << read.error;
    const auto& list = read.detail->_levelList;
    // The bare 5 still takes up a place. Dropping it would shift later records, and merging goes
    // by position.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(list[0] == (Level{1, 0, true}));
    EXPECT_TRUE(list[1] == (Level{0, 3, false}));
    EXPECT_TRUE(list[2] == (Level{0, 0, false}));
    EXPECT_TRUE(list[3] == (Level{0, 0, false})) << "a record that is not an object reads empty";
}

// Covers text that does not parse, valid JSON that is not an object, and objects whose _levelList
// is absent or not a list. In each case detail is unset and error is filled, so a caller can tell
// lost progress from a list with no records.
TEST(ProgressDocument, UnusableTextIsAnErrorNotAnEmptyList) {
    const std::vector<std::string> texts = {
        "", "{broken", "[]", "null", "{}", R"({"_levelList":5})", R"({"levels":[]})",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        const auto read = ReadProgress(text);
        EXPECT_FALSE(read.detail);
        EXPECT_FALSE(read.error.empty());
    }
    EXPECT_TRUE(ReadProgress(R"({"_levelList":[]})").detail) << "an empty list is readable";
}

TEST(ProgressDocument, WrittenTextReadsBackTheSame) {
    LevelDetail d = SolvedList(3);
    // Makes the middle record differ in stars and lock, so that a member written as a constant or
    // mixed up between records would show.
    d._levelList[1] = Level{2, 1, false};
    const auto read = ReadProgress(engine::ToJson(d));
    ASSERT_TRUE(read.detail);
    ASSERT_EQ(read.detail->_levelList.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(read.detail->_levelList[k] == d._levelList[k]);
}

}  // namespace

namespace {

// Each case is read as the second record, behind a good one that must survive. An integer out of
// range goes to the nearest bound, 0 to 1000000 for lvlNumber and 0 to 3 for starNumber, so 7
// stars read as 3. A value of the wrong type reads as 0 or false, and the other members of the
// record are kept.
TEST(ProgressDocument, MembersOutOfRangeOrOfTheWrongTypeFallBackAlone) {
    struct Case {
        const char* record;
        Level read;
        const char* note;  // empty: nothing noted
    };
    const Case cases[] = {
        {"{\"lvlNumber\":4,\"starNumber\":2,\"isUnlock\":true}", {4, 2, true}, ""},
        {"{}", {0, 0, false}, ""},
        {"{\"lvlNumber\":-2147483648,\"starNumber\":2,\"isUnlock\":true}",
         {0, 2, true},
         "\"lvlNumber\" -2147483648 is out of range; read as 0"},
        {"{\"lvlNumber\":18446744073709551615,\"starNumber\":1,\"isUnlock\":true}",
         {1000000, 1, true},
         "\"lvlNumber\" 18446744073709551615 is out of range"},
        {"{\"lvlNumber\":4,\"starNumber\":7,\"isUnlock\":true}",
         {4, 3, true},
         "\"starNumber\" 7 is out of range; read as 3"},
        {"{\"lvlNumber\":4,\"starNumber\":-1,\"isUnlock\":true}",
         {4, 0, true},
         "\"starNumber\" -1 is out of range; read as 0"},
        {"{\"lvlNumber\":\"4\",\"starNumber\":2,\"isUnlock\":true}",
         {0, 2, true},
         "\"lvlNumber\" is not an integer"},
        {"{\"lvlNumber\":4,\"starNumber\":2.5,\"isUnlock\":true}",
         {4, 0, true},
         "\"starNumber\" is not an integer"},
        {"{\"lvlNumber\":4,\"starNumber\":2,\"isUnlock\":1}",
         {4, 2, false},
         "\"isUnlock\" is not true or false"},
        {"[4,2,true]", {0, 0, false}, "is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const std::string text = std::string(
                                     "{\"_levelList\":[{\"lvlNumber\":1,\"starNumber\":3,"
                                     "\"isUnlock\":true},") +
                                 c.record + "]}";
        const auto read = ReadProgress(text);
        ASSERT_TRUE(read.detail) << read.error;
        ASSERT_EQ(read.detail->_levelList.size(), 2u);
        EXPECT_TRUE(read.detail->_levelList[0] == (Level{1, 3, true})) << "its neighbour is kept";
        const Level& got = read.detail->_levelList[1];
        // Compared member by member so that a failure names the one that is off.
        EXPECT_EQ(got.lvlNumber, c.read.lvlNumber);
        EXPECT_EQ(got.starNumber, c.read.starNumber);
        EXPECT_EQ(got.isUnlock, c.read.isUnlock);
        // Missing members are no damage: the {} record reads as zeros without a note.
        if (*c.note == '\0') {
            EXPECT_TRUE(read.notes.empty());
        } else {
            ASSERT_EQ(read.notes.size(), 1u);
            // Notes count records from 1, so the record at index 1 is "record 2".
            EXPECT_NE(read.notes[0].find("record 2"), std::string::npos) << read.notes[0];
            EXPECT_NE(read.notes[0].find(c.note), std::string::npos) << read.notes[0];
        }
    }
}

// The number is 2^64 - 1, which would become -1 if forced into a signed integer. FromJson falls
// back to the default 0 here, while ReadProgress takes the same number to its upper bound of
// 1000000.
TEST(JsonRecord, AHugeUnsignedNumberDoesNotWrapIntoRange) {
    const auto read =
        engine::FromJson<Level>("{\"lvlNumber\":18446744073709551615,\"starNumber\":3}");
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value->lvlNumber, 0) << "out of range reads as the default";
    EXPECT_EQ(read.value->starNumber, 3);
}

}  // namespace
