// Multiple-choice questions written in a score: reading their marks, playing their beats, drawing them squeezed
// into a fragment.
#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "notation/choice/cc_stave_fragment.h"
#include "notation/choice/choice_topics.h"
#include "notation/choice/stave_multiple_choice_manager.h"
#include "notation/register_types.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/test_world.h"
#include "tune_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pellomar {
namespace {

// A value ends at the next colon or semicolon, so "TEXT:B:extra" yields "B", and the first of two
// equal keys wins. An absent key and a key without a colon both give an empty string, so callers
// cannot tell them apart.
TEST(ChoiceMarks, ItemsAreReadByTheirKeys) {
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    };
    const std::vector<Case> cases{
        {"COLOR:RED;X:1", "COLOR", "RED"},
        {"COLOR:RED;X:1", "X", "1"},
        {"COLOR:RED;X:1", "Y", ""},
        {"A:2;TEXT:B:extra", "TEXT", "B"},
        {"NOCOLON;X:3", "NOCOLON", ""},
        {"X:1;X:2", "X", "1"},
        {"", "X", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(choice::getParam(c.text, c.key), c.value) << c.text << " " << c.key;
    // The second argument is the fallback: "CHORD" is known and overrides it, while "SONG" is not
    // and hands back Stave.
    EXPECT_EQ(choice::topicTypeOf("CHORD", TopicType::Unknow), TopicType::Chord);
    EXPECT_EQ(choice::topicTypeOf("SONG", TopicType::Stave), TopicType::Stave);
}

// A score of 1-beat-per-quarter measures whose first beats carry the given marks.
std::string tuneWith(const std::vector<std::string>& marks, const std::string& bar = "C4/4 D4/4 E4/4 F4/4") {
    // Each mark opens one measure, so a mark's position in the list is its measure index; an empty
    // string still adds a measure, only unmarked. The tab line names six strings, which the
    // fragment test counts on.
    std::string tune = "title: Topics\ntempo: 60\nprogram: 24\ntab: E4 B3 G3 D3 A2 E2\n";
    for (const std::string& m : marks) tune += "| " + (m.empty() ? "" : "%" + m + " ") + bar + " ";
    return tune + "|";
}

// Gives each test its own world and a manager that stays null until load() runs. The world is
// declared first, so it is built before the layers are registered and outlives the manager.
struct ChoiceTest : ::testing::Test {
    testing::TestWorld world;
    std::unique_ptr<StaveMultipleChoiceManager> manager;

    ChoiceTest() {
        pellomar::testing::registerLayers<pellomar::testing::Layer::Notation>();
    }
    // Builds a fresh root and manager and parses the tune as MusicXML. Topics are not stored here:
    // a test must still call setTopicIndex before it can ask for one.
    void load(const std::string& tune) {
        Node& root = world.scene().addRoot("choice");
        root.add<RectTransform>().setSizeDelta({1334, 750});
        manager = std::make_unique<StaveMultipleChoiceManager>(root);
        manager->parseText(score::tuneToMusicXml(tune));
    }
    // The manager goes first, then the shared pool is emptied so that no pooled node is carried
    // into the next test. Both happen while the world still stands, since members are destroyed
    // only after TearDown.
    void TearDown() override {
        manager.reset();
        ObjectPool::getInstance().clear();
    }
};

TEST_F(ChoiceTest, AQuestionWithFourAnswers) {
    load(tuneWith({"Q:1;T:STAVE;AT:STAVE;TEXT:Which?", "A:1;TEXT:A", "A:1;TEXT:B", "A:1;TEXT:C", "A:1;TEXT:D"}));
    // The arguments are the topic's number, its first measure and how many measures to take:
    // measure 0 holds the question and measures 1 to 4 the answers.
    ASSERT_TRUE(manager->setTopicIndex(7, 0, 5));
    const TopicInfor* t = manager->getTopicInfor(7);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->type, TopicType::Stave);
    EXPECT_EQ(t->anserType, TopicType::Stave);
    EXPECT_EQ(t->text, "Which?");
    EXPECT_EQ(t->topicLength, 1);
    EXPECT_EQ(t->beatLength, 4);
    ASSERT_TRUE(t->ansers);
    ASSERT_EQ(t->ansers->size(), 4u);
    // Answers count from 0 but their measures and beats count from the score's start. Answer C has
    // index 2, measure 3 and, at four beats a measure, first beat 12.
    for (int i = 0; i < 4; ++i) {
        const AnserInfor& a = (*t->ansers)[static_cast<std::size_t>(i)];
        EXPECT_EQ(a.index, i);
        EXPECT_EQ(a.measureIndex, i + 1);
        EXPECT_EQ(a.beatIndex, 4 * (i + 1));
        EXPECT_EQ(a.beatLength, 4);
        EXPECT_EQ(a.text, std::string(1, static_cast<char>('A' + i)));
    }
    EXPECT_FALSE(manager->getTopicInfor(8)) << "a number never stored";
    EXPECT_FALSE(manager->setTopicIndex(7, 0, 5)) << "a number is stored once";
    EXPECT_EQ(manager->topics().size(), 1u);
}

TEST_F(ChoiceTest, MarksThatDoNotMakeATopic) {
    // Eight measures, one for each mark, so the second argument of the setTopicIndex calls below
    // picks the mark being tried.
    load(tuneWith({"Q:1", "Q:1;T:SONG", "Q:1;T:STAVE", "", "Q:1;T:TEXT;AT:CHORD", "A:", "Q:5;T:MIDI", "A:9;TEXT:x"}));
    EXPECT_FALSE(manager->setTopicIndex(0, 0, 1)) << "a mark without \";\" is not read";
    EXPECT_FALSE(manager->setTopicIndex(1, 1, 1)) << "an unknown kind";
    ASSERT_TRUE(manager->setTopicIndex(2, 2, 1));
    // A null answer list and an empty one mean different things: taking measure 2 alone leaves it
    // null, while taking measures 2 and 3 creates a list that finds no mark to fill it. Code that
    // reads ansers must check the pointer before the size.
    EXPECT_FALSE(manager->getTopicInfor(2)->ansers) << "no measure after the question: no answers";
    ASSERT_TRUE(manager->setTopicIndex(3, 2, 2));
    ASSERT_TRUE(manager->getTopicInfor(3)->ansers);
    EXPECT_TRUE(manager->getTopicInfor(3)->ansers->empty()) << "a measure after it but no answer mark";
    ASSERT_TRUE(manager->setTopicIndex(4, 4, 2));
    const TopicInfor& chord = *manager->getTopicInfor(4);
    EXPECT_EQ(chord.anserType, TopicType::Chord);
    ASSERT_EQ(chord.ansers->size(), 1u);
    EXPECT_EQ((*chord.ansers)[0].measureLength, 0) << "\"A:\" alone: no length";
    EXPECT_EQ((*chord.ansers)[0].beatLength, 0);
    EXPECT_FALSE((*chord.ansers)[0].text);
    // Counts past the topic and the score are cut to what is there.
    ASSERT_TRUE(manager->setTopicIndex(5, 6, 9));
    // Of the eight measures only 6 and 7 remain from the start at 6, so both the 9 asked for and
    // the mark's Q:5 become 2, and the beats 2 * 4 = 8.
    const TopicInfor& cut = *manager->getTopicInfor(5);
    EXPECT_EQ(cut.measureLength, 2);
    EXPECT_EQ(cut.topicLength, 2);
    EXPECT_EQ(cut.beatLength, 8);
}

TEST_F(ChoiceTest, PlayingARangeLetsItsBeatsSound) {
    // Every measure is one note and three rests, so beat 1, played below, is a rest: a range is
    // timed by its beats, whether or not they hold notes.
    load(tuneWith({"Q:1;T:STAVE;AT:STAVE", "A:1;TEXT:A"}, "C4/4 r/4 r/4 r/4"));
    ASSERT_TRUE(manager->setTopicIndex(0, 0, 2));
    const auto& beats = manager->beatRenderArr();
    // One beat: from just before it to its end, less a little.
    EXPECT_NEAR(manager->playAtBeatIndex(1, 1), beats[1].beatTime + 0.01f - 0.05f, 1e-4);
    manager->stopMIDI();
    // A range that ends with the score ends at the score's end.
    const int last = beats.count() - 1;
    // The 0.04 is the same margin as above, 0.05 taken off the end less the 0.01 gained at the
    // start. With a beatTime of 1, the single beat above would return 0.96.
    EXPECT_NEAR(manager->playAtBeatIndex(last, 1), manager->score().totalTime - beats[static_cast<std::size_t>(last)].beatOffsetTime - 0.04f, 1e-3);
    // count() is one past the last index, the nearest start that lies outside the score.
    EXPECT_FLOAT_EQ(manager->playAtBeatIndex(beats.count(), 1), 0) << "a range outside the score plays nothing";
    manager->stopMIDI();
}

TEST_F(ChoiceTest, AFragmentSqueezesItsMeasuresIntoItsWidth) {
    load(tuneWith({"Q:1;T:STAVE;AT:STAVE;TEXT:Which?", "A:1;TEXT:A"}));
    ASSERT_TRUE(manager->setTopicIndex(0, 0, 2));
    Node& frag = world.scene().addRoot("fragment");
    frag.add<RectTransform>().setSizeDelta({300, 150});
    for (const char* n : {"stringContentNode", "contentNode", "chordNode", "lyricsNode"}) frag.addChild(n).add<RectTransform>();
    CCStaveFragment& f = frag.add<CCStaveFragment>();
    // The fragment's four holders are bound by hand, and this must come before init, which fills
    // stringContentNode and clears contentNode.
    f.stringContentNode.reset(frag.find("stringContentNode"));
    f.contentNode.reset(frag.find("contentNode"));
    f.chordNode.reset(frag.find("chordNode"));
    f.lyricsNode.reset(frag.find("lyricsNode"));
    world.frames(1);
    f.init(*manager);
    EXPECT_EQ(f.stringContentNode->childCount(), 6u) << "a line a string";
    const AnserInfor& a = (*manager->getTopicInfor(0)->ansers)[0];
    f.showStave(a);
    for (int i = a.beatIndex; i < a.beatIndex + a.beatLength; ++i) {
        ASSERT_TRUE(f.contentNode->find("ccNode-b-" + std::to_string(i))) << i;
        const BeatRender& b = manager->beatRenderArr()[static_cast<std::size_t>(i)];
        // A beat's right edge may pass the 300 width, but by less than one note radius.
        EXPECT_LT(b.beatOffsetWidth + b.beatWidth, 300 + manager->noteRadius()) << "inside the fragment";
    }
    // The measure (its stems and bar lines) lies under the beats, whose heads and numbers cover it.
    const auto& drawn = f.contentNode->children();
    // One child for the measure and one for each beat, 4 + 1 = 5. Siblings are drawn in order, so
    // the measure has to be child 0 to lie underneath.
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(a.beatLength + 1));
    EXPECT_FALSE(drawn.front()->name().starts_with("ccNode-b-")) << drawn.front()->name();
    for (std::size_t k = 1; k < drawn.size(); ++k) EXPECT_TRUE(drawn[k]->name().starts_with("ccNode-b-")) << k;
    // The fit is written into the manager's own records, not into a copy held by the fragment:
    // after showStave, the answer's measure 1 starts at 0 and is as wide as the fragment.
    const MeasureRender& m = manager->measureRenderArr()[1];
    EXPECT_FLOAT_EQ(m.measureWidth, 300);
    EXPECT_FLOAT_EQ(m.measureOffsetWidth, 0);
    // Drawn again, the records are already fitted.
    const float w = manager->beatRenderArr()[static_cast<std::size_t>(a.beatIndex)].beatWidth;
    // init clears the drawn nodes but leaves the manager's fitted records alone. The second
    // showStave must therefore keep the beat's width and not squeeze it again.
    f.init(*manager);
    EXPECT_EQ(f.contentNode->childCount(), 0u);
    f.showStave(a);
    EXPECT_FLOAT_EQ(manager->beatRenderArr()[static_cast<std::size_t>(a.beatIndex)].beatWidth, w);
}

} // namespace
} // namespace pellomar
