/*
 * Checks the small helpers that games share: fitting a field to its parent, hiding the marks of
 * play under an end card, finding nodes by name, the speaker animation, sounds, the star effect
 * and fetched pictures. Each test builds a bare world, calls the helper and, where it works over
 * time, moves the world on before looking. The audio manager and the host's pause are shared by
 * the whole process, so the tests give them what they need themselves.
 */
#include "game_kit/base/little_game_base.h"
#include "game_kit/base/play_marks.h"
#include "game_kit/helpers/fit_in_parent.h"
#include "game_kit/helpers/game_extenis.h"
#include "game_kit/helpers/play_audio_manager.h"
#include "game_kit/helpers/play_feedback.h"
#include "game_kit/media/web_picture.h"
#include "platform/anim/tween.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(GameHelpersTest, AFieldShrinksEvenlyToFitItsScreenAndNeverGrows) {
    // The scale is the smaller of the two ratios of parent to field, capped at 1. For 1400 by 750
    // in 750 by 1334 they are about 0.54 and 1.78, so the width decides.
    struct Case {
        float w, h, pw, ph, scale;
        const char* why;
    } cases[] = {
        {1400, 750, 1334, 750, 1334.0f / 1400, "landscape: a little narrower"},
        {1400, 750, 750, 1334, 750.0f / 1400, "upright: by the width"},
        {1000, 500, 1334, 750, 1, "room to spare: not enlarged"},
        {1400, 750, 0, 0, 1, "no room measured yet: left as it is"},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(FitInParent::fitScale(c.w, c.h, c.pw, c.ph), c.scale) << c.why;
}

// Under an end card the marks of the play hide, those below the host's node or anywhere in its scene, with what
// the host adds by hand; showing them again gives back exactly those, not a mark the game had hidden itself.
TEST(GameHelpersTest, PlayMarksHideWhatIsShownAndGiveBackExactlyThat) {
    testing::TestWorld world;
    Node& host = world.scene().addRoot("host");
    Node& badge = host.addChild("game").addChild("badge");
    badge.setTag(PlayMarks::kTag);
    Node& hiddenByGame = host.addChild("clock");
    hiddenByGame.setTag(PlayMarks::kTag);
    // Tagged like the others but already off before anything is hidden, so giving it back would
    // show a clock the game had put away.
    hiddenByGame.setActive(false);
    Node& pause = host.addChild("pause");
    Node& elsewhere = world.scene().addRoot("other").addChild("score");
    elsewhere.setTag(PlayMarks::kTag);

    PlayMarks under;
    under.hideUnder(host);
    // The pause has no tag, so the search below the host passes over it and it has to be added by
    // hand to the same set.
    under.hide(pause);
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_FALSE(pause.activeSelf());
    EXPECT_TRUE(elsewhere.activeSelf()) << "only below the host's node";
    under.show();
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_TRUE(pause.activeSelf());
    EXPECT_FALSE(hiddenByGame.activeSelf()) << "what the game hid stays hidden";

    PlayMarks scene;
    scene.hideIn(world.scene());
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_FALSE(elsewhere.activeSelf());
    scene.show();
    // The second call finds an empty list. If the set were kept, a late show could bring back
    // marks that had been hidden again for another reason.
    scene.show();
    EXPECT_TRUE(elsewhere.activeSelf()) << "shown once, and forgotten";
    EXPECT_FALSE(hiddenByGame.activeSelf());
}

// A game that opens an end panel of its own puts its marks away and the host's pause beside them, and gives both back.
TEST(GameHelpersTest, PlayMarksOfAGameTakeTheHostsPauseAlong) {
    testing::TestWorld world;
    Node& host = world.scene().addRoot("host");
    Node& pause = host.addChild("pause");
    Node& game = host.addChild("game");
    Node& keys = game.addChild("keys");
    keys.setTag(PlayMarks::kTag);
    // The host's pause is held in static state, which is how marks that are given only the game
    // can reach a node outside it.
    LittleGameBase::SetBaseGameCtrlObj(&pause, nullptr);

    PlayMarks marks;
    marks.hideGame(game);
    EXPECT_FALSE(keys.activeSelf());
    EXPECT_FALSE(pause.activeSelf()) << "nothing is left to pause beside the panel";
    marks.show();
    EXPECT_TRUE(keys.activeSelf());
    EXPECT_TRUE(pause.activeSelf());
    // Cleared before the world goes, as the pause node dies with it. It also sets up the case
    // below, a game without a host's pause.
    LittleGameBase::SetBaseGameCtrlObj(nullptr, nullptr);

    marks.hideGame(game);
    EXPECT_FALSE(keys.activeSelf()) << "a game with no host's pause still puts its marks away";
    marks.show();
}

// The host's marks around a game (a lesson's skip button) wait under the game's end card too, whose own buttons go
// on; a card that keeps the game's marks in view puts away only those around it.
TEST(GameHelpersTest, PlayMarksAroundAGameAreTheHostsWayOn) {
    testing::TestWorld world;
    Node& lesson = world.scene().addRoot("lesson");
    Node& skip = lesson.addChild("PassButton");
    skip.setTag(PlayMarks::kTag);
    Node& game = lesson.addChild("content").addChild("game");
    // The game's own node carries the tag too, so the last part shows that hiding around a game
    // spares the game itself and not merely what lies below it.
    game.setTag(PlayMarks::kTag);
    Node& score = game.addChild("score");
    score.setTag(PlayMarks::kTag);

    PlayMarks card;
    card.hideGame(game);
    EXPECT_FALSE(skip.activeSelf()) << "no second way on beside the card";
    EXPECT_FALSE(score.activeSelf());
    card.show();
    EXPECT_TRUE(skip.activeSelf());
    EXPECT_TRUE(score.activeSelf());

    PlayMarks around;
    around.hideAround(game);
    EXPECT_FALSE(skip.activeSelf());
    EXPECT_TRUE(score.activeSelf()) << "the game's own marks stay in view";
    EXPECT_TRUE(game.activeSelf()) << "the game itself is not around it";
    around.show();
    EXPECT_TRUE(skip.activeSelf());
}

// The match two levels down in the first child wins over a nearer one in the second, so a shared
// name depends on the order of children. A path such as late/target picks the other. A node found
// without the wanted component gives null.
TEST(GameHelpersTest, FindBySonSearchesDepthFirstThroughEarlierChildren) {
    testing::TestWorld world;
    Node& root = world.scene().addRoot("root");
    Node& early = root.addChild("early");
    early.addChild("deep").addChild("target").setTag("first");
    root.addChild("late").addChild("target").setTag("second");
    Node* found = GameExtenis::FindGameObjectBySon(root, "target");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->tag(), "first");
    EXPECT_EQ(GameExtenis::FindGameObjectBySon(root, "late/target")->tag(), "second");
    EXPECT_EQ(GameExtenis::FindGameObjectBySon(root, "none"), nullptr);
    EXPECT_EQ(GameExtenis::FindGameObjectComponentBySon<Image>(root, "target"), nullptr);
}

// A speaker with three bars. The state is read as one digit a bar, so "110" means that the first
// two are lit.
class SpeakerTest : public ::testing::Test {
protected:
    SpeakerTest() {
        Node& icon = world.scene().addRoot("speaker");
        Node& bars = icon.addChild("bars");
        for (int i = 0; i < 3; ++i) this->bars.push_back(&bars.addChild("bar" + std::to_string(i)));
        speaker = &icon.add<PlayBtnVoice>();
        speaker->voiceImageParent.reset(&bars);
        world.frames(1);
    }
    std::string shown() const {
        std::string out;
        for (Node* bar : bars) out += bar->activeSelf() ? '1' : '0';
        return out;
    }
    testing::TestWorld world;
    PlayBtnVoice* speaker;
    std::vector<Node*> bars;
};

// Play first turns all bars off, then each step lights one more until the full row is followed by
// darkness: a cycle of four, so the fifth reading repeats the first. Stop leaves all bars lit, the
// resting picture, and a further second changes nothing.
TEST_F(SpeakerTest, BarsLightOneAStepThenAllGoDark) {
    speaker->Play();
    EXPECT_EQ(shown(), "000");
    std::vector<std::string> steps;
    for (int step = 0; step < 5; ++step) {
        world.seconds(0.3f);
        steps.push_back(shown());
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"100", "110", "111", "000", "100"}));
    speaker->Stop();
    EXPECT_EQ(shown(), "111");
    world.seconds(1);
    EXPECT_EQ(shown(), "111");
}

TEST(GameHelpersTest, OneShotReportsStartAtOnceAndEndAfterTheClip) {
    testing::TestWorld world;
    Node& node = world.scene().addRoot("game");
    auto& source = node.add<AudioSource>();
    // Two seconds of sound: 2 x 44100 samples at 44100 a second. The checks at 1.9 and 2.1 seconds
    // close in on its end from both sides.
    auto clip = AudioClip::create("two", 2 * 44100, 1, 44100);
    Trackable owner;
    int started = 0, ended = 0;
    PlayAudioManager::Instance()->PlayAudioOneShot(source, *clip, bind(&owner, [&] { ++started; }),
                                                   bind(&owner, [&] { ++ended; }));
    EXPECT_EQ(started, 1);
    world.seconds(1.9f);
    EXPECT_EQ(ended, 0);
    world.seconds(0.2f);
    EXPECT_EQ(ended, 1);
}

/// Tweens step with the visible systems, which this world has not; run them by hand.
void animate(testing::TestWorld& world, float seconds) {
    for (float t = 0; t < seconds; t += 1.f / 60) {
        world.frames(1);
        tween::step(1.f / 60, 1.f / 60);
    }
}

TEST(GameHelpersTest, AnEffectPlaysOnce) {
    testing::TestWorld world;
    Node& beat = world.scene().addRoot("beat");
    Node& star = beat.addChild("star");
    auto& starImage = star.add<Image>();
    auto& effect = beat.add<PlayEffect>();
    effect.starObj.reset(&star);
    effect.starIma.reset(&starImage);
    effect.PlayAni();
    animate(world, 0.3f);
    const float grown = star.transform().localScale().x;
    EXPECT_GT(grown, 1.f);
    EXPECT_FALSE(effect.isFirst);
    // Asked for again in the middle of the first run. The flag that cleared on the first call
    // makes this one do nothing, so the star ends at zero size.
    effect.PlayAni();
    animate(world, 1.f);
    EXPECT_NEAR(star.transform().localScale().x, 0.f, 1e-4) << "one run: it grew, then shrank away";
}

} // namespace
} // namespace pellomar

#include "platform/io/files.h"
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

TEST(GameHelpersTest, AFetchedSoundPlaysOnTheManagersSourceAndAFailedOneCallsNothing) {
    testing::TestWorld world;
    const std::string file = std::string(PELLOMAR_BINARY_DIR) + "/samples/games/choice/high_note.mp3";
    ASSERT_TRUE(fileExists(file)) << "the build makes the sample sound: " << file;
    PlayAudioManager& manager = *PlayAudioManager::Instance();
    // The manager outlives this world, so it is given a new source here rather than relying on one
    // from an earlier test.
    manager.audioSource.reset(&manager.node().add<AudioSource>());
    Trackable owner;
    int started = 0, ended = 0;
    // The path's leading slash is cut because the address prefix already ends with one.
    manager.PlayMp3ForUrl("file:///" + file.substr(1), bind(&owner, [&] { ++started; }),
                          bind(&owner, [&] { ++ended; }));
    world.frames(3);
    ASSERT_TRUE(manager.audioClip);
    EXPECT_EQ(started, 1);
    // The wait follows the real length of the decoded sample, with a little over, so the sample
    // can change without breaking the test.
    world.seconds(manager.audioClip->length() + 0.2f);
    EXPECT_EQ(ended, 1);

    // A failed fetch also drops the clip of the sound before it, and neither callback is called,
    // so a game that waits for the end must not count on hearing of a failure this way.
    manager.PlayMp3ForUrl("file:///no/such/sound.mp3", bind(&owner, [&] { ++started; }),
                          bind(&owner, [&] { ++ended; }));
    world.seconds(1);
    EXPECT_FALSE(manager.audioClip);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
}

TEST(GameHelpersTest, APictureIsReadByPathOrFileAddressAndAFailureSaysWhy) {
    testing::TestWorld world;
    const std::string svg = std::string(PELLOMAR_SOURCE_DIR) + "/assets/kit/art/mascot.svg";
    const std::string notAPicture = std::string(PELLOMAR_SOURCE_DIR) + "/assets/kit/kit.lua";
    Trackable owner;
    std::vector<std::string> seen;
    // Makes a callback that writes its label with either the word picture or the error. A sprite
    // without width counts as a failure, so an empty picture cannot pass for a loaded one.
    auto record = [&](std::string what) {
        return bind(&owner, [&seen, what](std::shared_ptr<Sprite> sprite, std::string error) {
            seen.push_back(what + ": " + (sprite && sprite->rect().width > 0 ? "picture" : error));
        });
    };
    WebPicture::load(svg, record("path"));
    WebPicture::load("file://" + svg, record("address"));
    WebPicture::load("/no/such/picture.png", record("missing"));
    WebPicture::load(notAPicture, record("text"));
    WebPicture::load("", record("empty"));
    world.frames(2);
    // Compares the whole list, so each request must answer exactly once and in the order asked,
    // the empty address included.
    EXPECT_EQ(seen, (std::vector<std::string>{"path: picture", "address: picture",
                                              "missing: cannot read /no/such/picture.png",
                                              "text: cannot decode " + notAPicture, "empty: empty address"}));
}

} // namespace
} // namespace pellomar
