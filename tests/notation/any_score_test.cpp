// Any score the library accepts is drawn by both node families and played to its end.
#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/showcase/staff_notation_view.h"
#include "platform/register_types.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/test_world.h"
#include "tune_text.h"
#include "ui/register_types.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pellomar {
namespace {

// A tune of random notes, chords, rests, tuplets, grace notes, ties, marks and voices, in one or two staves.
std::string randomTune(std::mt19937& rng) {
    const char* pitches[] = {"C4", "D4", "E4", "F#4", "G4", "Bb4", "C5", "E5", "A3", "G3", "C6", "B2"};
    const char* values[] = {"/1", "/2", "/4", "/8", "/16", "/32", "/4.", "/2."};
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::string tune = "title: Random\ntempo: " + std::to_string(60 + pick(120)) +
                       "\nkey: " + std::to_string(pick(9) - 4) + "\ntime: " + (pick(2) ? "3/4" : "4/4") + "\n";
    const bool two = pick(2);
    if (two) tune += "staves: 2\n";
    for (int staff = 1; staff <= (two ? 2 : 1); ++staff) {
        tune += std::to_string(staff) + ": | ";
        for (int m = 0; m < 6; ++m) {
            for (int n = 0; n < 5; ++n) {
                switch (pick(12)) {
                case 0: tune += "r" + std::string(values[pick(6)]) + " "; break;
                case 1: tune += "3{ C4/8 E4/8 G4/8 } "; break;
                case 2: tune += "g:D5/16 "; break;
                case 3: tune += std::string(pitches[pick(12)]) + "+" + pitches[pick(12)] + values[pick(8)] + " "; break;
                case 4: tune += "< "; break;
                case 5: tune += "! "; break;
                case 6: tune += "8va "; break;
                case 7: tune += "8off "; break;
                case 8: tune += std::string(pitches[pick(12)]) + values[pick(8)] + "~ "; break;
                default: tune += std::string(pitches[pick(12)]) + values[pick(8)] + "\"la\" ";
                }
            }
            tune += pick(6) == 0 ? ":| " : "| ";
        }
        tune += "\n";
    }
    return score::tuneToMusicXml(tune);
}

TEST(AnyScore, IsDrawnByBothFamiliesAndPlayedToItsEnd) {
    testing::TestWorld world;
    pellomar::testing::registerLayers<pellomar::testing::Layer::Notation>();
    std::mt19937 rng(20261228);
    int loaded = 0;
    for (int round = 0; round < 12; ++round) {
        const std::string xml = randomTune(rng);
        Node& root = world.scene().addRoot("score");
        root.add<RectTransform>().setSizeDelta({1000, 400});
        auto& layer = root.add<MusicalNotationGameLayer>();
        layer.initUI(48, 16, 150, round % 2, false, 200, round % 3 == 0);
        if (!layer.initDataStr(xml)) {
            destroyNow(root);
            continue; // a tune the library refuses is not this test's matter
        }
        ++loaded;
        layer.Play();
        int guard = 0;
        while (layer.isPlaying() && ++guard < 20000) world.frames(1);
        EXPECT_FALSE(layer.isPlaying()) << "round " << round;
        EXPECT_FLOAT_EQ(layer.getPlayTime(), layer.transport().totalTime()) << "round " << round;
        destroyNow(root);

        Node& page = world.scene().addRoot("page");
        page.add<RectTransform>().setSizeDelta({1000, 400});
        auto& view = page.add<StaffNotationView>();
        EXPECT_TRUE(view.loadText(xml)) << "round " << round;
        EXPECT_GT(view.drawnItems(), 10) << "round " << round;
        view.Play();
        world.seconds(view.render().totalTime + 1);
        world.frames(1);
        destroyNow(page);
    }
    EXPECT_GE(loaded, 10); // the tunes are ones the library takes
    QVTParse::qvt_freeQvtInfor();
    QVTParse::qvt_free();
    ObjectPool::getInstance().clear();
}

// Lyric nodes come from one shared pool. The game family draws its syllables with its own size and alignment; a
// staff drawn after it must still draw every syllable alike, each centred under its head.
TEST(AnyScore, StaffSyllablesStayAlikeAfterTheGameFamilyUsedThePool) {
    testing::TestWorld world;
    pellomar::testing::registerLayers<pellomar::testing::Layer::Notation>();
    const std::string xml = score::tuneToMusicXml("title: Words\ntempo: 90\ntime: 4/4\n1: | C4/4\"la\" E4/4\"leeeee\" "
                                                  "G4/4\"lo\" C5/4\"lum\" | E4/2\"ta\" G4/2\"tiiiii\" |\n");
    Node& root = world.scene().addRoot("score");
    root.add<RectTransform>().setSizeDelta({1000, 400});
    auto& layer = root.add<MusicalNotationGameLayer>();
    layer.initUI(48, 16, 150, false, false, 200, false);
    ASSERT_TRUE(layer.initDataStr(xml));
    world.frames(2);
    destroyNow(root);

    Node& page = world.scene().addRoot("page");
    page.add<RectTransform>().setSizeDelta({1000, 400});
    auto& view = page.add<StaffNotationView>();
    ASSERT_TRUE(view.loadText(xml));
    world.frames(1);
    std::vector<const Node*> syllables;
    page.visit([&](const Node& n) {
        if (n.name() == "lyricsNode" && n.get<Text>() && !n.get<Text>()->text().empty()) syllables.push_back(&n);
        return true;
    });
    ASSERT_EQ(syllables.size(), 6u);
    const Text& first = *syllables[0]->get<Text>();
    for (const Node* n : syllables) {
        const Text& t = *n->get<Text>();
        EXPECT_EQ(t.fontSize(), first.fontSize()) << t.text();
        EXPECT_EQ(t.alignment(), first.alignment()) << t.text();
        EXPECT_EQ(t.fontStyle(), first.fontStyle()) << t.text();
        // Centred under the head: the box's middle stands the same way from the beat's left, whatever its width.
        const RectTransform& rt = *RectTransform::of(*n);
        const float middle = rt.anchoredPosition().x + (0.5f - rt.pivot().x) * rt.sizeDelta().x;
        const RectTransform& firstRt = *RectTransform::of(*syllables[0]);
        EXPECT_NEAR(middle, firstRt.anchoredPosition().x + (0.5f - firstRt.pivot().x) * firstRt.sizeDelta().x, 0.5f)
            << t.text();
        EXPECT_GT(middle, 0) << t.text();
    }
    destroyNow(page);
    QVTParse::qvt_freeQvtInfor();
    QVTParse::qvt_free();
    ObjectPool::getInstance().clear();
}

// Where key and time change together, the staff drawing stands them between the bar line and the first head, the
// key's naturals and sharps first: none of the three touches another, and the bar's number stands at its bar line.
TEST(AnyScore, TheStaffDrawingStandsAChangeOfKeyAndTimeBetweenItsBarLineAndTheNotes) {
    testing::TestWorld world;
    pellomar::testing::registerLayers<pellomar::testing::Layer::Notation>();
    auto measure = [](int number, int fifths, int beats) {
        return "<measure number=\"" + std::to_string(number) + "\"><attributes>" +
               (number == 1 ? "<divisions>1</divisions>" : "") + "<key><fifths>" + std::to_string(fifths) +
               "</fifths></key><time><beats>" + std::to_string(beats) + "</beats><beat-type>4</beat-type></time>" +
               (number == 1 ? "<clef><sign>G</sign><line>2</line></clef>" : "") +
               "</attributes><note><pitch><step>G</step><octave>4</octave></pitch><duration>" +
               std::to_string(beats) + "</duration><type>half</type>" + (beats == 3 ? "<dot/>" : "") +
               "</note></measure>";
    };
    Node& page = world.scene().addRoot("page");
    page.add<RectTransform>().setSizeDelta({1000, 400});
    auto& view = page.add<StaffNotationView>();
    ASSERT_TRUE(view.loadText(
        "<?xml version=\"1.0\"?><score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>V"
        "</part-name></score-part></part-list><part id=\"P1\">" +
        measure(1, -7, 2) + measure(2, 7, 3) + measure(3, 7, 3) + "</part></score-partwise>"));
    world.frames(1);
    Node* changed = page.find("content/staff-0/ccNode-1");
    ASSERT_TRUE(changed);
    const float sp = view.spaceHeight;
    // Each holder's glyphs stand from its x on, by their lower left corners.
    auto extent = [](const Node& holder, float x, float& left, float& right) {
        for (std::size_t k = 0; k < holder.childCount(); ++k) {
            const Node& glyph = holder.child(k);
            const RectTransform& g = *RectTransform::of(glyph);
            left = std::min(left, x + g.anchoredPosition().x);
            right = std::max(right, x + g.anchoredPosition().x + g.sizeDelta().x * glyph.transform().localScale().x);
        }
    };
    float keyLeft = 1e9f, keyRight = -1e9f, timeLeft = 1e9f, timeRight = -1e9f, bar = 1e9f, number = 1e9f;
    for (std::size_t c = 0; c < changed->childCount(); ++c) {
        Node& child = changed->child(c);
        const RectTransform* rt = RectTransform::of(child);
        if (!rt) continue;
        const glm::vec2 at = rt->anchoredPosition();
        if (child.find("key")) extent(child, at.x, keyLeft, keyRight);
        else if (child.childCount() > 0 && at.y == 0) extent(child, at.x, timeLeft, timeRight);
        else if (rt->sizeDelta().y == 4 * sp && rt->sizeDelta().x == 1) bar = std::min(bar, at.x);
        else if (at.y == 4 * sp + 5) number = std::min(number, at.x);
    }
    ASSERT_LT(keyLeft, 1e9f);
    ASSERT_LT(timeLeft, 1e9f);
    ASSERT_LT(bar, 1e9f);
    EXPECT_LT(bar + 0.5f * sp, keyLeft) << "the bar line stands clear of the key's naturals";
    EXPECT_LE(keyRight, timeLeft + 0.01f) << "the key ends before the time";
    // The first head stands a lead of one and a half spaces right of the measure's start.
    EXPECT_LE(timeRight, 1.5f * sp) << "the time ends before the first head";
    EXPECT_NEAR(number, bar, 1) << "the bar's number stands at its bar line";
    destroyNow(page);
    QVTParse::qvt_freeQvtInfor();
    QVTParse::qvt_free();
    ObjectPool::getInstance().clear();
}

} // namespace
} // namespace pellomar
