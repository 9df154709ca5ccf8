/*
 * Tests the singing games at two levels: their rules as plain functions, then whole rounds run
 * through LittleGameBase on a stepped clock. A round is set up with SetData, gets its result
 * callback, and is started before any voice is fed to it. Most rounds hear the voice as the text
 * messages the device would send, while the listen-and-sing round hands its tones straight to the
 * game. Outcomes are read from the game's fields, the callback and the verdict, which need not
 * agree: a round can be posted as finished and still not be won. Games are pooled statically, so
 * the fixture has to clear them after each test.
 */
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "core/timing/timer.h"
#include "engines/audio/android_callback_helper.h"
#include "game_kit/base/game_result_info.h"
#include "game_kit/base/little_game_base.h"
#include "games/voice/listen_sing_game.h"
#include "games/voice/pitch_game_ctrl.h"
#include "games/voice/pitch_test.h"
#include "games/voice/rescue_bird_game.h"
#include "platform/anim/tween.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/window/systems.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "pellomar_dirs.h"

namespace pellomar {

// Defined in register_all.cpp and declared here by hand; the fixture calls it before a game is
// made.
void registerAllForVoiceTests();

namespace {

// ---- Rules.

TEST(VolumeLamps, LampsFollowTheWholeDecibels) {
    const PitchGameLook older;
    const PitchGameLook fireflies = NewPitchGameCtrl::fireflies();
    // The fraction is cut towards zero. The older look then lights 24 plus the decibels, up to 13
    // lamps, and the fireflies 32 plus the decibels, up to 22. So -18.7 counts as -18 and lights 6
    // and 14, while -5 would give 19 and 27 and stops at both limits.
    struct Case {
        float db;
        int older, fireflies;
    } cases[] = {{-18.7f, 6, 14},  {-24, 0, 8},  {-30, 0, 2},  {-12, 12, 20},
                 {-11.2f, 13, 21}, {-5, 13, 22}, {-120, 0, 0}, {0, 13, 22}};
    for (const Case& c : cases) {
        EXPECT_EQ(lampCountFor(c.db, older), c.older) << c.db;
        EXPECT_EQ(lampCountFor(c.db, fireflies), c.fireflies) << c.db;
    }
}

TEST(VolumeLamps, ARoundWithoutALightIsNotCheered) {
    const PitchGameLook older;
    const PitchGameLook fireflies = NewPitchGameCtrl::fireflies();
    // The numbers are the most lamps lit, the seconds that counted as sung and the length of the
    // round. The second can be 0 while the first is not, as in the dim rounds below, so both have
    // to be good enough for a win.
    EXPECT_EQ(volumeRoundVerdict(13, 22, 30, older).stars, 3);
    EXPECT_TRUE(volumeRoundVerdict(7, 10, 30, older).won) << "half the lamps for a third of the round";
    EXPECT_EQ(volumeRoundVerdict(7, 10, 30, older).stars, 2);
    // A few lamps (a tap near the microphone) are not a round sung.
    const GameVerdict dim = volumeRoundVerdict(2, 0, 30, older);
    EXPECT_FALSE(dim.won);
    EXPECT_EQ(dim.words, "小灯泡最多亮了2盏，再大声一点试试吧！");
    EXPECT_EQ(volumeRoundVerdict(3, 0, 30, fireflies).words, "萤火虫最多亮了3只，再大声一点试试吧！");
    // Nor is a shout or two: every lamp lit, but only for moments.
    const GameVerdict shouts = volumeRoundVerdict(13, 2.5f, 30, older);
    EXPECT_FALSE(shouts.won);
    EXPECT_LE(shouts.stars, 1);
    EXPECT_EQ(shouts.words, "小灯泡只亮了一会儿，唱得长一点试试吧！");
    // Silence is told apart from a dim round: no stars, and the look's own silentWords in place of
    // a sentence that would count 0 lamps.
    for (const PitchGameLook& look : {older, fireflies}) {
        const GameVerdict silent = volumeRoundVerdict(0, 0, 30, look);
        EXPECT_FALSE(silent.won);
        EXPECT_EQ(silent.stars, 0);
        EXPECT_EQ(silent.words, look.silentWords);
    }
}

TEST(PitchTestRules, HeightsInMetresThenKilometres) {
    EXPECT_EQ(pitchTestHeightText(0), "0m");
    EXPECT_EQ(pitchTestHeightText(990), "990m");
    // The unit changes at exactly 1000, and from there two decimals are kept.
    EXPECT_EQ(pitchTestHeightText(1000), "1.00km");
    EXPECT_EQ(pitchTestHeightText(1770), "1.77km");
}

TEST(PitchTestRules, PitchAndVolumeMakeTheClimb) {
    PitchTestFilter filter;
    // 440 Hz at -30 dB: 0.8 * 440 * 0.5 + 0.2 * 120 * 0.5 = 188.
    EXPECT_NEAR(filter.filter(440, -30, 0.2f), 188, 1e-3);
    // The filter keeps state between calls. This is the speed chosen for the reading just taken,
    // and the fall below brings it down to a tenth.
    EXPECT_EQ(filter.lerpValue, 0.1f);
    // The last pitch is set by hand so that 200 is surely a fall, whatever the first call left
    // behind.
    filter.curPitchValue = 500;
    filter.filter(200, -30, 0.2f);
    EXPECT_EQ(filter.lerpValue, 0.01f) << "a falling pitch moves the scale slowly";
}

TEST(ListenSingRules, ANoteIsRightWithinTenHertzOfItselfOrAnOctave) {
    const float a4 = listenSingFrequency(69);
    EXPECT_FLOAT_EQ(a4, 440);
    // The margin is strictly under 10 Hz, so 449.9 passes and 450 does not. It is measured at the
    // octave itself: 225 is 5 away from 220 and passes, though doubling it to 450 would fail. No
    // tone and a NaN are both wrong.
    struct Case {
        float fre;
        bool right;
    } cases[] = {{440, true}, {449.9f, true}, {450, false}, {430.1f, true}, {430, false},          {880, true},
                 {220, true}, {225, true},    {660, false}, {0, false},     {std::nanf(""), false}};
    for (const Case& c : cases) EXPECT_EQ(listenSingHits(c.fre, 69), c.right) << c.fre;
}

TEST(ListenSingRules, TheRoundPassesWhenTheRightNotesReachTheNotes) {
    // Status 0 means passed and 1 not passed. A score without notes needs a case of its own,
    // because 0 right notes do reach 0 notes.
    EXPECT_EQ(listenSingStatus(10, 10), 0);
    EXPECT_EQ(listenSingStatus(9, 10), 1);
    EXPECT_EQ(listenSingStatus(20, 10), 0) << "sung twice over in the two-example mode";
    EXPECT_EQ(listenSingStatus(0, 0), 1) << "a score without notes is not passed";
}

TEST(ListenSingRules, AGroupEarnsWhatWasSungRightInIt) {
    // A group that is right throughout earns 10 whatever its size, so a short last group is not
    // worth less than a full one.
    EXPECT_EQ(listenSingGroupPoints(5, 5), 10);
    EXPECT_EQ(listenSingGroupPoints(3, 3), 10) << "a short last group";
    EXPECT_EQ(listenSingGroupPoints(4, 5), 5);
    EXPECT_EQ(listenSingGroupPoints(0, 5), 0) << "a group sung all wrong earns nothing";
}

TEST(ListenSingRules, ARoundSungThroughByTryingAgainIsNotWon) {
    // TriedRun holds the items, those right at the first try and the wrong answers. The status
    // alone does not win a round: the guessed one below has the same status and the same 10 of 10
    // as this one, but just 2 first tries and 24 wrong answers.
    const GameVerdict clean = listenSingVerdict(0, TriedRun{10, 10, 0}, 10, 10, 20);
    EXPECT_TRUE(clean.won);
    EXPECT_EQ(clean.stars, 3);
    const GameVerdict slipped = listenSingVerdict(0, TriedRun{10, 8, 2}, 10, 10, 15);
    EXPECT_TRUE(slipped.won) << "a slip or two";
    EXPECT_LT(slipped.stars, 3) << "but not three stars after a wrong note";
    // Every group sung again after "listen again" until its notes were right.
    const GameVerdict guessed = listenSingVerdict(0, TriedRun{10, 2, 24}, 10, 10, 15);
    EXPECT_FALSE(guessed.won);
    EXPECT_LE(guessed.stars, 1);
    EXPECT_EQ(guessed.words, "一次就唱对的有2个音，答错了24次");
    // A round that did not pass gets the plain words to listen again, not the count of first tries
    // that a guessed round gets.
    const GameVerdict lost = listenSingVerdict(1, TriedRun{10, 4, 6}, 4, 10, 5);
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.words, "有的音没有唱对，再听一听吧");
}

TEST(RescueBirdRules, TheCloudMeetsTheBirdWhenItsNoteIsSung) {
    const StandardNotes table(100);
    // The table steps by natural notes, not semitones: from C3 at 0, C4 comes at 7 and E4 at 9.
    // Index 9 counted in semitones would be A3.
    EXPECT_NEAR(table.standradFreArr[0], 130.81f, 0.01f) << "C3";
    EXPECT_EQ(table.standradPositionYArr[9], 0.0f) << "E4 lies at 0";
    EXPECT_NEAR(table.standradFreArr[9], 329.63f, 0.01f);
    // The top of the cloud's way: its figure under the top bar, a line and so above the bird.
    const float bird = 137, highest = 228;
    // G4 sits two staff steps above E4, the bottom line: the bird's row is 100 x 2 x 0.5 high.
    const float g4 = listenSingFrequency(67), g3 = listenSingFrequency(55);
    const float row = 100 * 2 * 0.5f;
    // The cloud's height is the bird's own plus the distance of the sung note from the bird's row,
    // so the right note leaves 137 unchanged. Leaving out the row would put the cloud about 100
    // too high.
    EXPECT_NEAR(rescueCloudY(table, g4, g4, g3, bird, row, highest), bird, 0.5f) << "sung right";
    EXPECT_NEAR(rescueCloudY(table, g3, g4, g3, bird, row, highest), bird, 0.5f) << "an octave low shows at the bird";
    EXPECT_EQ(rescueCloudY(table, 1500, g4, g3, bird, row, highest), highest) << "far above: to the top of its way";
    EXPECT_EQ(rescueCloudY(table, listenSingFrequency(76), g4, g3, bird, row, highest), highest)
        << "E5, three lines over G4, stops at the top too";
    // One staff step is half of 100, so A4 comes near 137 + 50 = 187, still under the limit of
    // 228. E4, two steps below the bird, comes near 37.
    EXPECT_GT(rescueCloudY(table, listenSingFrequency(69), g4, g3, bird, row, highest), bird)
        << "A4, a step over G4, rises below the top";
    EXPECT_EQ(rescueCloudY(table, 20, g4, g3, bird, row, highest), -240.0f) << "very low stays at the bottom";
    EXPECT_LT(rescueCloudY(table, listenSingFrequency(64), g4, g3, bird, row, highest), bird) << "E4 is below the bird";
}

TEST(RescueBirdRules, ARoundIsWonOnlyByBirdsSungRightAtOnceBeyondWhatRandomNotesFree) {
    struct Case {
        int status;
        TriedRun birds;
        bool won;
        int stars;
        const char* words;
    };
    // A row gives the status, then the birds, those right at once and the wrong answers. Words are
    // filled in just for a round that ended with status 0 and was still not won. The part about
    // wrong answers is dropped when there were none, as in the last row.
    const Case cases[] = {
        {0, {4, 4, 0}, true, 3, ""},
        {0, {4, 3, 1}, true, 2, ""},
        // Two of four at once: a voice singing at random gets as far about one round in thirty.
        {0, {4, 2, 2}, false, 1, "一次就唱对的有2只，答错了2次"},
        // Three birds: two at once is luck one round in fifty; only all three pass.
        {0, {3, 2, 1}, false, 1, "一次就唱对的有2只，答错了1次"},
        {0, {3, 3, 0}, true, 3, ""},
        // Most at once, but a voice that wandered long over the other birds.
        {0, {8, 7, 12}, false, 1, "一次就唱对的有7只，答错了12次"},
        {0, {4, 0, 4}, false, 0, "一次就唱对的有0只，答错了4次"},
        // The clock ran out: the host's words say so.
        {1, {4, 3, 1}, false, 1, ""},
        {0, {0, 0, 0}, false, 0, "一次就唱对的有0只"},
    };
    for (const Case& c : cases) {
        const GameVerdict v = rescueBirdVerdict(c.status, c.birds);
        const std::string what = std::to_string(c.birds.firstTry) + " of " + std::to_string(c.birds.items) + ", " +
                                 std::to_string(c.birds.wrong) + " wrong, status " + std::to_string(c.status);
        EXPECT_EQ(v.won, c.won) << what;
        EXPECT_EQ(v.stars, c.stars) << what;
        EXPECT_EQ(v.words, c.words) << what;
        EXPECT_FALSE(v.score.has_value()) << what;
    }
}

TEST(RescueBirdRules, TheClockShowsMinutesAndSeconds) {
    EXPECT_EQ(GWait_RescueBirdGameLayer::clockText(90), "01:30");
    EXPECT_EQ(GWait_RescueBirdGameLayer::clockText(89), "01:29");
    EXPECT_EQ(GWait_RescueBirdGameLayer::clockText(200), "03:20");
    // A time below zero is held at 00:00, so a clock that steps past its end shows no minus sign.
    EXPECT_EQ(GWait_RescueBirdGameLayer::clockText(-3), "00:00");
}

// ---- The games, through the framework and the engine's host messages.

class VoiceGames : public ::testing::Test {
protected:
    VoiceGames() {
        // Files that the games write go to the test's temporary directory, while assets are read
        // from the source tree. The rest of the folder settings are kept.
        Folders f = folders();
        f.packaged = (std::filesystem::path(PELLOMAR_SOURCE_DIR) / "assets").string();
        f.writable = (std::filesystem::path(::testing::TempDir()) / "voice-games").string();
        setFolders(f);
        registerAllForVoiceTests();
        Input::reset();
    }
    // The order matters. The games are hidden and given a frame while the world still runs, then
    // the pool is emptied so that the next test builds its games anew. The countdown is registered
    // under a fixed name outside the world and has to be deleted by hand, or it could outlive the
    // test.
    ~VoiceGames() override {
        LittleGameBase::HideAll(true);
        world.frames(1);
        LittleGameBase::gamePool().clear();
        Timer::DelTimer(PitchTest::kCountDown);
    }
    // The first root is reused, so a second SetData in the same test gets the same parent as the
    // first.
    Node& host() { return world.scene().roots().empty() ? world.scene().addRoot("Host") : *world.scene().roots()[0]; }
    // Both helpers send text, as the device's callbacks do. The tuner's message joins two numbers
    // with a dash, and the pitch comes first.
    static void volume(float db) { AndroidCallbackHelper::instance().volumeCallFromJava(std::to_string(db)); }
    static void tone(float hz) { AndroidCallbackHelper::instance().tunerCallFromJava(std::to_string(hz) + "-0.5"); }

    // Keeps the status and JSON of each result in order, but just the latest score. It is declared
    // before world and therefore destroyed after it, so it is still there while the world is taken
    // down.
    struct Results : Trackable {
        std::vector<std::pair<int, std::string>> got;
        int score = 0;
        void onResult(int status, int s, int, int, int, int, std::string json, std::string, int, int) {
            got.emplace_back(status, json);
            score = s;
        }
    } results;
    // Must stay ahead of systems, whose initialiser takes the engine from it.
    testing::TestWorld world;
    // Tweens, layout and input step as in the app.
    VisibleSystems systems{world.engine()};
};

TEST_F(VoiceGames, LampsLightWithTheVoiceAndTheRoundEndsPassedOnce) {
    // The cast is not checked at run time: it holds because kind 22 is played by a PitchGameCtrl,
    // and the assertion after it catches just a null.
    auto* game = static_cast<PitchGameCtrl*>(LittleGameBase::SetData(
        22, R"({"game_id":"g22","game_group":{"game_data":[{"title":"sing"}]}})", &host(), LittleGameMode::Homework));
    ASSERT_NE(game, nullptr);
    LittleGameBase::registerGameResultCallback(22, bind(&results, &Results::onResult));
    EXPECT_EQ(game->resultData.rePlayCount, 1);
    world.frames(2);
    EXPECT_EQ(game->litLamps(), 0) << "paused until the host plays";

    LittleGameBase::BranchPlay(22);
    volume(-9);
    world.frames(2);
    // -9 would light 24 - 9 = 15 lamps, and the look stops at 13.
    EXPECT_EQ(game->litLamps(), 13);
    volume(-120);
    world.frames(1);
    EXPECT_EQ(game->litLamps(), 0);
    // The two messages sent since play began, -9 and -120, are counted one each, the silent one
    // included.
    EXPECT_EQ(game->resultData.volumChangeCount, 2);

    // -15.5 is cut to -15 and lights 9 of the 13 lamps. No further message comes, so this level
    // holds to the end and is loud and long enough to win.
    volume(-15.5f);
    // One second more than the round's 30, so that its end falls well inside the step.
    world.seconds(31);
    ASSERT_EQ(results.got.size(), 1u);
    EXPECT_EQ(results.got[0].first, 0);
    EXPECT_EQ(results.got[0].second, R"({"total_time":600,"game_type":22,"game_id":"g22","mode":0})");
    EXPECT_TRUE(game->resultData.isPass);
    ASSERT_TRUE(LittleGameBase::verdictOf(22));
    EXPECT_TRUE(LittleGameBase::verdictOf(22)->won) << "a sung round is won";
    world.seconds(2);
    EXPECT_EQ(results.got.size(), 1u) << "an ended round stays paused";
}

TEST_F(VoiceGames, FirefliesFadeInAndAPauseKeepsTheTime) {
    auto* game = static_cast<PitchGameCtrl*>(LittleGameBase::SetData(
        32, R"({"game_data":[{"game_id":"f32"}],"game_id":"f32"})", &host(), LittleGameMode::Homework));
    ASSERT_NE(game, nullptr);
    LittleGameBase::registerGameResultCallback(32, bind(&results, &Results::onResult));
    LittleGameBase::BranchPlay(32);
    volume(-21);
    world.seconds(1);
    // The fireflies count from 32, so -21 lights 11. The full second gives them time to fade in
    // before they are counted.
    EXPECT_EQ(game->litLamps(), 11);
    LittleGameBase::BranchPause(32);
    const float left = game->time;
    world.seconds(5);
    // Compared exactly, because a paused clock must not move at all. The lamps go out during the
    // pause although no new volume was sent.
    EXPECT_EQ(game->time, left);
    EXPECT_EQ(game->litLamps(), 0);
    LittleGameBase::BranchPlay(32);
    // One second ran before the pause and 30 run here, 31 in all as in the other rounds. Had the
    // paused seconds counted, the time kept above would have changed.
    world.seconds(30);
    ASSERT_EQ(results.got.size(), 1u);
    EXPECT_NE(results.got[0].second.find(R"("game_type":32)"), std::string::npos);
}

TEST_F(VoiceGames, ASilentRoundEndsPostedAsEveryRoundButNotWon) {
    LittleGameBase::SetData(32, R"({"game_data":[{"game_id":"f32"}],"game_id":"f32"})", &host(),
                            LittleGameMode::Homework);
    LittleGameBase::registerGameResultCallback(32, bind(&results, &Results::onResult));
    LittleGameBase::BranchPlay(32);
    volume(-120);
    world.seconds(31);
    ASSERT_EQ(results.got.size(), 1u);
    EXPECT_EQ(results.got[0].first, 0) << "posted as the kind posts every round";
    ASSERT_TRUE(LittleGameBase::verdictOf(32));
    // The status and the verdict are separate answers: the host gets a 0 for the finished round,
    // and the verdict alone says that nothing was sung.
    EXPECT_FALSE(LittleGameBase::verdictOf(32)->won);
}

TEST_F(VoiceGames, PitchTestKeepsTheBestHeightAndReportsItWhenTimeIsUp) {
    auto* game = static_cast<PitchTest*>(LittleGameBase::SetData(
        46, R"({"game_id":"p46","game_group":{"game_data":[{"material_data":[{"countdown":5}]}]}})", &host(),
        LittleGameMode::Homework));
    ASSERT_NE(game, nullptr);
    LittleGameBase::registerGameResultCallback(46, bind(&results, &Results::onResult));
    // The limit comes from the material, so this run is over after five seconds of play.
    EXPECT_EQ(game->countdown, 5);
    LittleGameBase::BranchPlay(46);
    volume(-30);
    // Each tone is followed by a frame, so the six readings are worked in one after another.
    for (int i = 0; i < 6; ++i) {
        tone(440);
        world.frames(1);
    }
    EXPECT_EQ(game->CurHeight(), 1770);
    EXPECT_EQ(game->MaxAudioValue(), 1770);
    // Silence: the pitch falls to 0 after 0.2 s and the height with it; the best stays.
    // The meter glides to its level; the level is where it ends.
    auto* meter = game->node().find("Background/PanelWidget/ImageMicrophone/Image")->get<Image>();
    EXPECT_EQ(meter->filledName(), "vertical") << "the copy of the template keeps the meter a filled image";
    // Finishing the tween at once makes the reading independent of how far the meter has moved in
    // the frames so far.
    tween::complete(*meter);
    EXPECT_NEAR(meter->fillAmount(), 1.0f / 3, 1e-4) << "-30 dB fills a third of the meter";
    // Longer than the 0.2 seconds after which a tone that is not repeated counts as ended.
    world.seconds(0.5f);
    volume(-120);
    world.frames(1);
    tween::complete(*meter);
    EXPECT_EQ(meter->fillAmount(), 0.0f) << "silence empties the meter";
    EXPECT_LT(game->CurHeight(), 1770);
    EXPECT_EQ(game->MaxAudioValue(), 1770);
    // Together with the half second above this exceeds the countdown of 5, so the run ends on its
    // own.
    world.seconds(5);
    ASSERT_EQ(results.got.size(), 1u);
    // The best height is reported, as text, and not the lower one at which the run ended.
    EXPECT_EQ(results.got[0].second, R"({"maxAudioValue":"1770"})");
    // The score argument stays at -1 although a height was reached; the height travels in the JSON
    // alone.
    EXPECT_EQ(results.score, -1);
    ASSERT_TRUE(LittleGameBase::verdictOf(46));
    EXPECT_TRUE(LittleGameBase::verdictOf(46)->won) << "a sung run is won";
    // Stopping clears the best height, so the next run does not begin with this one's.
    game->BranchStop();
    EXPECT_EQ(game->MaxAudioValue(), 0);
}

TEST_F(VoiceGames, PitchTestRunWithoutAVoiceIsPostedAsEveryRunButNotWon) {
    const char* data = R"({"game_id":"p46","game_group":{"game_data":[{"material_data":[{"countdown":3}]}]}})";
    auto* game = static_cast<PitchTest*>(LittleGameBase::SetData(46, data, &host(), LittleGameMode::Homework));
    ASSERT_NE(game, nullptr);
    LittleGameBase::registerGameResultCallback(46, bind(&results, &Results::onResult));
    LittleGameBase::BranchPlay(46);
    // The room's noise alone lifts the chick a little; no pitch is heard.
    volume(-30);
    // No tone is ever sent. By the filter's rule the volume alone gives 0.2 * 120 * 0.5 = 12, so a
    // height above 0 cannot be taken as proof of singing.
    world.seconds(4);
    ASSERT_EQ(results.got.size(), 1u);
    EXPECT_EQ(results.got[0].first, 0) << "posted as every run";
    EXPECT_EQ(results.score, -1);
    ASSERT_TRUE(LittleGameBase::verdictOf(46));
    EXPECT_FALSE(LittleGameBase::verdictOf(46)->won);
    EXPECT_EQ(LittleGameBase::verdictOf(46)->words, "没有听到你唱歌哦");
}

TEST_F(VoiceGames, ListenSingJudgesEachGroupAndAReplayCountsAfresh) {
    // The sample score, where the game looks for its download: C D E C E | F G.
    const std::string url = "http://samples.invalid/little-steps.qvt";
    // Set before the path is built, because the lesson id is part of what the path is made from.
    // The game has to arrive at the same path to find the copied file in place of a download.
    LessonData::Instance().lessonId = "0";
    const std::string local = LessonUtil::URLtoLessonPath(url, LessonData::Instance().lessonId, false);
    // copy_file does not make missing directories, and without overwrite_existing a file left by
    // an earlier run would make it fail.
    std::filesystem::create_directories(std::filesystem::path(local).parent_path());
    std::filesystem::copy_file(std::filesystem::path(PELLOMAR_SOURCE_DIR) /
                                   "samples/games/listen-sing/little-steps.qvt",
                               local, std::filesystem::copy_options::overwrite_existing);
    const std::string data = R"({"game_group":{"game_data":[{"material_data":[{"qvt":")" + url +
                             R"(","current_show_beat_count":0,"play_example_audio_times":1}]}]}})";
    auto* game =
        static_cast<ListenSingGameLayer*>(LittleGameBase::SetData(113, data, &host(), LittleGameMode::Homework));
    ASSERT_NE(game, nullptr);
    std::vector<int> statuses;
    // A local struct cannot reach the test's own variables, so it is handed a pointer to the list.
    struct Sink : Trackable {
        std::vector<int>* out;
        void take(GameResultInfo info) { out->push_back(info.status); }
    } sink;
    sink.out = &statuses;
    LittleGameBase::registerGameResultCallback_2021(113, bind(&sink, &Sink::take));
    // Seven notes in groups of five leave a last group of two, which the test needs for its
    // short-group check.
    ASSERT_EQ(game->noteCount(), 7);
    EXPECT_EQ(game->currentShowBeatCount, 5) << "a group size of 0 is taken as 5";

    auto sing = [&](int midi) {
        // The tone bypasses the tuner message, so one call is one judged note and no frame is
        // needed in between.
        game->testChange(listenSingFrequency(midi));
        game->hasContinueToneData = false; // the tone ends before the next note
    };
    game->Play();
    world.frames(2);
    for (int midi : {60, 62, 64, 60, 64}) sing(midi);
    EXPECT_EQ(game->score, 10) << "an all-right group";
    world.seconds(6); // the tip, then the next group comes up
    // The index points at the first note of the new group. Singing before it has moved on would be
    // judged against the old group.
    ASSERT_EQ(game->currentBeatIdnex, 5);
    sing(65);
    sing(67);
    EXPECT_EQ(game->score, 20) << "a short last group that is all right counts as all right";
    world.seconds(4);
    ASSERT_EQ(statuses, std::vector<int>{0});

    // The same data again: a replay, whose right notes are its own.
    LittleGameBase::SetData(113, data, &host(), LittleGameMode::Homework);
    LittleGameBase::registerGameResultCallback_2021(113, bind(&sink, &Sink::take));
    EXPECT_EQ(game->rightCount, 0);
    EXPECT_EQ(game->score, 0);
    game->Play();
    world.frames(2);
    // No note of the score is an A, so 880 Hz matches neither a note nor its octave.
    for (int i = 0; i < 5; ++i) sing(81); // A5, wrong every time
    EXPECT_EQ(game->score, 0) << "a group sung all wrong earns nothing";
    world.seconds(6);
    // Two notes complete the short group. The round moves on and ends although no note was right,
    // and 0 of 7 gives status 1.
    sing(81);
    sing(81);
    world.seconds(4);
    EXPECT_EQ(statuses, (std::vector<int>{0, 1})) << "the replay reports its own result";
}

} // namespace
} // namespace pellomar
