/*
 * Tests the fingering input and the harness table, then the small rules of the engine, lesson and
 * record demos. Most are pure functions checked by their return value; readHandRows writes into a
 * grid that the caller passes in, and copyScore writes a real file below the temporary folder.
 * Several cases are about what stays untouched when input is unusable, so the state before the
 * call matters as much as the result.
 */
#include "devscenes/fingering/input_field_ctr.h"
#include "devscenes/harness/game_harness.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pellomar;

namespace {

TEST(FingeringTest, TypedRowsFillTheGridUntilATextIsNoNumber) {
    struct Case {
        const char* what;
        std::vector<TypedHandRow> rows;
        std::array<int, 2> row0, row1;
    };
    // A row holds a string index, then the fret and the finger as text. The fret is stored before
    // the finger is read, so a bad finger leaves {3, 9}, half new and half old. An index of 6 lies
    // outside the grid, and only that row is passed over.
    const std::vector<Case> cases = {
        {"both numbers", {{0, "3", "2"}}, {3, 2}, {9, 9}},
        {"the finger is a word: the fret stays written", {{0, "3", "x"}}, {3, 9}, {9, 9}},
        {"the fret is a word: the row keeps its values", {{0, "", "2"}}, {9, 9}, {9, 9}},
        {"a string out of range is skipped, the next row read", {{6, "1", "1"}, {1, "4", "1"}}, {9, 9}, {4, 1}},
        {"the later of two rows for one string wins", {{1, "2", "2"}, {1, "5", "3"}}, {9, 9}, {5, 3}},
    };
    for (const Case& c : cases) {
        HandGrid grid;
        // 9 appears in no typed row, so a 9 afterwards marks a cell that was not written.
        for (auto& row : grid) row = {9, 9}; // what the previous press left
        readHandRows(c.rows, grid);
        EXPECT_EQ(grid[0], c.row0) << c.what;
        EXPECT_EQ(grid[1], c.row1) << c.what;
    }
}

TEST(GameHarness, EachGivenHarnessHasItsRowAndItsResultLinesMaskSecrets) {
    for (const char* name : {"Combin_AnalogInstrument", "Combin_InstrumentClassify", "Combin_RhythmGame",
                             "Combin_DiffLeftRightHand", "Combin_HandCatchMonsterController", "Test_DragAnim",
                             "Test_KnowFingering", "Test_LightenPianoKey"})
        EXPECT_NE(harnessRow(name), nullptr) << name;
    EXPECT_EQ(harnessRow("Combin_RhythmGame")->gameType, 68);
    EXPECT_TRUE(harnessRow("Test_DragAnim")->logsLiveData);
    EXPECT_FALSE(harnessRow("Combin_InstrumentClassify")->logs);
    // The reply goes in with its token in clear; the line built for the log must not contain that
    // value.
    const std::string line = resultLogLine("Test_DragAnim", R"({"token":"abc123secret","score":3})");
    EXPECT_EQ(line.find("abc123secret"), std::string::npos) << line;
}

TEST(GameHarness, TheScoreCopyWritesOnlyWhatArrived) {
    const std::string folder = (std::filesystem::temp_directory_path() / "harness_copy_test").string();
    // Clears what an aborted run may have left, since the check that nothing was written needs the
    // target to be absent.
    std::filesystem::remove_all(folder);
    // The qvt folder doesn't exist at this point, so copyScore has to create it before writing.
    const std::string target = folder + "/qvt/demo.qvt";
    // nullopt stands for a source that could not be read, as opposed to one that was read and is
    // empty.
    const CopyOutcome missing = copyScore(std::nullopt, target);
    EXPECT_FALSE(missing.copied);
    EXPECT_FALSE(std::filesystem::exists(target)) << "nothing is written for a source that was not read";
    const std::vector<std::byte> bytes = {std::byte{'<'}, std::byte{'x'}, std::byte{'>'}};
    const CopyOutcome copied = copyScore(bytes, target);
    EXPECT_TRUE(copied.copied);
    EXPECT_EQ(copied.line, "拷贝成功");
    EXPECT_EQ(std::filesystem::file_size(target), 3u);
    std::filesystem::remove_all(folder);
}

} // namespace

#include "devscenes/engine/engine_demos.h"
#include "devscenes/notation/bit_demo_editor.h"

namespace {

TEST(EngineDemos, TheTurnKeyAlternatesTheHeadings) {
    // The state lives with the caller: next from one turn is passed into the following one. True
    // gives 90 degrees, then comes 0, and next is true again, so the cycle has two steps.
    HeroTurn first = heroTurn(true);
    EXPECT_EQ(first.angles, glm::vec3(0, 90, 0));
    HeroTurn second = heroTurn(first.next);
    EXPECT_EQ(second.angles, glm::vec3(0));
    EXPECT_TRUE(second.next);
}

TEST(LessonEditor, TheSliderChoosesItsShareOfTheVideoInWholeMilliseconds) {
    EXPECT_EQ(sliderVideoTime(0, 0.7f), 0) << "before the length is known: the start";
    EXPECT_EQ(sliderVideoTime(8000, 1), 8000) << "the whole length";
    // 8001 * 0.5 = 4000.5, which becomes 4000.
    EXPECT_EQ(sliderVideoTime(8001, 0.5f), 4000) << "cut, not rounded";
}

} // namespace

namespace {

TEST(GameHarness, TheTestRecordsMapAReplyAndSurviveAnUnreadableOne) {
    // The second record has only a game_type, and as text, so the parser must cope with absent
    // fields and convert "69" to a number.
    const pellomar::Test::Root root = pellomar::Test::ParseData(
        R"({"total":2,"error":0,"msg":"ok","data":[{"count":3,"game_type":24,"online":true,"name":"小号",)"
        R"("game_id":"5f2b","material_data":["a","b"]},{"game_type":"69"}]})");
    EXPECT_EQ(root.total, 2);
    EXPECT_EQ(root.msg, "ok");
    ASSERT_EQ(root.data.size(), 2u);
    EXPECT_EQ(root.data[0].count, 3);
    EXPECT_TRUE(root.data[0].online);
    EXPECT_EQ(root.data[0].name, "小号");
    EXPECT_EQ(root.data[0].material_data, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(root.data[1].game_type, 69) << "numbers read from strings";
    // Unreadable text gives a root with no records instead of an exception.
    EXPECT_TRUE(pellomar::Test::ParseData("not json").data.empty());
}

} // namespace
