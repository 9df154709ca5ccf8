// The multi-track score on a real score: its lines, the micro-beats a run reaches, colours by verdict, and what the
// layer leaves behind when it goes.
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "notation/multitrack/multi_score_layer.h"
#include "notation/register_types.h"
#include "platform/render/graphic.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/test_world.h"
#include "ui/register_types.h"
#include "tune_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace pellomar {
namespace {

using namespace MultiScore;

const char* kTune = "title: Steps\ntempo: 120\n| C4/4 D4/4 E4/4 F4/4 | G4/4 A4/4 B4/4 C5/4 | C5/4 B4/4 A4/4 G4/4 |"
                    " F4/4 E4/4 D4/4 C4/4 | C4/4 E4/4 G4/2 | G4/4 E4/4 C4/2 | D4/4 F4/4 A4/2 | B4/4 G4/4 C5/2 |";

struct MultiScoreLine : ::testing::Test {
    testing::TestWorld world;
    MultiScoreLayer* layer = nullptr;
    Node* root = nullptr;

    MultiScoreLine() {
        pellomar::testing::registerLayers<pellomar::testing::Layer::Notation>();
    }
    void TearDown() override {
        QVTParse::qvt_free();
        ObjectPool::getInstance().clear();
    }
    /// `settle`: frames played after the layout, in which the first lines are built one a frame.
    void load(ShowMode mode, const std::string& tune = kTune, int settle = 5) {
        const std::string path = ::testing::TempDir() + "/multi.qvt";
        FILE* f = std::fopen(path.c_str(), "w");
        const std::string xml = score::tuneToMusicXml(tune);
        std::fwrite(xml.data(), 1, xml.size(), f);
        std::fclose(f);
        root = &world.scene().addRoot("score");
        root->add<RectTransform>().setSizeDelta({1334, 600});
        // The layer fills the panel, as in the practice scenes, so that the view is as high as there.
        root->addChild("VerticalLayer").add<RectTransform>().stretch();
        layer = &root->add<MultiScoreLayer>();
        world.frames(1);
        layer->initData(path, "", false, true, 0);
        layer->initUI(mode, ScoreType::MusicalNotation, -1, false, true);
        world.frames(settle);
    }
    /// How many nodes each line has in the content now.
    std::map<int, int> lineNodes() const {
        std::map<int, int> out;
        for (std::size_t i = 0; i < content()->childCount(); ++i) {
            const std::string& name = content()->child(i).name();
            if (name.rfind("lineNode-", 0) == 0) ++out[std::stoi(name.substr(9))];
        }
        return out;
    }
    Node* content() const { return layer->content(); }
};

/// The left of every clef drawn at a line's start, in screen pixels, left to right and top down.
std::vector<float> lineClefsLeft(const Node& n) {
    std::vector<float> out;
    const auto walk = [&out](auto& self, const Node& at) -> void {
        if (at.name().find("celfNode") != std::string::npos && at.activeInHierarchy()) out.push_back(screenPointOf(at).x);
        for (std::size_t i = 0; i < at.childCount(); ++i) self(self, at.child(i));
    };
    walk(walk, n);
    return out;
}

TEST_F(MultiScoreLine, EveryLineOpensWithItsClefInOnePlaceWhateverItsKey) {
    load(ShowMode::Vertical, "title: Keys\ntempo: 120\n| C4/4 D4/4 E4/4 F4/4 |");
    const std::vector<float> plain = lineClefsLeft(*root);
    ASSERT_FALSE(plain.empty());
    destroyNow(*root);
    // Seven flats or sharps are as wide as a key gets; the head of the line leaves room for them all.
    for (const char* key : {"key: 4", "key: 7", "key: -7"}) {
        SCOPED_TRACE(key);
        TearDown();
        load(ShowMode::Vertical, std::string("title: Keys\ntempo: 120\n") + key + "\n| C4/4 D4/4 E4/4 F4/4 |");
        const std::vector<float> clefs = lineClefsLeft(*root);
        ASSERT_FALSE(clefs.empty());
        EXPECT_NEAR(clefs.front(), plain.front(), 0.5f) << "the clef is not pushed off the sheet by its key";
        destroyNow(*root);
    }
}

TEST_F(MultiScoreLine, LinesCarryTheirMeasuresAndOnlyVisibleLinesHaveNodes) {
    load(ShowMode::Vertical);
    const auto& lines = layer->lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front().measureStartIndex, 0);
    EXPECT_EQ(lines.back().measureEndIndex, 7);
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].measureStartIndex, lines[i - 1].measureEndIndex + 1);
        EXPECT_EQ(lines[i].microBeatStartIndex, lines[i - 1].microBeatEndIndex + 1);
    }
    ASSERT_TRUE(content()->find("lineNode-0"));
    EXPECT_TRUE(content()->find("lineNode-0/contentNode/trackContentNode-0/beatContentNode/ccNode-0"));
}

TEST_F(MultiScoreLine, TheLastLineEndsAtItsFinalBarLineAndTheOthersFillTheirLine) {
    // Ten measures: the last line holds fewer than a full one.
    load(ShowMode::Vertical, std::string(kTune) + " C4/4 D4/4 C4/2 | E4/4 D4/4 C4/2 |", 20);
    const auto& lines = layer->lines();
    ASSERT_GE(lines.size(), 2u);
    // The right edge of a line's staff lines, and the bar lines of its last measure from left to right.
    struct End {
        float staff = 0;
        std::vector<Rect> bars;
    };
    auto endOf = [&](size_t i) {
        End e;
        Node* line = content()->find("lineNode-" + std::to_string(i));
        Node* top = line ? line->find("stringNode/stringContentNode-0/1") : nullptr;
        Node* bottom = line ? line->find("stringNode/stringContentNode-0/5") : nullptr;
        Node* measure = line ? line->find("contentNode/trackContentNode-0/measureContentNode/ccNode-" +
                                          std::to_string(lines[i].measureEndIndex))
                             : nullptr;
        if (!top || !bottom || !measure) return e;
        e.staff = screenRectOf(*top).max().x;
        const float staffHeight = std::abs(screenRectOf(*top).center().y - screenRectOf(*bottom).center().y);
        for (std::size_t k = 0; k < measure->childCount(); ++k) {
            const Rect r = screenRectOf(measure->child(k));
            if (std::abs(r.height - staffHeight) < 1 && r.width < staffHeight / 4) e.bars.push_back(r);
        }
        std::sort(e.bars.begin(), e.bars.end(), [](const Rect& a, const Rect& b) { return a.max().x < b.max().x; });
        return e;
    };
    const End first = endOf(0), last = endOf(lines.size() - 1);
    ASSERT_FALSE(first.bars.empty());
    ASSERT_GE(last.bars.size(), 2u);
    const Rect& thick = last.bars.back();
    const Rect& thin = last.bars[last.bars.size() - 2];
    EXPECT_NEAR(last.staff, thick.max().x, 1) << "the last line's staff stops at its final bar line";
    EXPECT_GE(thick.width, 4 * thin.width) << "a thin and a thick line end the score";
    EXPECT_LT(thin.max().x, thick.x) << "the thin line stands apart, left of the thick one";
    EXPECT_LT(last.staff, first.staff - 100) << "the last line is the short one";
    EXPECT_NEAR(first.staff, first.bars.back().center().x, 1) << "a full line's staff ends at its bar line";
    EXPECT_LT(first.bars.back().width, 2) << "a line that goes on ends with a plain bar line";
}

TEST_F(MultiScoreLine, AReadingDownALongScoreKeepsOnlyTheLinesOfTheWindowAlive) {
    // Scrolled to the middle before the first lines are all built, then line by line from the top to the end and
    // back to the top: each line with a node meets the view or is the one just below it, and has one node.
    std::string tune = "title: Long\ntempo: 120\n|";
    for (int i = 0; i < 40; ++i) tune += " C4/4 D4/4 E4/4 F4/4 | G4/4 A4/4 B4/4 C5/4 |";
    load(ShowMode::Vertical, tune, 0);
    const auto& lines = layer->lines();
    ASSERT_GE(lines.size(), 12u);
    const float view = 600, line = lines[1].linePositionY - lines[0].linePositionY;
    std::vector<size_t> tops{lines.size() / 2};
    for (size_t top = 1; top < lines.size(); ++top) tops.push_back(top);
    tops.push_back(0);
    for (size_t top : tops) {
        const float y = top == 0 ? 0 : lines[top].linePositionY;
        RectTransform::of(*content())->setAnchoredPosition({0, y});
        world.frames(8);
        const auto live = lineNodes();
        ASSERT_FALSE(live.empty()) << "at line " << top;
        for (const auto& [i, count] : live) {
            EXPECT_EQ(count, 1) << "line " << i << " at line " << top;
            const LineInfor& L = lines[size_t(i)];
            EXPECT_GE(L.linePositionY + L.lineHeight, y - 1) << "line " << i << " above the view at line " << top;
            EXPECT_LE(L.linePositionY, y + view + line) << "line " << i << " below the view at line " << top;
        }
    }
}

TEST_F(MultiScoreLine, PagesNearTheShownOneAloneHaveLineNodes) {
    // A long score on many pages: the page shown and its neighbours have their lines, the others none, also once
    // the child has turned on.
    std::string tune = "title: Long\ntempo: 120\n|";
    for (int i = 0; i < 60; ++i) tune += " C4/4 D4/4 E4/4 F4/4 | G4/4 A4/4 B4/4 C5/4 |";
    load(ShowMode::Page, tune);
    world.frames(200);
    const auto& lines = layer->lines();
    ASSERT_GE(lines.back().page, 4);
    auto shown = [&](int page) {
        int with = 0, without = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool has = content()->find("lineNode-" + std::to_string(i)) != nullptr;
            if (std::abs(lines[i].page - page) <= 1) with += has ? 0 : 1;
            else without += has ? 1 : 0;
        }
        return std::make_pair(with, without);
    };
    EXPECT_EQ(shown(0), std::make_pair(0, 0)) << "missing near page 0, present far from it";
    RectTransform::of(*content())->setAnchoredPosition({-1334.f * 3, 0});
    world.frames(200);
    EXPECT_EQ(shown(3), std::make_pair(0, 0)) << "missing near page 3, present far from it";
}

TEST_F(MultiScoreLine, ARunReachesEveryMicroBeatOnceAndEndsOnce) {
    load(ShowMode::Vertical);
    std::vector<int> reached;
    int overs = 0;
    layer->onMicroBeatCollisionDelegate = [&reached](int i, const std::vector<int>&) { reached.push_back(i); };
    layer->onGameOverDelegate = [&overs] { ++overs; };
    layer->Play();
    world.seconds(20);
    EXPECT_EQ(overs, 1);
    EXPECT_FALSE(layer->IsRun());
    std::vector<int> expected;
    const int micro = layer->scoreRender().trackRenderArr[0].microBeatRenderLength;
    for (int i = 0; i < micro; ++i) expected.push_back(i);
    EXPECT_EQ(reached, expected);
}

TEST_F(MultiScoreLine, VerdictsColourTheStaffEntryOfTheirTrack) {
    load(ShowMode::Vertical);
    Node* beat = layer->beatNode(0, 0, 1);
    ASSERT_TRUE(beat);
    layer->changeBeatNodeColor(1, 0, 0, 1, 1, false, 0, false);
    Node* head = nullptr;
    for (std::size_t i = 0; i < beat->childCount(); ++i)
        if (beat->child(i).name() == "skimageNode-doColor") head = &beat->child(i);
    ASSERT_TRUE(head);
    Graphic* g = head->get<Graphic>();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->color(), layer->rightBeatColor);
    layer->changeBeatNodeObjColor(beat, 4, true);
    EXPECT_EQ(g->color(), layer->yellowBeatColor);
    // A numbered row of the same track is never coloured; the staff entry is.
    layer->changeBeatNodeColor(0, 0, 0, 1, 1, false, 0, false);
    EXPECT_EQ(g->color(), layer->wrongBeatColor);
    layer->clearBeatColors(false);
    EXPECT_EQ(g->color(), (Color{0, 0, 0, 1}));
}

TEST_F(MultiScoreLine, LeavingTakesOnlyItsOwnPoolsAndHook) {
    Node& other = world.scene().addRoot("otherView");
    Node& t = other.addChild("foreign");
    ObjectPool::getInstance().createPool("foreignPool", 2, t);
    bool otherHook = false;
    GameObjectPanelExtend::onRevemoFromParentHandle = [&otherHook](Node&) {
        otherHook = true;
        return true;
    };
    load(ShowMode::Horizontal);
    EXPECT_TRUE(ObjectPool::getInstance().hasPool("ccNode"));
    destroyNow(*root);
    world.frames(1);
    EXPECT_FALSE(ObjectPool::getInstance().hasPool("ccNode"));
    EXPECT_TRUE(ObjectPool::getInstance().hasPool("foreignPool"));
    Node& loose = world.scene().addRoot("loose");
    GameObjectPanelExtend::removeFromParent(loose);
    EXPECT_TRUE(otherHook);
    GameObjectPanelExtend::onRevemoFromParentHandle = nullptr;
}

} // namespace
} // namespace pellomar
