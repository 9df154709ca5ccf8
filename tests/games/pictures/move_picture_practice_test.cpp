// The picture strip practice in the game show's host: the words under the pictures, the practice as a lesson
// resource, and the camera that films the child.
#include "game_kit/base/play_marks.h"
#include "games/pictures/move_picture_play_game_layer.h"
#include "games/pictures/move_picture_play_game_practice.h"
#include "picture_scores.h"
#include "platform/data/json.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/ui/rect_transform.h"
#include "support/game_in_show.h"

namespace pellomar::pictures {
namespace {

constexpr const char* kScoreUrl = "http://example.invalid/pictures/do-re-words.qvt";
// Do and Re, sung to two words.
constexpr const char* kScore = R"(<?xml version="1.0" encoding="UTF-8"?><score-partwise version="3.1"><part-list>
<score-part id="P1"><part-name>Piano</part-name></score-part></part-list><part id="P1"><measure number="1">
<attributes><divisions>1</divisions><time><beats>2</beats><beat-type>4</beat-type></time><clef><sign>G</sign>
<line>2</line></clef></attributes>
<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type>
<lyric number="1"><syllabic>single</syllabic><text>小</text></lyric></note>
<note><pitch><step>D</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type>
<lyric number="1"><syllabic>single</syllabic><text>星</text></lyric></note>
</measure></part></score-partwise>)";

const std::string kMaterial = std::string(R"({"game_type":82,"game_data":[{"game_id":1,"material_data":[{"qvt":")") +
                              kScoreUrl + R"(","picture_type":2,"wait_time":10}]}]})";

class MovePicturePracticeTest : public pellomar::testing::GameInShow {
protected:
    MovePicturePracticeTest() : GameInShow({82}, "MovePicturePlayGamePractice") {
        placeLessonFile(kScoreUrl, kScore);
        placeLessonFile(kRestDoReUrl, kRestDoRe);
    }

    MovePicturePlayGamePractice& open(const std::string& material = kMaterial) {
        auto* game = static_cast<MovePicturePlayGamePractice*>(
            LittleGameBase::SetData(82, material, hostNode(), LittleGameMode::Homework));
        world.frames(2);
        return *game;
    }
    static std::string word(MovePicturePlayGamePractice& game, int k) {
        Node* n = game.node().find("MovePicturePlayGameLayer/ContentPanel/ContentNode/LyricsContentNode/ccNode-" +
                                   std::to_string(k) + "/lyricsNode");
        Text* t = n && n->activeInHierarchy() ? n->get<Text>() : nullptr;
        return t ? t->text() : "";
    }
};

TEST_F(MovePicturePracticeTest, TheWordsRunUnderThePicturesAndLeaveNoTextOnABeat) {
    MovePicturePlayGamePractice& game = open();
    EXPECT_EQ(word(game, 0), "小");
    EXPECT_EQ(word(game, 1), "星");
    // The same data again: the strip is laid out anew, each word once, and no beat's picture carries a word.
    MovePicturePlayGamePractice& again = open();
    Node* words = again.node().find("MovePicturePlayGameLayer/ContentPanel/ContentNode/LyricsContentNode");
    ASSERT_TRUE(words);
    int shown = 0;
    for (auto& child : words->children()) shown += child->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    Node* beats = again.node().find("MovePicturePlayGameLayer/ContentPanel/ContentNode/BeatContentNode");
    for (auto& beat : beats->children())
        if (Node* label = beat->find("lyricsNode")) EXPECT_FALSE(label->activeSelf()) << beat->name();
}

TEST_F(MovePicturePracticeTest, ShowingTheSameResourceKeepsItsStyleUnlessInTheEditor) {
    MovePicturePlayGamePractice& game = open();
    auto resource = std::make_shared<ZIR::BITResource>();
    resource->id = 7;
    game.Show(*screen, resource, ZIR::BITShowMode_Player);
    EXPECT_EQ(game.GetBITResource(), resource);
    EXPECT_FALSE(game.scoreNode->activeSelf()) << "a new resource takes the master style: no score";
    game.scoreNode->setActive(true);
    game.Show(*screen, resource, ZIR::BITShowMode_Player);
    EXPECT_TRUE(game.scoreNode->activeSelf()) << "the same resource in the player keeps what it shows";
    game.Show(*screen, resource, ZIR::BITShowMode_Editor);
    EXPECT_FALSE(game.scoreNode->activeSelf()) << "the editor sets its style again";
    game.Show(*screen, nullptr, ZIR::BITShowMode_Editor);
    EXPECT_EQ(game.GetBITResource(), resource) << "no resource changes nothing";

    int removed = 0;
    game.registerRemoveCallback(nullptr, bind(&game, [&removed](ZIR::IBITResourceObject&) { ++removed; }));
    game.onClose();
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(game.isShowing());
}

TEST_F(MovePicturePracticeTest, ScrollEventsRunTheirOwnTimelineUntilPaused) {
    MovePicturePlayGamePractice& game = open();
    ZIR::BITEvent event;
    event.type = ZIR::BITEventType_Scroll;
    event.absoluteTime = 1000;
    ZIR::BITEvent_Scroll scroll;
    scroll.children.resize(3);
    for (auto& point : scroll.children) point.time = 500; // points at 1500, 2000 and 2500 ms
    event.obj = scroll;
    game.Move(event, 1800, false);
    EXPECT_FALSE(game.scrollMoving()) << "without play nothing changes";
    game.Move(event, 1800, true);
    EXPECT_TRUE(game.scrollMoving());
    EXPECT_EQ(game.scrollPoint(), 0) << "the last point before 1800 ms";
    world.seconds(1.2f);
    EXPECT_FALSE(game.scrollMoving()) << "the last point reached";
    game.Move(event, 1800, true);
    game.BranchPause();
    EXPECT_FALSE(game.scrollMoving());
}

TEST_F(MovePicturePracticeTest, TheCameraSwitchedOnAndOffDeletesNothingAndStopsAndPlayAfterTheEndStopsIt) {
    MovePicturePlayGamePractice& game = open();
    game.VideoRecordCallBack();
    EXPECT_TRUE(game.filming());
    EXPECT_TRUE(game.videoRecordDispalyNode->activeSelf());
    game.VideoRecordCallBack();
    EXPECT_FALSE(game.filming()) << "switched off without a take: the camera stops";
    EXPECT_FALSE(game.videoRecordDispalyNode->activeSelf());

    // On again, a take from the end of the count-down, then the run ends and play comes again.
    game.VideoRecordCallBack();
    game.onStavePlayAfterCountdownCallBack();
    ASSERT_TRUE(game.takeRunning());
    game.movePicturePlayGameLayer->gameOverAction();
    EXPECT_FALSE(game.takeRunning()) << "the take ends with the run";
    game.BranchPlay();
    EXPECT_FALSE(game.filming()) << "play after the end stops the camera that filmed the run";
    EXPECT_FALSE(game.videoRecordDispalyNode->activeSelf());
}

TEST_F(MovePicturePracticeTest, ARunStartedAgainByTheCameraWaitsAtAndCountsEveryNoteToTheLast) {
    const std::string material = std::string(R"({"game_type":82,"game_data":[{"game_id":1,"material_data":[{"qvt":")") +
                                 kRestDoReUrl + R"(","picture_type":2,"wait_time":10}]}]})";
    MovePicturePlayGamePractice& game = open(material);
    MovePicturePlayGameLayer& strip = *game.movePicturePlayGameLayer;
    const float heard[] = {261.63f, 293.66f}; // Do, Re
    // Plays along from the count-down: waits at each note, the strip stopped there, and plays it.
    auto playNotes = [&](int notes) {
        game.BranchPlay();
        for (int note = 0; note < notes; ++note) {
            ASSERT_TRUE(world.until([&] { return strip.isCollision; }, 20)) << "the strip waits at note " << note + 1;
            strip.testChange(heard[note]);
            world.frames(2);
        }
    };
    playNotes(1);
    ASSERT_EQ(strip.score, 10);
    // The camera switched on mid-run starts the piece again.
    game.VideoRecordCallBack();
    EXPECT_EQ(strip.score, 0);
    playNotes(2);
    EXPECT_EQ(strip.score, 20) << "the last note was waited at and counted";
}

// The demonstration plays in a band along the screen's foot, under its video, on the band's own picture; every
// other mode fills the screen with the whole backdrop. The strip and the cursor hang from the layer's top edge, at
// shares of the screen's height or at the band's own places.
TEST_F(MovePicturePracticeTest, TheDemonstrationLaysTheStripOutInABandUnderItsVideo) {
    MovePicturePlayGamePractice& game = open();
    MovePicturePlayGameLayer& strip = *game.movePicturePlayGameLayer;
    const float screen = RectTransform::of(*strip.node().parent())->rect().height;
    ASSERT_GT(screen, 375);
    ASSERT_TRUE(strip.videoBgSprite && strip.fullScreenSprite && strip.videoBgSprite != strip.fullScreenSprite);
    struct Case {
        PlayMode mode;
        float height, stripY, cursorY;
        bool band;
    };
    const Case cases[] = {
        {PlayMode::playDemonstration, 375, -150, -219, true},
        {PlayMode::playFollow, screen, -0.306f * screen, -0.358f * screen, false},
        {PlayMode::playWholeDemonstration, 375, -150, -219, true},
        {PlayMode::playSlow, screen, -0.306f * screen, -0.358f * screen, false},
    };
    for (const Case& c : cases) {
        strip.SetGame(c.mode, -1, "", 0);
        world.frames(1);
        SCOPED_TRACE(static_cast<int>(c.mode));
        const RectTransform& layer = *RectTransform::of(strip.node());
        const RectTransform& content = *RectTransform::of(*strip.node().find("ContentPanel/ContentNode"));
        const RectTransform& cursor = *RectTransform::of(*strip.node().find("Cursor"));
        EXPECT_NEAR(layer.rect().height, c.height, 0.5f);
        EXPECT_EQ(layer.anchorMin().y, 0.0f) << "the layer stands on the screen's foot";
        EXPECT_NEAR(layer.anchoredPosition().y, 0, 0.5f);
        EXPECT_NEAR(content.anchoredPosition().y, c.stripY, 0.5f);
        EXPECT_NEAR(cursor.anchoredPosition().y, c.cursorY, 0.5f);
        EXPECT_EQ(strip.keyboardObj && strip.keyboardObj->activeSelf(), !c.band);
        EXPECT_EQ(strip.node().find("Bg/ScoreBg")->activeSelf(), !c.band) << "the badge stays off the video";
        // The background is the layout's own picture, and covers the layer without reaching over the video.
        const Node& bg = *strip.node().find("Bg");
        ASSERT_TRUE(bg.get<Image>() && bg.activeInHierarchy() && bg.get<Image>()->enabled());
        EXPECT_EQ(bg.get<Image>()->sprite(), (c.band ? strip.videoBgSprite : strip.fullScreenSprite).get());
        const Rect bgRect = RectTransform::of(bg)->rect();
        EXPECT_GE(bgRect.height, c.height - 0.5f);
        EXPECT_LE(bgRect.height, c.height + 0.5f) << "the picture spills out of the layer";
        // Measured from the layer's top, the strip and the cursor's reach both stay inside the layer.
        const float stripFoot = c.stripY - content.rect().height;
        EXPECT_GE(stripFoot, -c.height - 0.5f) << "the strip runs past the layer's foot";
        const float cursorTop = c.cursorY + (1 - cursor.pivot().y) * cursor.rect().height;
        const float cursorFoot = c.cursorY - cursor.pivot().y * cursor.rect().height;
        EXPECT_GE(cursorTop, c.stripY) << "the cursor spans the strip";
        // Over the video the cursor reaches past the strip's foot; on the whole screen it ends above the words
        // under the pictures, so that its line crosses no syllable.
        if (c.band)
            EXPECT_LE(cursorFoot, stripFoot);
        else
            EXPECT_GT(cursorFoot, stripFoot) << "the cursor runs down over the words";
        EXPECT_GE(cursorFoot, -c.height - 0.5f);
    }
}

// A practice drawn for landscape opens on an upright screen, which turns once it is up: the layer was laid out for
// the upright screen's height and follows the turned one, so that nothing of the play is left above the screen.
TEST_F(MovePicturePracticeTest, TheLayoutFollowsTheScreenWhenItTurns) {
    MovePicturePlayGamePractice& game = open();
    MovePicturePlayGameLayer& strip = *game.movePicturePlayGameLayer;
    RectTransform& screen = *RectTransform::of(*strip.node().parent());
    const auto turn = [&](glm::vec2 size) {
        screen.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        screen.setSizeDelta(size);
        world.frames(1);
    };
    // Inside the screen's rectangle, in world space; the strip, which runs across it, only between its top and foot.
    const auto onScreen = [&](const char* path, bool across = true) {
        const auto outer = screen.worldCorners();
        const auto inner = RectTransform::of(*strip.node().find(path))->worldCorners();
        const float eps = 0.01f * std::abs(outer[2].y - outer[0].y) / screen.rect().height;
        const bool inX = inner[0].x >= outer[0].x - eps && inner[2].x <= outer[2].x + eps;
        return (inX || !across) && inner[0].y >= outer[0].y - eps && inner[2].y <= outer[2].y + eps;
    };
    // How far the first beat's picture stands ahead of the cursor, on the screen.
    const auto ahead = [&] {
        const Node* first = strip.node().find("ContentPanel/ContentNode/BeatContentNode/ccNode-0");
        return first ? screenPointOf(*first).x - screenPointOf(*strip.node().find("Cursor")).x : -1e6f;
    };
    const float firstAhead = ahead();
    ASSERT_GT(firstAhead, -1e5f);
    for (PlayMode mode : {PlayMode::playFollow, PlayMode::playDemonstration}) {
        SCOPED_TRACE(static_cast<int>(mode));
        turn({750, 1334});
        EXPECT_NEAR(RectTransform::of(*strip.node().find("Cursor"))->anchoredPosition().x, 250, 0.5f);
        strip.SetGame(mode, -1, "", 0);
        world.frames(1);
        turn({1334, 750});
        const bool band = mode == PlayMode::playDemonstration;
        EXPECT_NEAR(RectTransform::of(strip.node())->rect().height, band ? 375 : 750, 0.5f);
        EXPECT_NEAR(RectTransform::of(*strip.node().find("ContentPanel/ContentNode"))->anchoredPosition().y,
                    band ? -150 : -0.306f * 750, 0.5f);
        EXPECT_NEAR(RectTransform::of(*strip.node().find("Cursor"))->anchoredPosition().y, band ? -219 : -0.358f * 750,
                    0.5f);
        EXPECT_TRUE(onScreen("Cursor"));
        EXPECT_TRUE(onScreen("ContentPanel/ContentNode", false));
        // The cursor stands a third of the way into the turned screen, and the first beat as far ahead of it as
        // before the screen turned.
        EXPECT_NEAR(RectTransform::of(*strip.node().find("Cursor"))->anchoredPosition().x, 1334.0f / 3, 0.5f);
        EXPECT_NEAR(ahead(), firstAhead, 0.5f);
        if (!band) {
            EXPECT_TRUE(onScreen("PianoSelectButton")) << "the switch is left above the turned screen";
            EXPECT_TRUE(onScreen("Bg/ScoreBg"));
        }
    }
}

// A lesson's bars over a held practice hide what of the play lies under them, and only that: the strip in the
// screen's middle stays in sight, and comes back where it was.
TEST_F(MovePicturePracticeTest, ALessonsBarsLeaveTheStripInTheMiddleInSight) {
    MovePicturePlayGamePractice& game = open();
    MovePicturePlayGameLayer& strip = *game.movePicturePlayGameLayer;
    strip.SetGame(PlayMode::playFollow, -1, "", 0);
    world.frames(1);
    Node& content = *strip.node().find("ContentPanel/ContentNode");
    const float screen = RectTransform::of(*strip.node().parent())->rect().height;
    const std::vector<Rect> bars{{0, screen - 90, 1334, 90}, {0, 0, 1334, 90}};
    PlayMarks marks;
    marks.hideUnder(strip.node(), bars);
    EXPECT_TRUE(content.activeInHierarchy()) << "the strip lies under no bar";
    EXPECT_FALSE(strip.node().find("PianoSelectButton")->activeSelf()) << "the switch at the top lies under one";
    marks.show();
    EXPECT_TRUE(strip.node().find("PianoSelectButton")->activeSelf());
}

// Four bars of one note each, played a bar at a time.
constexpr const char* kBarsUrl = "http://example.invalid/pictures/four-bars.qvt";
constexpr const char* kBars = R"(<?xml version="1.0" encoding="UTF-8"?><score-partwise version="3.1"><part-list>
<score-part id="P1"><part-name>Piano</part-name></score-part></part-list><part id="P1">
<measure number="1"><attributes><divisions>1</divisions><time><beats>1</beats><beat-type>4</beat-type></time>
<clef><sign>G</sign><line>2</line></clef></attributes>
<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note></measure>
<measure number="2"><note><pitch><step>D</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note></measure>
<measure number="3"><note><pitch><step>E</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note></measure>
<measure number="4"><note><pitch><step>F</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note></measure>
</part></score-partwise>)";

// A part played as one segment starts the strip at that segment's first bar; -1 plays the whole piece from its start.
TEST_F(MovePicturePracticeTest, ASegmentsPartStartsTheStripAtItsFirstBar) {
    placeLessonFile(kBarsUrl, kBars);
    MovePicturePlayGamePractice& game = open();
    MovePicturePlayGameLayer& strip = *game.movePicturePlayGameLayer;
    strip.setData(
        JsonNode::parse(std::string(R"({"game_type":82,"game_data":[{"game_id":1,"material_data":[{"qvt":")") +
                        kBarsUrl + R"(","picture_type":2}]}]})"),
        0, {1, 1, 1});
    world.frames(1);
    ASSERT_EQ(strip.eachSegmentContentPosXArr.size(), 4u);
    ASSERT_GT(strip.eachSegmentContentPosXArr[2], strip.eachSegmentContentPosXArr[1]);
    for (int segment : {1, 2, -1}) {
        SCOPED_TRACE(segment);
        strip.SetGame(PlayMode::playSegment, segment, 0.0f, "");
        world.frames(1);
        EXPECT_EQ(strip.isSegment, segment >= 0);
        if (segment >= 0) EXPECT_EQ(strip.curSegmentIndex, segment);
        const float start = segment >= 0 ? strip.eachSegmentContentPosXArr[static_cast<std::size_t>(segment)] : 0;
        EXPECT_NEAR(strip.contentX(), -start, 1.01f);
        EXPECT_EQ(strip.playMode, PlayMode::playSegment);
    }
}

// The follow run of the two-note score: each note waits a second for its sound.
const std::string kFollowMaterial =
    std::string(R"({"game_type":82,"game_data":[{"game_id":1,"material_data":[{"qvt":")") + kRestDoReUrl +
    R"(","picture_type":2,"wait_time":1}]}]})";

TEST_F(MovePicturePracticeTest, ANoteLetPassScoresNothingAndTheStripGoesOn) {
    MovePicturePlayGamePractice& game = open(kFollowMaterial);
    MovePicturePlayGameLayer& strip = *game.movePicturePlayGameLayer;
    game.BranchPlay();
    ASSERT_TRUE(world.until([&] { return strip.isCollision; }, 20)) << "the strip waits at Do";
    ASSERT_TRUE(world.until([&] { return !strip.isCollision; }, 3)) << "and goes on by itself";
    EXPECT_EQ(strip.score, 0);
    EXPECT_EQ(strip.correctBeatNum, 0);
    EXPECT_EQ(strip.resultIndexDic.count(strip.curBeatIndex), 0u) << "only a slow run keeps statuses";
}

TEST_F(MovePicturePracticeTest, ANoteFoundOnlyAfterAWrongOneIsRightButEarnsNothing) {
    MovePicturePlayGamePractice& game = open(kFollowMaterial);
    MovePicturePlayGameLayer& strip = *game.movePicturePlayGameLayer;
    const float heard[] = {261.63f, 293.66f}; // Do, Re
    game.BranchPlay();
    ASSERT_TRUE(world.until([&] { return strip.isCollision; }, 20));
    // A wrong note held half a second is a wrong try; a passing reading would be the scoop into the note.
    for (int frame = 0; frame < 30; ++frame) {
        strip.testChange(heard[0] * 1.5f);
        world.frames(1);
    }
    strip.testChange(heard[0]);
    world.frames(2);
    ASSERT_TRUE(world.until([&] { return strip.isCollision; }, 20));
    strip.testChange(heard[1]);
    world.frames(2);
    EXPECT_EQ(strip.correctBeatNum, 2) << "each note was played in the end";
    EXPECT_EQ(strip.firstTryBeatNum, 1) << "Do had a wrong note first";
    EXPECT_EQ(strip.score, 10) << "and earned nothing";
}

TEST_F(MovePicturePracticeTest, TheWholeSongPlayedFromItsStartMeetsAFirstNoteStandingThere) {
    // Do stands at the very start of the strip, with no rest before it.
    MovePicturePlayGameLayer& strip = *open().movePicturePlayGameLayer;
    strip.playMode = PlayMode::playWhole;
    strip.reload({0, 0});
    strip.Play();
    EXPECT_EQ(strip.nextBeatIndex, 0) << "Do is still to be met";
    strip.Pause();
}

// A practice list (type 84) whose last part ends without a rule of its own reports the list's end, whatever that
// part was and scored.
class MovePicturePartListTest : public pellomar::testing::GameInShow {
protected:
    MovePicturePartListTest() : GameInShow({84}, "MovePicturePlayGamePractice") { placeLessonFile(kScoreUrl, kScore); }
    MovePicturePlayGamePractice& open(const std::string& lastPart) {
        const std::string material =
            std::string(R"({"game_type":84,"game_data":[{"game_id":1,"material_data":[{"qvt":")") + kScoreUrl +
            R"(","picture_type":2,"part_type":1,"part_list":[2],"parts":[)" + lastPart + "]}]}]}";
        auto* game = handOver<MovePicturePlayGamePractice>(84, material, LittleGameMode::Homework);
        LittleGameBase::setCallbackDone(84);
        world.frames(2);
        return *game;
    }
};

TEST_F(MovePicturePartListTest, TheEndOfTheLastPartReportsTheListsEnd) {
    struct Case {
        const char* what;
        const char* part;
        float score;
    } cases[] = {
        {"a demonstration, its video over", R"({"mode":2,"data":{"part_index":-1}})", 0},
        {"a follow run with points and its own result panel",
         R"({"mode":3,"data":{"part_index":-1,"is_show_result":1}})", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.reports.clear();
        MovePicturePlayGamePractice& game = open(c.part);
        game.GameOverCallback(c.score);
        ASSERT_EQ(host.reports.size(), 1u);
        const pellomar::testing::HostResult& r = host.reports[0];
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.score, 0);
        EXPECT_EQ(r.mode, 6);
        EXPECT_EQ(game.movePicturePlayGameLayer->isRun, 0);
        LittleGameBase::Remove(84, true);
        world.frames(1);
    }
}

} // namespace
} // namespace pellomar::pictures
