// The register game: its rules, and the game in the game show's host with animals carried by a finger's events.
#include "game_kit/drag/drop_drag.h"
#include "games/keys/drag_anim.h"
#include "games/keys/drag_keyboard.h"
#include "games/keys/keys_rules.h"
#include "platform/data/json.h"
#include "platform/input/event_system.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "support/game_in_show.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pellomar {
namespace {

TEST(KeysRules, PiecesPutInPlaceOnlyByDroppingAgainAndAgainDoNotPass) {
    // The three counts are pieces, pieces right at the first try and wrong drops. With 3 of 3 the
    // run gets three stars, with 2 of 3 two stars, and both pass with status 0.
    const TriedEnd clean = triedEnd({3, 3, 0}, 30, "每只小动物都找对了家", droppedThroughWords(0));
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.verdict.stars, 3);
    EXPECT_EQ(clean.verdict.score, 30);
    const TriedEnd slip = triedEnd({3, 2, 1}, 20, "3个声音都找到了家，放错了1次", droppedThroughWords(1));
    EXPECT_EQ(slip.status, 0);
    EXPECT_EQ(slip.verdict.stars, 2);
    // With no piece right at once the run is lost although all were placed in the end: status 2,
    // no stars, and the words come from droppedThroughWords instead of the praise argument, which
    // is left empty here.
    const TriedEnd guessed = triedEnd({3, 0, 5}, 0, "", droppedThroughWords(5));
    EXPECT_EQ(guessed.status, 2);
    EXPECT_FALSE(guessed.verdict.won);
    EXPECT_EQ(guessed.verdict.stars, 0);
    EXPECT_EQ(guessed.verdict.words, "放错了5次才都放好");
}

TEST(KeysRules, TheRegisterRecordAndItsShare) {
    // The share is the right drops in percent, (4 - 1) * 100 / 4 = 75, rounded to the nearest
    // whole number: 2 of 3 is 66.7 and becomes 67.
    EXPECT_EQ(registerPercentage(4, 1), 75);
    EXPECT_EQ(registerPercentage(3, 0), 100);
    EXPECT_EQ(registerPercentage(3, 1), 67);
    EXPECT_EQ(registerPercentage(0, 0), 0) << "nothing dropped is no share, not a division by zero";
    EXPECT_EQ(registerResultJson({30, 12, 4, 1}),
              R"({"status":0,"score":30,"total_time":12,"percentage":75,"game_type":75,"dragNum":4,"wrongNum":1})");
    const auto sounds = readRegisterSounds(JsonNode::parse(
        R"({"material_data":[[{"audios":[{"audio":"a.mp3","audio_level":2}]},{"audios":[]}]]})"));
    // A group without a sound keeps its place with an empty name, so indexes still match the
    // material's order. The last check drops the inner array level and gets no sounds at all.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].level, 2);
    EXPECT_EQ(sounds[1].audio, "");
    EXPECT_TRUE(readRegisterSounds(JsonNode::parse(R"({"material_data":[{"audios":[]}]})")).empty());
}

// Builds a register game with one group per level. Its sound file does not exist on purpose, so
// the game has to get along without an end-of-sound signal. In the tests below level 1 is answered
// by altoArea and level 0 by bassArea.
std::string groups(const std::vector<int>& levels) {
    std::string list;
    for (int level : levels)
        list += std::string(list.empty() ? "" : ",") + R"({"audios":[{"audio":"missing.mp3","audio_level":)" +
                std::to_string(level) + "}]}";
    return R"({"game_type":75,"game_group":{"game_data":[{"material_data":[[)" + list + "]]}]}}";
}

class DragAnimTest : public testing::GameInShow {
protected:
    DragAnimTest() : GameInShow({75}, "DragAnim") {}
    // Goes through the same calls as the show: data first, then the callback that fills
    // host.reports, then play. The callback has to be in place before play so that no report is
    // missed. Calling it again in one test hands over new data, and the test goes on with the new
    // reference.
    DragAnim& start(const std::string& data) {
        auto* game = static_cast<DragAnim*>(LittleGameBase::SetData(75, data, hostNode(), LittleGameMode::Homework));
        LittleGameBase::registerResultCallbacks(75, {.numbers = bind(&host, &testing::ResultsHeard::onResult)});
        LittleGameBase::BranchPlay(75);
        world.frames(2);
        return *game;
    }
    void drop(DragAnim& game, const char* animal, const char* area) {
        Node* piece = nullptr;
        // Pieces are looked up by node name among the draggable ones, so scenery with the same
        // name is not picked up.
        for (DropDrag* d : game.node().getAllInChildren<DropDrag>(false))
            if (d->node().name() == animal) piece = &d->node();
        // ASSERT leaves only this helper when it fails, not the calling test, so a missing animal
        // can be followed by further failures there.
        ASSERT_TRUE(piece) << animal;
        auto* drag = piece->get<DropDrag>();
        // One event is reused for the whole gesture with its position moved from the piece to the
        // area, and the end happens at the last dragged point. The half second afterwards lets the
        // piece settle before the next check.
        PointerEvent e;
        e.position = screenPointOf(*piece);
        drag->onBeginDrag(e);
        e.position = screenPointOf(*game.node().find(std::string("Background/GameArea/Piano/") + area));
        drag->onDrag(e);
        drag->onEndDrag(e);
        world.seconds(0.5f);
    }
};

TEST_F(DragAnimTest, ASoundThatCannotBeHadStillEndsTheDanceAndTheRunReportsOnce) {
    DragAnim& game = start(groups({1, 0}));
    drop(game, "hippo", "bassArea"); // the middle sound: wrong
    drop(game, "sheep", "altoArea");
    EXPECT_TRUE(game.dancing());
    world.seconds(2); // the dance sound is missing: the game goes on all the same
    EXPECT_FALSE(game.dancing());
    EXPECT_EQ(game.currentGroup(), 1);
    // The first group needed two drops, one of them wrong, and this is the third: (3 - 1) * 100 /
    // 3 gives the 67 in the report.
    drop(game, "hippo", "bassArea");
    world.seconds(3.5f);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].score, 20);
    EXPECT_NE(host.reports[0].json.find(R"("percentage":67,"game_type":75,"dragNum":3,"wrongNum":1)"), std::string::npos)
        << host.reports[0].json;
}

TEST_F(DragAnimTest, NewDataCountsItsOwnDropsAndNoGroupsStayIdle) {
    DragAnim& game = start(groups({2}));
    drop(game, "hippo", "bassArea");
    drop(game, "sheep", "altoArea");
    // The sound has level 2, the high register, so both drops above are wrong and the counters are
    // known to be above zero before new data is given.
    EXPECT_EQ(game.result().wrongNum, 2);
    DragAnim& again = start(groups({2}));
    EXPECT_EQ(again.result().dragNum, 0);
    EXPECT_EQ(again.result().wrongNum, 0);
    DragAnim& empty = start(R"({"game_type":75,"game_group":{"game_data":[{"material_data":[[]]}]}})");
    // The animal is still in the scene and gets the whole gesture, but with no group to answer it
    // must not count as a drag, and the idle game must not report an end.
    drop(empty, "bird", "highArea");
    world.seconds(3);
    EXPECT_EQ(empty.result().dragNum, 0) << "no sound, nothing to drag";
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(DragAnimTest, ARegisterIsJudgedALittleBelowTheFingerAndWhatElseLiesThereIsKept) {
    DragAnim& game = start(groups({1}));
    Node& alto = *game.node().find("Background/GameArea/Piano/altoArea");
    // Screen y grows upwards here: r.y is the bottom edge and r.y + r.height the top one. The
    // judged point lies more than 30 below the finger, so a finger 30 above the top edge still
    // hits the register.
    const Rect r = screenRectOf(alto);
    // Used as an out parameter in all three calls and not reset between them. The null check after
    // the second call therefore shows that JudgePos clears it when nothing is hit.
    Node* obj = nullptr;
    // The finger just above the register's top edge: the point judged lies on the register.
    EXPECT_TRUE(game.JudgePos("alto", {r.x + r.width / 2, r.y + r.height + 30}, obj));
    EXPECT_EQ(obj, &alto);
    // On the register's bottom edge the point judged lies under it, on nothing of the game.
    EXPECT_FALSE(game.JudgePos("alto", {r.x + r.width / 2, r.y + 10}, obj));
    EXPECT_EQ(obj, nullptr);
    // Over another register: not this one, but something of the game is there.
    EXPECT_FALSE(game.JudgePos("bass", {r.x + r.width / 2, r.y + r.height / 2}, obj));
    EXPECT_EQ(obj, &alto);
}

// ---- The black keys' groups.

TEST(KeyboardRules, TheStripTheRowAndTheGaps) {
    // Groups whose pictures are twice their advance wide lie edge to edge, the strip centred on its width.
    const std::vector<float> xs = bottomKeyXs(1400, {2, 3, 2, 3}, {72, 95, 72, 95});
    ASSERT_EQ(xs.size(), 4u);
    // The steps add up to 501, so the first group sits at (1400 - 501 - 21) / 2 = 439, the second
    // at 606 and the third at 773. Each step is the sum of two neighbouring advances, half of each
    // picture.
    EXPECT_FLOAT_EQ(xs[0], (1400 - (167 + 167 + 167) - 21) * 0.5f);
    EXPECT_FLOAT_EQ(xs[1] - xs[0], 72 + 95);
    EXPECT_FLOAT_EQ(xs[2] - xs[1], 95 + 72);
    EXPECT_FLOAT_EQ(keyGroupAdvance(4), 72) << "any size but 3 is spaced as a pair";
    EXPECT_TRUE(bottomKeyXs(1400, {2, 3}, {72}).empty()) << "a width for every group or none";
    // Loose groups stand 200 apart around the middle of the width: three of them at 500, 700 and
    // 900, and a single one at 700.
    EXPECT_FLOAT_EQ(topKeyX(1400, 3, 0), 500);
    EXPECT_FLOAT_EQ(topKeyX(1400, 3, 2), 900);
    EXPECT_FLOAT_EQ(topKeyX(1400, 1, 0), 700);

    // The last two fields are the group size and whether the gap is filled. The two pair gaps are
    // only 80 apart, so a drop between them is in reach of both and the distance has to decide.
    const std::vector<KeyGap> gaps{{100, -400, 2}, {180, -400, 2}, {400, -400, 3}, {600, -400, 4, true}};
    struct Case {
        float x, y;
        // The expected gap is an index into gaps, with -1 for none. For x = 150 the distances are
        // 50 and 30, so index 1 is expected; for x = 120 they are 20 and 60, which gives index 0.
        int size, gap;
        const char* why;
    } cases[] = {
        {150, -400, 2, 1, "two pairs in reach: the nearer one only"},
        {120, -380, 2, 0, "the nearer of the two"},
        {400, -400, 2, -1, "a three's gap takes no pair"},
        {400, -299, 3, -1, "past the reach upwards"},
        {600, -400, 4, 3, "a size of 4 fits only a gap of 4, filled or not"},
        {600, -400, 2, -1, "nothing of its size"},
    };
    for (const Case& c : cases) EXPECT_EQ(nearestGap(gaps, c.x, c.y, c.size), c.gap) << c.why;
}

TEST(KeyboardRules, ARoundChangesOnceAndEveryRoundIsPlayed) {
    // The fields are round, number of rounds, gaps in this round and gaps filled.
    KeyboardRoundState s{0, 4, 2, 0};
    EXPECT_FALSE(s.advance()) << "gaps still open";
    s.filled = 2;
    EXPECT_TRUE(s.advance());
    EXPECT_EQ(s.round, 1);
    s.gaps = 2; // the next round's gaps are laid out
    // Gaps are 2 again, as before the change, so this refusal shows that advance put filled back
    // to 0. Otherwise 2 filled of 2 would change the round a second time.
    EXPECT_FALSE(s.advance()) << "a second ask for the same change";
    for (int r = 1; r < 4; ++r) {
        s.filled = s.gaps;
        EXPECT_TRUE(s.advance());
        s.gaps = 1;
    }
    // The round ends up equal to the number of rounds, one past the last index, and that is what
    // over() recognises. From then on no filling moves it further.
    EXPECT_EQ(s.round, 4) << "the fourth round is played, not wrapped to the first";
    EXPECT_TRUE(s.over());
    EXPECT_FALSE(s.advance());
}

// Writes one round per inner list, each a strip of eight groups that alternate between sizes 2 and
// 3. A listed index is a gap: it gets show 0, and its size goes into the options as a loose group.
// {2} thus hides the third group, a pair, and offers one pair.
std::string keyboardRounds(const std::vector<std::vector<int>>& gapsOf) {
    std::string list;
    for (const auto& gaps : gapsOf) {
        std::string keys, options;
        for (int i = 0; i < 8; ++i) {
            // Even places are pairs and odd ones are threes. The tests rely on this when they work
            // out a gap's size from its index.
            const int size = i % 2 == 0 ? 2 : 3;
            const bool gap = std::find(gaps.begin(), gaps.end(), i) != gaps.end();
            keys += std::string(keys.empty() ? "" : ",") + R"({"name":)" + std::to_string(size) + R"(,"show":)" +
                    (gap ? "0" : "1") + "}";
            // Options follow the strip from left to right, so TopKey0 belongs to the leftmost gap
            // and TopKey1 to the next.
            if (gap) options += std::string(options.empty() ? "" : ",") + "\"" + std::to_string(size) + "\"";
        }
        list += std::string(list.empty() ? "" : ",") + R"({"keyboard":[)" + keys + R"(],"options":[)" + options +
                R"(],"audio":"missing.mp3"})";
    }
    return R"({"game_type":74,"game_group":{"game_data":[{"material_data":[[)" + list + "]]}]}}";
}

class DragKeyboardTest : public testing::GameInShow {
protected:
    DragKeyboardTest() : GameInShow({74}, "DragKeyboardGameLayer") {}
    // The same sequence as for the register game: data, callback, play, then two frames so that
    // the first round is laid out before a test looks for its groups.
    DragKeyboardGameLayer& start(const std::string& data) {
        auto* game = static_cast<DragKeyboardGameLayer*>(
            LittleGameBase::SetData(74, data, hostNode(), LittleGameMode::Homework));
        LittleGameBase::registerResultCallbacks(74, {.numbers = bind(&host, &testing::ResultsHeard::onResult)});
        LittleGameBase::BranchPlay(74);
        world.frames(2);
        return *game;
    }
    Node* key(DragKeyboardGameLayer& game, const std::string& name) {
        Node* top = game.node().find("GameArea/TopKeyboard");
        // Strip groups and loose groups share this parent, and groups returned to the pool stay in
        // it switched off. Skipping inactive ones keeps a leftover with the same name from being
        // found.
        for (auto& child : top->children())
            if (child->activeSelf() && child->name() == name) return child.get();
        return nullptr;
    }
    int shown(DragKeyboardGameLayer& game) {
        int n = 0;
        for (auto& child : game.node().find("GameArea/TopKeyboard")->children()) n += child->activeSelf() ? 1 : 0;
        return n;
    }
    // Where gap `j` of the strip is on the screen: beside a shown neighbour.
    glm::vec2 gap(DragKeyboardGameLayer& game, int j, int size) {
        // A gap has no node of its own to measure, so a neighbour is used, the left one if it is
        // shown. At least one neighbour must be shown, which rules out lists with gaps side by
        // side at both hands of j.
        Node* left = key(game, "BottomKey" + std::to_string(j - 1));
        Node* right = key(game, "BottomKey" + std::to_string(j + 1));
        const Rect r = screenRectOf(left ? *left : *right);
        // Converts layout units into screen pixels by the neighbour's height of 200 units. At 100
        // pixels high the scale is 0.5, so half a pair is 72 * 0.5 = 36 pixels and the point lies
        // that far beyond the neighbour's edge.
        const float scale = r.height / 200;
        const float half = (size == 3 ? 95.0f : 72.0f) * scale;
        const float y = r.y + r.height / 2 + 100 * scale; // the group hangs under the finger by its top
        return left ? glm::vec2{r.x + r.width + half, y} : glm::vec2{r.x - half, y};
    }
    // The target is a point on the screen, as gap returns it. The wait of 0.4 seconds covers the
    // glide into the gap, so a test that wants to act during the glide has to send the events
    // itself.
    void drop(DragKeyboardGameLayer& game, const std::string& name, glm::vec2 at) {
        Node* piece = key(game, name);
        ASSERT_TRUE(piece) << name;
        auto* drag = piece->get<DropDrag>();
        PointerEvent e;
        e.position = screenPointOf(*piece);
        drag->onBeginDrag(e);
        e.position = at;
        drag->onDrag(e);
        drag->onEndDrag(e);
        world.seconds(0.4f);
    }
};

TEST_F(DragKeyboardTest, FourRoundsArePlayedAndTheRunReportsOnce) {
    DragKeyboardGameLayer& game = start(keyboardRounds({{2}, {1}, {4}, {3}}));
    // Mirrors the rounds given to start; the group size passed to gap follows from the parity of
    // the index.
    const int gaps[] = {2, 1, 4, 3};
    for (int r = 0; r < 4; ++r) {
        // Checked before the drop, so a round that was skipped or changed too late shows up at the
        // round where it happened.
        ASSERT_EQ(game.keyboard()->round(), r);
        drop(game, "TopKey0", gap(game, gaps[r], gaps[r] % 2 == 0 ? 2 : 3));
        world.seconds(2.5f); // the oh-yeah, then the next round
    }
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 0);
    EXPECT_EQ(host.reports[0].score, 0);
    EXPECT_EQ(shown(game), 0) << "every group went back to the pool";
}

TEST_F(DragKeyboardTest, OneDropFillsTheNearestGapOnly) {
    // Gaps 2 and 4 are pairs, 334 units apart; a drop between them, nearer 2, fills 2 alone.
    DragKeyboardGameLayer& game = start(keyboardRounds({{2, 4}, {1}}));
    drop(game, "TopKey0", gap(game, 2, 2) + glm::vec2{30, 0});
    // The count and the group still lying loose have to agree: had the drop filled both pairs, the
    // round would be complete and would change during the wait.
    EXPECT_EQ(game.keyboard()->dragKeyNum(), 1);
    world.seconds(2.5f);
    EXPECT_EQ(game.keyboard()->round(), 0) << "one gap is still open";
    EXPECT_TRUE(key(game, "TopKey1"));
}

TEST_F(DragKeyboardTest, TheRoundChangesOnceWhenASoundOrAResumeComesBetween) {
    DragKeyboardGameLayer& game = start(keyboardRounds({{2}, {1}, {3}}));
    // One drop completes round 0, so the change is already due when the button's sound and the
    // pause come in.
    drop(game, "TopKey0", gap(game, 2, 2));
    // The replay button's sound cuts the oh-yeah off, and the game is paused and resumed meanwhile.
    game.node().find("AudioBtn")->get<Button>()->onClick();
    LittleGameBase::BranchPause(74);
    world.seconds(3);
    EXPECT_EQ(game.keyboard()->round(), 0) << "no change while paused";
    LittleGameBase::BranchPlay(74);
    world.seconds(3);
    EXPECT_EQ(game.keyboard()->round(), 1) << "changed once, not twice";
    // Two of the three rounds are still to come, so a report here would mean that the round was
    // advanced more than once.
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(DragKeyboardTest, NewDataStartsCleanAndAPressDuringTheGlideKeepsTheGroupIn) {
    DragKeyboardGameLayer& game = start(keyboardRounds({{2, 4}, {1}}));
    // Leaves the first game half played, with one of two gaps filled, so anything carried over to
    // the new data would show in the round, the count or the number of groups.
    drop(game, "TopKey0", gap(game, 2, 2));
    // Other data: its round 0, only its own groups, nothing of the earlier game.
    DragKeyboardGameLayer& other = start(keyboardRounds({{1, 3}}));
    EXPECT_EQ(other.keyboard()->round(), 0);
    EXPECT_EQ(other.keyboard()->dragKeyNum(), 0);
    EXPECT_EQ(shown(other), 8) << "six shown strip groups and two loose ones";
    // A group pressed while it glides into its gap stays there and still counts.
    Node* piece = key(other, "TopKey0");
    auto* drag = piece->get<DropDrag>();
    PointerEvent e;
    e.position = screenPointOf(*piece);
    drag->onBeginDrag(e);
    e.position = gap(other, 1, 3);
    drag->onDrag(e);
    drag->onEndDrag(e);
    // Three frames are far less than the glide takes, so the press below reaches the group while
    // it is still moving.
    world.frames(3);
    e.position = screenPointOf(*piece);
    drag->onBeginDrag(e);
    // The press is refused instead of lifting the group out again, as its gap already counts as
    // filled.
    EXPECT_FALSE(drag->carried());
    drop(other, "TopKey1", gap(other, 3, 3));
    world.seconds(3);
    // The round has two gaps and just one other group was dropped, so a report can come only if
    // the group pressed in its glide was counted as well.
    ASSERT_EQ(host.reports.size(), 1u) << "the one round completed";
}

} // namespace
} // namespace pellomar
