/*
 * Checks two dance games through their rules, without a scene. For the line game, beats, song
 * length and speed become a staircase of tiles, which is then placed ahead of the runner and
 * recycled behind; further cases cover the result values, the reading of the material and the
 * element pools. The people game's cases cover the moves named by staff places, the pass rule and
 * the result text. The pools belong to one shared manager that outlives a test, so what the pool
 * case creates stays registered afterwards.
 */
#include "games/dance/dance_line_rules.h"
#include "games/dance/vd_component.h"

#include <gtest/gtest.h>

#include <set>

namespace pellomar::DanceLineGame {
namespace {

TEST(DanceLinePath, TilesFollowTheBeatsAsAStaircaseAndTheLastRunsOn) {
    // The arguments are beat times, the song's length and the speed. A tile's length is the time
    // to the next beat times the speed, so beats 1 and 1.5 at speed 4 give 2.
    const DancePath path = buildPath({0, 1, 1.5f, 3}, 4, 4);
    ASSERT_EQ(path.tiles.size(), 4u);
    ASSERT_EQ(path.beats.size(), 4u);
    struct Row {
        float length;
        glm::vec3 direct, pos, scale;
    };
    // Directions alternate between z and x, and a tile starts where the one before it ended: 4
    // along z, then 2 along x, puts the third at (2, 0, 4). The scale stretches along the
    // direction and stays 1 across it.
    const Row rows[] = {
        {4, {0, 0, 1}, {0, 0, 0}, {1, 1, 4}},
        {2, {1, 0, 0}, {0, 0, 4}, {2, 1, 1}},
        {6, {0, 0, 1}, {2, 0, 4}, {1, 1, 6}},
        {4 * 1 + 2, {1, 0, 0}, {2, 0, 10}, {6, 1, 1}}, // to the song's end, and 2 more
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const TileBoxData& t = path.tiles[i];
        EXPECT_EQ(t.id, static_cast<int>(i));
        EXPECT_FLOAT_EQ(t.length, rows[i].length) << i;
        EXPECT_EQ(t.direct, rows[i].direct) << i;
        EXPECT_EQ(t.pos, rows[i].pos) << i;
        EXPECT_EQ(t.scale, rows[i].scale) << i;
        // Tunes run from 1 to 7 and then start over, by the beat's index rather than its time.
        EXPECT_EQ(path.beats[i].tune, static_cast<int>(i % 7) + 1);
    }
    EXPECT_FLOAT_EQ(path.maxTileBoxLength, 10) << "never below 10";
    // A line from the first tile's middle at the speed reaches the middle of each corner on its beat.
    EXPECT_FLOAT_EQ(path.tiles[2].along() - path.tiles[0].along(), 4 * (1.5f - 0));
    // The first tile is 20 * 1 = 20 long and the last 5 * 1 + 2 = 7, so here the real maximum
    // replaces the floor of 10.
    EXPECT_FLOAT_EQ(buildPath({0, 20}, 25, 1).maxTileBoxLength, 20);
    // Without beats there are no tiles, yet the maximum length still holds its floor, so code that
    // spaces things by it does not get zero.
    const DancePath none = buildPath({}, 10, 4);
    EXPECT_TRUE(none.tiles.empty());
    EXPECT_FLOAT_EQ(none.maxTileBoxLength, 10);
}

TEST(DanceLinePath, TilesArePlacedAheadAndRecycledBehind) {
    // The eight tiles of 4 start at 0 to 28, the long one at 32 and the last at 80. The last is
    // (21 - 20) * 4 + 2 = 6 long.
    const DancePath path = buildPath({0, 1, 2, 3, 4, 5, 6, 7, 8, 20}, 21, 4); // tiles of 4, then 48 and 6
    // At the start the first 30 units are placed: eight tiles reach 32.
    EXPECT_EQ(initialTiles(path.tiles, 0, 30), 8);
    // Tiles whose start is within 30 of the distance run, and a long one (30 or more) as soon as it is next.
    EXPECT_EQ(tilesToPlace(path.tiles, 7, 0, 30), 2) << "tile 7 starts at 28, tile 8 is long, tile 9 starts at 80";
    // The second argument is the next tile to place. Tile 9 starts at 80, so it is due once the
    // distance reaches 50, the border included; index 10 is past the end and asks for nothing.
    EXPECT_EQ(tilesToPlace(path.tiles, 9, 49.9f, 30), 0);
    EXPECT_EQ(tilesToPlace(path.tiles, 9, 50, 30), 1);
    EXPECT_EQ(tilesToPlace(path.tiles, 10, 100, 30), 0);
    // Tile 0 ends at 4, so with a margin of 10 it is behind only when the distance is more than
    // 14; at exactly 14 it must still be there.
    EXPECT_FALSE(tileBehind(path.tiles[0], 14, 10));
    EXPECT_TRUE(tileBehind(path.tiles[0], 14.01f, 10));
    // The last two of ten tiles, 8 and 9, get a margin of 4 where the others' margin is 2, so the
    // check on the index has to follow the tile count.
    EXPECT_EQ(safeWidthFor(7, 10, 2), 2);
    EXPECT_EQ(safeWidthFor(8, 10, 2), 4);
    EXPECT_EQ(safeWidthFor(9, 10, 2), 4);
}

TEST(DanceLinePath, DecorationsStandOnAlternateSidesAtAFixedDistancePerTile) {
    std::set<int> distances;
    // Odd ids only, so the side changes from one decorated tile to the next: 1, 5, 9 stand at
    // positive x and 3, 7, 11 at negative x.
    for (int id = 1; id < 200; id += 2) {
        const glm::vec3 at = mountainOffset(id, id);
        const float r = std::abs(at.x);
        EXPECT_GE(r, 4);
        EXPECT_LT(r, 16);
        EXPECT_EQ(at.y, -2);
        // z mirrors x, which keeps the decoration on one diagonal across the staircase, 4 to just
        // under 16 out on each axis.
        EXPECT_EQ(at.z, -at.x);
        EXPECT_EQ(at.x > 0, id % 4 == 1) << id;
        EXPECT_EQ(mountainOffset(id, id), at) << "the same id always gives the same place";
        distances.insert(static_cast<int>(r));
    }
    // Guards against a constant distance: the hundred ids must give at least five different whole
    // values.
    EXPECT_GT(distances.size(), 4u);
}

TEST(DanceLineResult, ARunReportsItsShareAndHowItEnded) {
    struct Case {
        float gameTime, totalTime;
        int percent;
    };
    // The share is cut, not rounded: 9.99 of 20 is 49.95 and reports 49. Running past the end
    // stays at 100, and a total of 0 gives 0 instead of a division.
    for (Case c : {Case{0, 20, 0}, Case{9.99f, 20, 49}, Case{20, 20, 100}, Case{20.5f, 20, 100}, Case{3, 0, 0}})
        EXPECT_EQ(percentRun(c.gameTime, c.totalTime), c.percent) << c.gameTime << " of " << c.totalTime;

    const RunValues finished = runValues(true, true, 100);
    // The values are compared as one list so that a failure shows them together; their order must
    // match between the two lists.
    EXPECT_EQ((std::vector{finished.status, finished.score, finished.level, finished.passCut, finished.allCut,
                           finished.mode, finished.showIntegralTime, finished.integral}),
              (std::vector{0, 100, 1, 1, 1, 2, 1, 3}));
    // Compared with the next run, this fall differs only in the second argument: false reports
    // status 0 with integral 3, true reports status 2 with integral 0 and no integral time shown.
    const RunValues fell = runValues(false, false, 42);
    EXPECT_EQ((std::vector{fell.status, fell.score, fell.mode, fell.showIntegralTime, fell.integral}),
              (std::vector{0, 42, -1, 1, 3}));
    const RunValues fellAlone = runValues(false, true, 42);
    EXPECT_EQ((std::vector{fellAlone.status, fellAlone.score, fellAlone.mode, fellAlone.showIntegralTime,
                           fellAlone.integral}),
              (std::vector{2, 42, -1, -1, 0}));

    JsonNode record = resultRecord(12.5f, "", 1, "0", "");
    // A key set later lands at the end of the text, so the record has to be completed in this
    // order to match the expected string.
    record.set("percentage", JsonNode(42));
    EXPECT_EQ(record.dump(),
              R"({"total_time":12.5,"game_type":37,"game_id":"","mode":1,"uid":"0","phone":"","percentage":42})");
}

TEST(DanceLineMaterial, TheSongIsReadFromEitherFormAndALineThatCannotMoveIsRefused) {
    // A bare game_data at the top level gives mode 1 with an empty game id and material id -1.
    const DanceLineMaterial shown = readMaterial(R"({"game_data":[{"material_data":[
        {"qvt":"a.qvt","bgMusic":"a.mp3","title":"小星星","speed":4,"safeWidth":2}]}]})");
    EXPECT_EQ(shown.mode, 1);
    EXPECT_EQ(shown.gameId, "");
    EXPECT_EQ(shown.materialId, -1);
    EXPECT_EQ(shown.qvt, "a.qvt");
    EXPECT_EQ(shown.bgMusic, "a.mp3");
    EXPECT_EQ(shown.title, "小星星");
    EXPECT_FLOAT_EQ(shown.speed, 4);
    EXPECT_TRUE(shown.problem.empty());

    // Wrapped in game_group the same material gives mode 0 and carries its ids. Numbers written as
    // strings are read too, "12" as 12 and "3.5" as 3.5, and a missing title or bgMusic is no
    // problem.
    const DanceLineMaterial lesson = readMaterial(R"({"game_id":"g7","id":"12","game_group":{"game_data":[
        {"material_data":[{"qvt":"b.qvt","speed":"3.5","safeWidth":0}]}]}})");
    EXPECT_EQ(lesson.mode, 0);
    EXPECT_EQ(lesson.gameId, "g7");
    EXPECT_EQ(lesson.materialId, 12);
    EXPECT_FLOAT_EQ(lesson.speed, 3.5f);
    EXPECT_TRUE(lesson.problem.empty()) << "a margin of 0 is a narrow path, not a missing one";

    // In turn: no data, an empty list, no speed, speed 0, no safeWidth, no qvt, and text that is
    // not JSON. The last must come back as a problem, not as an exception.
    for (const char* bad : {R"({})", R"({"game_data":[{"material_data":[]}]})",
                            R"({"game_data":[{"material_data":[{"qvt":"a.qvt","safeWidth":2}]}]})",
                            R"({"game_data":[{"material_data":[{"qvt":"a.qvt","speed":0,"safeWidth":2}]}]})",
                            R"({"game_data":[{"material_data":[{"qvt":"a.qvt","speed":4}]}]})",
                            R"({"game_data":[{"material_data":[{"speed":4,"safeWidth":2}]}]})", "not json"})
        EXPECT_FALSE(readMaterial(bad).problem.empty()) << bad;
}

struct Piece {
    int n = 0;
};
// Gets no pool in these tests, so it stands for a type the manager does not know.
struct Other {};
namespace elsewhere {
// Shares its simple name with the Piece above while being a different type, which makes the two
// compete for one pool entry.
struct Piece {};
} // namespace elsewhere

TEST(DanceLinePools, ElementsComeBackLastReleasedFirstAndPoolsGoByTheTypesSimpleName) {
    VDPoolManager& pools = VDPoolManager::Instance();
    EXPECT_EQ(pools.Get<Other>(), nullptr);
    pools.Release(std::make_shared<Other>()); // no pool: nothing happens
    EXPECT_EQ(pools.GetPool<Other>(), nullptr);

    auto pool = pools.CreatePool<Piece>();
    auto a = std::make_shared<Piece>(), b = std::make_shared<Piece>();
    pools.Release(a);
    pools.Release(b);
    pool->Release(b); // already on top: refused
    EXPECT_EQ(pool->countInactive(), 2);
    // Active elements are derived, not tracked: 5 in all minus the 2 waiting gives 3.
    pool->countAll = 5;
    EXPECT_EQ(pool->countActive(), 3);
    EXPECT_EQ(pools.Get<Piece>(), b);
    EXPECT_EQ(pools.Get<Piece>(), a);
    EXPECT_EQ(pools.Get<Piece>(), nullptr) << "a pool never makes elements";

    EXPECT_EQ(VDPoolManager::simpleName(typeid(elsewhere::Piece)), "Piece");
    // Another type of the same simple name takes the entry over.
    pools.CreatePool<elsewhere::Piece>();
    // The lookup goes by simple name but also checks the type, so the displaced type gets null
    // instead of a pool of the wrong elements.
    EXPECT_EQ(pools.GetPool<Piece>(), nullptr);
    EXPECT_NE(pools.GetPool<elsewhere::Piece>(), nullptr);
}

} // namespace
} // namespace pellomar::DanceLineGame

#include "games/dance/dance_people_rules.h"

namespace pellomar::DancePeople {
namespace {

TEST(DancePeopleMoves, ANotesPlaceOnTheStaffNamesItsMoveAndTheDancersFrames) {
    struct Row {
        int place;
        std::string_view name;
        int firstFrame;
    };
    // Places 0, 2 and 4 have moves of their own; anything else, including places below or above
    // the staff's range such as -1 and 6, falls back to Stomp.
    for (Row r : {Row{0, "Clap", 0}, Row{2, "Snap", 9}, Row{4, "ShootmLegs", 3}, Row{1, "Stomp", 6}, Row{3, "Stomp", 6},
                  Row{-1, "Stomp", 6}, Row{6, "Stomp", 6}}) {
        EXPECT_EQ(moveOf(r.place).name, r.name) << r.place;
        EXPECT_EQ(moveOf(r.place).firstFrame, r.firstFrame) << r.place;
        EXPECT_TRUE(isMoveName(r.name));
    }
    EXPECT_FALSE(isMoveName("Drum")) << "a button that is no move is always wrong";
}

TEST(DancePeopleResult, APlayPassesByItsGradeItsMaterialOrItsThirdTryAndReportsItsShareAsAFraction) {
    // The arguments are the grade reached, the grade needed, the material's own pass flag and the
    // number of the play.
    EXPECT_TRUE(playPasses(2, 2, false, 1));
    EXPECT_FALSE(playPasses(1, 2, false, 1));
    EXPECT_FALSE(playPasses(1, 2, false, 2));
    EXPECT_TRUE(playPasses(1, 2, false, 3)) << "the third finished play passes whatever the grade";
    EXPECT_TRUE(playPasses(0, 6, true, 1)) << "canPass 1 passes from the first";

    lane::LaneTally tally(4);
    tally.hit(0, lane::Judgement::Perfect);
    tally.hit(1, lane::Judgement::Great);
    tally.hit(2, lane::Judgement::Good);
    // Three of the four notes are judged, so missRest books the remaining one as a miss, which
    // gives 1 / 4 = 25 per cent.
    tally.missRest();
    EXPECT_EQ(missRate(tally), 25);
    // The counts' shares are strings with a per cent sign, while the closing percentage is the
    // number 3 / 4 = 0.75.
    EXPECT_EQ(peopleResultJson(tally, 1),
              R"({"replayTimes":1,"perfectCount":1,"perfectPercentage":"25%","greatCount":1,"greatPercentage":"25%",)"
              R"("goodCount":1,"goodPercentage":"25%","missCount":1,"missPercentage":"25%","comboCount":3,)"
              R"("percentage":0.75})");
    // Nothing to judge reads as nothing missed, never a division by nothing.
    EXPECT_EQ(missRate(lane::LaneTally(0)), 0);
}

} // namespace
} // namespace pellomar::DancePeople
