/*
 * Checks the parts that picture-note games are built from: classing keys, matching a sung
 * frequency, choosing pictures, placing number markers and sliding a picture in and out.
 * classifyKeys turns pitches into a KeyData, whose positions pass through markerDigits to
 * layoutMarkers. The group type, 2 or 3 for a black-key group and -1 for none, also steers
 * choosePictures and the marker table. The sliding tests step the tweens by hand and bind their
 * callbacks to a game object that may go away.
 */
#include "game_kit/pictures/key_groups.h"
#include "game_kit/pictures/picture_choice.h"
#include "game_kit/pictures/sliding_picture.h"

#include "platform/anim/tween.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <set>

namespace pellomar {
namespace {

std::string shown(const std::vector<int>& v) {
    std::string s;
    for (int p : v) s += std::to_string(p) + " ";
    return s;
}

TEST(KeyGroups, KeysAreClassedIntoTheirGroupAndPositions) {
    // Keys are classed only if all of them are black keys of one group in one octave: 61 with 75
    // spans two octaves, 61 with 66 two groups. Positions keep the order of the input, so 63, 61
    // gives 1, 0. The group number counts octaves from pitch 24: (61 - 24) / 12 is 3, and (99 -
    // 24) / 12 is 6.
    const struct {
        std::vector<int> keys;
        int type;
        std::vector<int> positions;
        int group;
    } cases[] = {
        {{61}, 2, {0}, 3},          {{63}, 2, {1}, 3},        {{61, 63}, 2, {0, 1}, 3}, {{63, 61}, 2, {1, 0}, 3},
        {{61, 75}, -1, {}, -1},     {{66, 68, 70}, 3, {0, 1, 2}, 3}, {{66, 70}, 3, {0, 2}, 3},
        {{70, 66}, 3, {2, 0}, 3},   {{60}, -1, {}, -1},       {{61, 66}, -1, {}, -1},   {{49, 63}, -1, {}, -1},
        {{24}, -1, {}, -1},         {{108}, -1, {}, -1},      {{25}, 2, {0}, 0},        {{99}, 2, {1}, 6},
        {{100}, -1, {}, -1},        {{106}, 3, {2}, 6},       {{107}, -1, {}, -1},      {{22}, -1, {}, -1},
        {{}, -1, {}, -1},
    };
    for (const auto& c : cases) {
        const KeyData d = classifyKeys(c.keys);
        EXPECT_EQ(d.keyGroupType, c.type) << shown(c.keys);
        EXPECT_EQ(d.keyGroupKeyPositionArr, c.positions) << shown(c.keys);
        EXPECT_EQ(d.keyGroup, c.group) << shown(c.keys);
        // The count is kept for keys that could not be classed too, while their pitches are
        // dropped.
        EXPECT_EQ(d.keyNum, static_cast<int>(c.keys.size()));
        EXPECT_EQ(d.keyPostionArr, c.type == -1 ? std::vector<int>{} : c.keys);
    }
}

TEST(KeyGroups, ASlotIsWrittenOnlyWhenThereAreKeysAndTheSlotExists) {
    std::vector<KeyData> slots(2);
    // A value other than -1, so that a slot left alone can be told from one overwritten with an
    // empty record.
    slots[1].keyGroupType = 3;
    EXPECT_EQ(GetKeyType(nullptr, 1, slots), -1);
    EXPECT_EQ(slots[1].keyGroupType, 3) << "no keys store nothing";
    const std::vector<int> none;
    EXPECT_EQ(GetKeyType(&none, 1, slots), -1);
    EXPECT_EQ(slots[1].keyGroupType, -1) << "an empty chord stores a record of -1";
    const std::vector<int> pair = {61, 63};
    EXPECT_EQ(GetKeyType(&pair, 0, slots), 2);
    EXPECT_EQ(slots[0].keyGroupKeyPositionArr, (std::vector<int>{0, 1}));
    EXPECT_EQ(GetKeyType(&pair, 7, slots), 2) << "a slot past the end is left alone";
    EXPECT_EQ(GetKeyType(&pair, -1, slots), 2);
    EXPECT_EQ(slots.size(), 2u);
}

TEST(KeyGroups, TheGroupOfAPitchLightsItsKeys) {
    // The base is the lowest black key of the group, so 63 leads back to 61. The pitch has to
    // belong to a group of the type asked for, otherwise the answer is -1.
    EXPECT_EQ(groupBase(2, 63), 61);
    EXPECT_EQ(groupBase(3, 70), 66);
    EXPECT_EQ(groupBase(2, 60), -1);
    EXPECT_EQ(groupBase(3, 61), -1);
    EXPECT_EQ(groupKeys(2, 61), (std::vector<int>{61, 63}));
    EXPECT_EQ(groupKeys(3, 66), (std::vector<int>{66, 68, 70}));
    EXPECT_TRUE(groupKeys(-1, 61).empty());
}

TEST(KeyGroups, HeardBlackKeysCountInAnyOctaveWhiteKeysOnlyAtTheirPitch) {
    // For a white key the distance in hertz decides: 270 is about 8 from 261.6, but 276 is more
    // than 14 away. A black key is first moved to the octave heard and must also be the nearest
    // key there. For 63, 318 Hz is about 7 from D♯4 at 311.1 and 12 from E4 at 329.6, so it
    // matches; 325 is about 14 from D♯4 and 5 from E4, so it does not.
    const struct {
        std::vector<int> expected;
        float fre;
        bool right;
    } cases[] = {
        {{60}, 270, true},                 // 261.6 Hz expected, within 14 Hz
        {{60}, 276, false},                //
        {{60}, pitchFrequency(72), false}, // a white key an octave up is another note
        {{61}, pitchFrequency(37), true},  // C♯ two octaves down
        {{61}, pitchFrequency(97), true},  // and three up
        {{63}, pitchFrequency(75), true},  // D♯ matches D♯, not C♯
        {{63}, pitchFrequency(73), false}, //
        {{68}, pitchFrequency(44), true},  // G♯ in octave 2
        {{68}, pitchFrequency(70), false}, //
        {{63}, 318, true},                     // D♯4 sung sharp is still nearer D♯ than E
        // Within 14 Hz of the black key, but nearer a white key beside it: that is the key heard.
        {{63}, 325, false},                    // E4 a quarter tone flat
        {{61}, pitchFrequency(50), false},     // D3, 8 Hz above C♯3
        {{61}, pitchFrequency(48), false},     // C3, 8 Hz under it
        {{61}, pitchFrequency(25) + 4, false}, // deep down, a D♯
        {{}, 261.6f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(heardKeyMatches(c.expected, c.fre), c.right) << shown(c.expected) << c.fre;
    // Pitch 69 is the tuning A. Nine semitones lower, 440 · 2^(-9/12) gives 261.63 for pitch 60.
    EXPECT_NEAR(pitchFrequency(69), 440, 1e-3);
    EXPECT_NEAR(pitchFrequency(60), 261.63f, 0.01f);
}

// Builds a beat with notes. `duration` is the lower number of the note value: 1 is a whole note, 2
// a minim, 4 a crotchet. `ghost` selects the left-hand pictures.
PictureBeat beat(int type, int duration = 4, int degree = 1, bool ghost = false, bool rest = false) {
    return {.hasNotes = true, .ghost = ghost, .rest = rest, .duration = duration, .degree = degree, .keyGroupType = type};
}

TEST(PictureChoice, EachBeatGetsItsPicturesByTheScheme) {
    // Replaces the word "Error" in the picture names, so the wrong picture and the crying one
    // become the same.
    const PictureWords cry{"Cry"};
    // Black-key groups are named by size, and by face or note value depending on the look. With
    // type -1 the look makes no difference: duration and degree make the name, so 2 and 5 give
    // "MinimSoul", and durations 8 and 16 share the crotchet picture. Degree 0 has no picture. A
    // rest has none either, except for a group shown as faces.
    const struct {
        PictureBeat beat;
        PictureLook look;
        PictureWords words;
        std::optional<PictureNames> want;
    } cases[] = {
        {beat(3), PictureLook::Faces, {},
         PictureNames{"rightThreeLaughSprite", "rightThreeErrorSprite", "rightThreeCrySprite"}},
        {beat(2, 4, 0, true), PictureLook::Faces, cry,
         PictureNames{"leftTwoLaughSprite", "leftTwoCrySprite", "leftTwoCrySprite"}},
        {beat(3, 2), PictureLook::NoteValues, {},
         PictureNames{"rightThreeMinimSprite", "rightErrorThreeMinimSprite", "rightThreeMinimSprite"}},
        {beat(2, 1, 0, true), PictureLook::NoteValues, {},
         PictureNames{"leftTwoCrotchetSprite", "leftErrorTwoCrotchetSprite", "leftTwoCrotchetSprite"}},
        {beat(2, 2, 0, false, true), PictureLook::NoteValues, {}, std::nullopt},
        {beat(2, 2, 0, false, true), PictureLook::Faces, {},
         PictureNames{"rightTwoLaughSprite", "rightTwoErrorSprite", "rightTwoCrySprite"}},
        {beat(-1, 2, 5, true), PictureLook::Faces, {},
         PictureNames{"leftMinimSoulSprite", "leftErrorMinimSoulSprite", "leftMinimSoulSprite"}},
        {beat(-1, 1, 7), PictureLook::NoteValues, {},
         PictureNames{"rightWholeSiSprite", "rightErrorWholeSiSprite", "rightWholeSiSprite"}},
        {beat(-1, 4, 0), PictureLook::Faces, {}, std::nullopt},
        {beat(-1, 8, 3), PictureLook::Faces, {},
         PictureNames{"rightCrotchetMiSprite", "rightErrorCrotchetMiSprite", "rightCrotchetMiSprite"}},
        {beat(-1, 16, 5), PictureLook::NoteValues, {},
         PictureNames{"rightCrotchetSoulSprite", "rightErrorCrotchetSoulSprite", "rightCrotchetSoulSprite"}},
        {beat(-1, 4, 3, false, true), PictureLook::Faces, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = choosePictures(c.beat, c.look, c.words);
        EXPECT_EQ(got.has_value(), c.want.has_value());
        // Reads the names only when both sides have them; a mismatch was already reported by the
        // check above.
        if (got && c.want) {
            EXPECT_EQ(*got, *c.want) << c.want->right;
        }
    }
    PictureBeat noNotes = beat(3);
    noNotes.hasNotes = false;
    EXPECT_EQ(choosePictures(noNotes, PictureLook::Faces)->right, "leftThreeLaughSprite") << "no notes: left pictures";
    EXPECT_EQ(handOf(noNotes, 1), 1) << "and the hand stays";
    // Hand 0 is left and 1 is right. A beat with notes sets the hand whatever it was before.
    EXPECT_EQ(handOf(beat(3, 4, 0, true), 1), 0);
    EXPECT_EQ(handOf(beat(3), 0), 1);
}

TEST(PictureChoice, TheSchemeNamesEveryPictureOnce) {
    const auto withError = allPictureNames();
    EXPECT_EQ(withError.size(), 112u);
    const auto withCry = allPictureNames({"Cry"});
    // With "Cry" the wrong face and the crying face share a name. That drops one name for each of
    // two group sizes and two hands: 112 - 4 = 108.
    EXPECT_EQ(withCry.size(), 108u);
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    std::set<std::string> unique(withError.begin(), withError.end());
    EXPECT_EQ(unique.size(), withError.size());
    EXPECT_TRUE(unique.contains("rightErrorWholeSoulSprite"));
    EXPECT_TRUE(unique.contains("leftErrorTwoMinimSprite"));
}

// The single-picture game's marker table.
constexpr MarkerRow kRows[] = {
    {3, PictureLook::NoteValues, HandIs::Right, DurationIs::Any, {25, 45, -38}},
    {3, PictureLook::NoteValues, HandIs::Left, DurationIs::Any, {25, 50, 79}},
    {3, PictureLook::Faces, HandIs::Any, DurationIs::Any, {75, 75, 0}},
    {2, PictureLook::NoteValues, HandIs::Right, DurationIs::Any, {44, 50, -38}},
    {2, PictureLook::NoteValues, HandIs::Left, DurationIs::Any, {50, 54, 95}},
    {2, PictureLook::Faces, HandIs::Any, DurationIs::Any, {100, 100, 0}},
    {-1, std::nullopt, HandIs::Right, DurationIs::Whole, {59, 0, -46}},
    {-1, std::nullopt, HandIs::Right, DurationIs::NotWhole, {59, 0, -108}},
    {-1, std::nullopt, HandIs::Left, DurationIs::Whole, {59, 0, 20}},
    {-1, std::nullopt, HandIs::Left, DurationIs::NotWhole, {59, 0, 23}},
};
// The three numbers ending a row are the x of the group's first key, the step to the next key
// position and the y. For 66 and 70, at positions 0 and 2, the right-hand row gives x = 25 and 25
// + 2 · 45 = 115. The sizes after the rows are for white keys, note values and faces, in this
// order.
const MarkerTable kTable{kRows, {18, 27}, {21, 30}, {36.8f, 52}};

TEST(PictureMarkers, MarkersStandOnTheirKeysByTheGamesTable) {
    const KeyData pair = classifyKeys(std::vector<int>{61, 63});
    // The digits here are 0 and 1, yet both markers show 3 in this look. In the note-value look
    // below a digit shows as itself plus one.
    auto faces = layoutMarkers(kTable, pair, pair.keyGroupKeyPositionArr, PictureLook::Faces, 1, 4);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].sprite, "number_3");
    EXPECT_EQ(faces[1].sprite, "number_3");
    EXPECT_EQ(faces[0].position, glm::vec2(100, 0));
    EXPECT_EQ(faces[1].position, glm::vec2(200, 0));
    EXPECT_EQ(faces[0].size, glm::vec2(36.8f, 52));

    const KeyData three = classifyKeys(std::vector<int>{66, 70});
    // Without a finger list the key positions serve as digits, here 0 and 2.
    auto values = layoutMarkers(kTable, three, markerDigits(three, nullptr, 0), PictureLook::NoteValues, 1, 4);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].sprite, "number_1");
    EXPECT_EQ(values[1].sprite, "number_3");
    EXPECT_EQ(values[0].position, glm::vec2(25, -38));
    EXPECT_EQ(values[1].position, glm::vec2(115, -38));
    EXPECT_EQ(values[1].size, glm::vec2(21, 30));

    const KeyData white = classifyKeys(std::vector<int>{60});
    const std::vector<int> fingers = {0, 3};
    // Hand 1 with duration 1 selects the row for a whole note in the right hand, at 59, -46. White
    // keys use the "black_number" sprites.
    auto one = layoutMarkers(kTable, white, markerDigits(white, &fingers, 0), PictureLook::NoteValues, 1, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].sprite, "black_number_1");
    EXPECT_EQ(one[0].position, glm::vec2(59, -46));
    EXPECT_EQ(one[0].size, glm::vec2(18, 27));
    EXPECT_TRUE(layoutMarkers(kTable, white, markerDigits(white, nullptr, 0), PictureLook::Faces, 1, 4).empty())
        << "a white key without fingers has nothing to mark";
}

TEST(PictureMarkers, FingerListsAreBoundedAndDigitsAboveThreeShowFive) {
    const KeyData pair = classifyKeys(std::vector<int>{61, 63});
    const std::vector<int> fingers = {4, 2, 3};
    // The result has a place for each key, and only the place of the asked column is filled:
    // column 0 gives 4, 0 and column 1 gives 0, 2.
    EXPECT_EQ(markerDigits(pair, &fingers, 0), (std::vector<int>{4, 0}));
    EXPECT_EQ(markerDigits(pair, &fingers, 1), (std::vector<int>{0, 2}));
    EXPECT_EQ(markerDigits(pair, &fingers, 5), (std::vector<int>{0, 0})) << "a column past the list";
    const std::vector<int> noFinger = {-2, 1};
    // A negative entry gives a single 0, even for two keys.
    EXPECT_EQ(markerDigits(pair, &noFinger, 0), (std::vector<int>{0}));
    const std::vector<int> empty;
    // An empty finger list counts as none, so the key positions are used again.
    EXPECT_EQ(markerDigits(pair, &empty, 0), pair.keyGroupKeyPositionArr);
    // More digits than keys of the group: the extra ones stand at the group's first place, not past its list.
    const std::vector<int> many = {4, 5, 6};
    auto markers = layoutMarkers(kTable, classifyKeys(std::vector<int>{61}), many, PictureLook::NoteValues, 1, 4);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0].sprite, "number_5");
    EXPECT_EQ(markers[2].position, glm::vec2(44, -38));
}

/// Tweens step with the visible systems, which this world has not; run them by hand.
void animate(testing::TestWorld& world, float seconds) {
    // Each pass runs one world frame and then one tween step of the same length. The callers leave
    // some time beyond the end of a slide instead of counting exact steps.
    for (float t = 0; t < seconds; t += 1.f / 60) {
        world.frames(1);
        tween::step(1.f / 60, 1.f / 60);
    }
}

TEST(SlidingPicture, APictureTakesAnswersOnlyOnceItHasArrived) {
    testing::TestWorld world;
    Node& parent = world.scene().addRoot("Content");
    parent.add<RectTransform>().setSizeDelta({1334, 750});
    Trackable game;
    int arrived = 0, gone = 0;
    SlidingPicture picture;
    Node& n = picture.take(parent, "sccNode", 0, SlidingPicture::fromBeyondTheRight(1334));
    EXPECT_EQ(n.name(), "sccNode-0");
    // 867 is half the width of 1334 plus 200, so the picture starts beyond the right edge.
    EXPECT_EQ(RectTransform::of(n)->anchoredPosition(), glm::vec2(867, 0));
    // Set beforehand so that its clearing on arrival can be seen.
    picture.isShowMatch = true;
    picture.slideIn(game, bind(&game, [&] { ++arrived; }));
    animate(world, 0.5f);
    // Halfway through, the picture still stands right of its place and must not take keys yet.
    EXPECT_FALSE(picture.isKeyDown);
    EXPECT_GT(RectTransform::of(n)->anchoredPosition().x, 0);
    // Makes 1.1 s in all, enough for the slide to finish.
    animate(world, 0.6f);
    EXPECT_TRUE(picture.isKeyDown);
    EXPECT_FALSE(picture.isShowMatch);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(RectTransform::of(n)->anchoredPosition(), glm::vec2(0, 0));

    Node& image = n.addChild("imageNode");
    // slideOut moves this child by its anchored position, so it needs a RectTransform of its own.
    // The picture's root node stays where it arrived.
    image.add<RectTransform>();
    picture.slideOut(image, bind(&game, [&] { ++gone; }));
    animate(world, 1.1f);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(RectTransform::of(image)->anchoredPosition(), glm::vec2(-1000, 0));
    picture.remove();
    EXPECT_FALSE(picture.gameObject);
    // The flag was true since the arrival, so remove() has to clear it as well as drop the node.
    EXPECT_FALSE(picture.isKeyDown);
}

TEST(SlidingPicture, NothingRunsOnceTheGameIsGone) {
    testing::TestWorld world;
    Node& parent = world.scene().addRoot("Content");
    parent.add<RectTransform>();
    int arrived = 0;
    SlidingPicture picture;
    picture.take(parent, "ccNode", 0, SlidingPicture::fromBeyondTheRight(800));
    {
        Trackable game;
        // The slide gets the game itself besides the bound callback, because the picture sets
        // isKeyDown on its own. Both have to stop when the game goes, which happens here before
        // the first tween step.
        picture.slideIn(game, bind(&game, [&] { ++arrived; }));
    }
    // Longer than the 1.1 s in which the slide of the test above arrives, so the silence does not
    // come from stopping too early.
    animate(world, 1.5f);
    EXPECT_EQ(arrived, 0);
    EXPECT_FALSE(picture.isKeyDown);
}

} // namespace
} // namespace pellomar
