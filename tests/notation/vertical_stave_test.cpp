// The upright sheet: its plain rules (which line and beat a tap hits, what is in view, where a wide line scrolls),
// and the layer on a real score: rows built only in view and recycled, the judge line played to the end, taps.
#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "engines/score/qvt_util.h"
#include "notation/register_types.h"
#include "notation/vertical/cc_stave_cell.h"
#include "notation/vertical/stave_vertical_layer.h"
#include "notation/vertical/stave_vertical_scene.h"
#include "notation/vertical/vertical_rules.h"
#include "platform/render/graphic.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/test_world.h"
#include "tune_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pellomar {
namespace {

// Checks the upright score sheet at two levels. The VerticalRules tests call pure functions with
// hand-made lines and beats, so each expected number can be worked out on paper. The SheetTest
// tests call load() first, which builds the node tree, a row template and the layer, then parses
// and lays out a generated tune and hands it to the layer. After that they drive the layer or a
// single row directly and read back its line, beat and run state, or the nodes it built.
LineRender lineOf(float offsetY, float height, int firstBeat, int lastBeat) {
    LineRender l;
    l.offsetY = offsetY;
    l.lineHeight = height;
    l.beatStartIndex = firstBeat;
    l.beatEndIndex = lastBeat;
    return l;
}

TEST(VerticalRules, TapsFindTheLineAndTheBeatUnderThem) {
    const Array<LineRender> lines(std::vector<LineRender>{lineOf(0, 200, 0, 3), lineOf(200, 150, 4, 5)});
    struct Case {
        float y;
        int line;
    };
    for (const Case& c : std::vector<Case>{{-1, -1}, {0, 0}, {199, 0}, {200, 1}, {900, 1}})
        EXPECT_EQ(vertical::lineAt(lines, c.y), c.line) << c.y;
    std::vector<BeatRender> beats(6);
    // The offsets start over with each line: beats 0 to 3 lie at 15, 115, 215 and 315, beats 4 and
    // 5 at 15 and 115. So x 250 is beat 2, the last to start by it, and x 120 would be beat 1 if
    // the line's own range were ignored.
    for (int i = 0; i < 6; ++i) beats[static_cast<std::size_t>(i)].beatOffsetWidth = 15.f + 100.f * static_cast<float>(i % 4);
    const Array<BeatRender> all(beats);
    EXPECT_EQ(vertical::beatAt(lines[0], all, 10), -1) << "left of the first beat";
    EXPECT_EQ(vertical::beatAt(lines[0], all, 15), 0);
    EXPECT_EQ(vertical::beatAt(lines[0], all, 250), 2);
    EXPECT_EQ(vertical::beatAt(lines[0], all, 5000), 3) << "past the last beat: the line's last";
    EXPECT_EQ(vertical::beatAt(lines[1], all, 120), 5) << "beats of the second line only";
}

TEST(VerticalRules, WhatShowsAndWhereALineScrolls) {
    const LineRender second = lineOf(200, 150, 0, 0);
    // The line covers 200 to 350. Merely touching an edge of the view does not count as showing;
    // one unit of overlap does.
    EXPECT_TRUE(vertical::lineVisible(second, 0, 201));
    EXPECT_FALSE(vertical::lineVisible(second, 0, 200)) << "a line just below the view";
    EXPECT_FALSE(vertical::lineVisible(second, 350, 500)) << "a line scrolled above the view";
    // The scroll goes one unit past the line's offset of 200, limited to list height less view
    // height. Here the limit is 3000 - 1000 = 2000, so 201 stands; below it is 1100 - 1000 = 100.
    EXPECT_FLOAT_EQ(vertical::lineTopScroll(second, 1000, 3000), 201);
    EXPECT_FLOAT_EQ(vertical::lineTopScroll(second, 1000, 1100), 100) << "never past the end of the list";
    // A wide line follows a judge line nearing its right edge, and jumps back when it is left of the view.
    EXPECT_FLOAT_EQ(vertical::followX(700, 0, 1500, 750, 15), -600);
    // At scroll -600 the judge line stands at 800, outside the 750 view. The limit is the line
    // plus a margin on both sides, less the view: 1500 + 30 - 750 = 780.
    EXPECT_FLOAT_EQ(vertical::followX(1400, -600, 1500, 750, 15), -780) << "no further than the line's end";
    EXPECT_FLOAT_EQ(vertical::followX(300, 0, 1500, 750, 15), 0) << "in view: stays";
    // At scroll -600, x 100 stands at -500, left of the view. The new scroll of -70 brings it to
    // 30, twice the margin.
    EXPECT_FLOAT_EQ(vertical::followX(100, -600, 1500, 750, 15), -70);
}

TEST(VerticalRules, DragsAcrossAWideRowScrollItTheRestTheList) {
    // Only the sizes of the two movements count, not their signs, and the sideways one must be
    // strictly larger.
    EXPECT_TRUE(vertical::dragScrollsRow(true, {10, 2}));
    EXPECT_FALSE(vertical::dragScrollsRow(true, {2, 10}));
    EXPECT_FALSE(vertical::dragScrollsRow(true, {5, -5})) << "a diagonal goes to the list";
    EXPECT_FALSE(vertical::dragScrollsRow(false, {10, 0})) << "a narrow row never scrolls";
    EXPECT_EQ(StaveVerticalScene::sharePlatform(1), 22);
    EXPECT_EQ(StaveVerticalScene::sharePlatform(5), 1);
    EXPECT_EQ(StaveVerticalScene::sharePlatform(6), -1);
}

// Sixteen bars of quarters, laid out as the scene does for an upright screen.
std::string longTune() {
    // Sixteen bars of four quarters make 64 beats; at tempo 240 each lasts a quarter second, about
    // 16 seconds in all. The four tab notes are the four strings that the row test counts.
    std::string tune = "title: Long\ntempo: 240\nprogram: 24\ntab: A4 E4 C4 G4\n";
    for (int bar = 0; bar < 16; ++bar) tune += "| C4/4@3:0 E4/4@2:0 G4/4@2:3 A4/4@1:0 ";
    return tune + "|";
}

// Holds the world and the nodes the tests reach into. The pointers stay null until load() has run,
// so a test calls it before anything else. The two counters go up with each event from the layer,
// which lets a test notice an event raised twice.
struct SheetTest : ::testing::Test {
    testing::TestWorld world;
    StaveVerticalLayer* layer = nullptr;
    Node* list = nullptr;
    Node* content = nullptr;
    int ends = 0, pauses = 0;

    SheetTest() {
        pellomar::testing::registerLayers<pellomar::testing::Layer::Notation>();
    }
    Node& panel(Node& parent, const std::string& name) {
        Node& n = parent.addChild(name);
        n.add<RectTransform>();
        return n;
    }
    // The view height decides how many rows are built at the start: 400 leaves much of the tune
    // out of view, while 1000 also shows the second line that the tap test needs.
    void load(float viewHeight) {
        Node& root = world.scene().addRoot("sheet");
        root.add<RectTransform>().setSizeDelta({750, 1334});
        list = &panel(root, "list");
        auto* lr = RectTransform::of(*list);
        lr->setAnchors({0, 0}, {0, 0});
        lr->setPivot({0, 0});
        lr->setSizeDelta({750, viewHeight});
        list->add<Image>();
        ScrollRect& scroll = list->add<ScrollRect>();
        content = &panel(*list, "content");
        scroll.content.reset(RectTransform::of(*content));
        Node& cell = panel(root, "cell");
        cell.add<Image>();
        for (const char* name : {"stringContentNode", "contentNode", "chordNode", "lyricsNode"}) panel(cell, name);
        Node& own = panel(cell, "ScrollView");
        own.add<ScrollRect>().content.reset(RectTransform::of(panel(own, "Content")));
        own.setActive(false);
        // The template is switched off before its CCStaveCell is added, so its references are
        // filled in while it is inactive.
        cell.setActive(false);
        CCStaveCell& c = cell.add<CCStaveCell>();
        c.stringContentNode.reset(cell.find("stringContentNode"));
        c.contentNode.reset(cell.find("contentNode"));
        c.chordNode.reset(cell.find("chordNode"));
        c.lyricsNode.reset(cell.find("lyricsNode"));
        c.scrollViewObj.reset(&own);
        c.scrollContent.reset(own.find("Content"));
        c.thisScrollRect.reset(own.get<ScrollRect>());
        layer = &root.add<StaveVerticalLayer>();
        layer->cellPrefab.reset(&cell);
        layer->scrollViewObj.reset(list);
        layer->scrollContentObj.reset(content);
        layer->onStavePlayEndEvent = detached([this] { ++ends; });
        layer->onStavePauseEvent = detached([this] { ++pauses; });
        world.frames(1);
        QvtConfig config(1);
        QVTParse::parseStr(score::tuneToMusicXml(longTune()), &config);
        RenderInfor info;
        // The width for notes is the view less a margin on each side: 750 - 2 * 15 = 720. The view
        // width matches the list built above.
        info.baseWidth = 720;
        info.viewWidth = 750;
        info.top = 20;
        info.bottom = 50;
        info.detMargin = 15;
        info.spaceHeight = 22;
        info.baseNoteWidth = 35;
        info.type = 1;
        // No score is passed in here: the render works on what parseStr left behind, so the parse
        // has to come first.
        MusicScoreRender render = QVTParse::render(info, Array<int>(), Array<int>(), -1, 1);
        Array<LineRender> lines;
        // The layout fills the empty lines array, which initData then needs together with the
        // render.
        QVTUtil::layoutMusicScoreRenderToVertical(render, info, lines, true, 0);
        layer->initData(info, render, lines, 0);
        world.frames(1);
    }
    // The pool is a shared instance that outlives the fixture. Clearing it here, while the world
    // still exists, keeps recycled rows from reaching the next test.
    void TearDown() override {
        ObjectPool::getInstance().clear();
    }
    // Counts by name prefix, because the content may hold children that are not rows.
    int rowsBuilt() const {
        int n = 0;
        for (std::size_t i = 0; i < content->childCount(); ++i)
            if (content->child(i).name().rfind(StaveVerticalLayer::kCellName, 0) == 0) ++n;
        return n;
    }
    void scrollTo(float y) {
        auto* rt = RectTransform::of(*content);
        rt->setAnchoredPosition({0, y});
        layer->refreshView();
    }
};

TEST_F(SheetTest, BuildsTheRowsInViewAndRecyclesTheRest) {
    load(400);
    const auto& lines = layer->lines();
    ASSERT_GT(lines.count(), 4);
    // Rows down to the first that reaches below the view.
    int expected = 0;
    for (const LineRender& l : lines) {
        ++expected;
        if (l.offsetY + l.lineHeight > 400) break;
    }
    EXPECT_EQ(rowsBuilt(), expected);
    const LineRender& last = lines[lines.size() - 1];
    EXPECT_FLOAT_EQ(layer->contentHeight(), last.offsetY + last.lineHeight);
    ASSERT_TRUE(layer->cellOfRow(0));
    EXPECT_TRUE(layer->cellOfRow(0)->get<CCStaveCell>()->contentNode->find("ccNode-b-0")) << "beats named by index";
    // Scrolled to the end: the first rows go back to the pool, the last ones are made.
    scrollTo(last.offsetY);
    EXPECT_FALSE(layer->cellOfRow(0));
    EXPECT_TRUE(layer->cellOfRow(lines.count() - 1));
    scrollTo(0);
    ASSERT_TRUE(layer->cellOfRow(0)) << "scrolled back, the row is built again under its name";
    EXPECT_TRUE(layer->cellOfRow(0)->get<CCStaveCell>()->contentNode->find("ccNode-b-1"));
    // String lines stay in a row when it is recycled, so a count of exactly four also shows that
    // building it again adds no second set.
    EXPECT_EQ(layer->cellOfRow(0)->get<CCStaveCell>()->stringContentNode->childCount(), 4u) << "four strings";
}

TEST_F(SheetTest, PlaysToTheEndOnceAndStartsAgainFromTheTop) {
    load(1000);
    layer->Play();
    world.seconds(0.5f);
    EXPECT_GT(layer->curPlayTime, 0.2f);
    EXPECT_EQ(layer->curLineIndex, 0);
    ASSERT_TRUE(world.until([&] { return ends > 0; }, 60));
    // Playing on for a while after the end gives a repeated end event the chance to show up in the
    // counter.
    world.seconds(0.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(layer->isGameOver);
    EXPECT_EQ(layer->isRun, 0);
    EXPECT_EQ(layer->curBeatIndex, layer->beatCount - 1);
    EXPECT_GT(layer->curLineIndex, 0) << "the judge line went down the lines";
    layer->Play();
    // No frame passes after Play(), so the return to the first beat has to happen within the call
    // itself.
    EXPECT_EQ(layer->curBeatIndex, 0);
    EXPECT_EQ(layer->curLineIndex, 0);
    EXPECT_FALSE(layer->isGameOver);
    layer->Pause();
}

TEST_F(SheetTest, ATapMovesTheJudgeLineAndPausesARunningSheet) {
    load(1000);
    world.frames(2);
    const Rect view = screenRectOf(*list);
    const LineRender& second = layer->lines()[1];
    const BeatRender& beat = layer->beats()[static_cast<std::size_t>(second.beatStartIndex + 1)];
    PointerEvent tap;
    // Screen y grows upwards while line offsets grow downwards, so the offset is taken from the
    // view's top edge. With a view from 0 to 1000 and a line at 200, the tap lands at 780, 20
    // inside the line.
    tap.position = {view.x + beat.beatOffsetWidth + 5, view.y + view.height - second.offsetY - 20};
    tap.pressPosition = tap.position;
    layer->onScrollClick(*list, tap);
    EXPECT_EQ(layer->curLineIndex, 1);
    EXPECT_EQ(layer->curBeatIndex, second.beatStartIndex + 1);
    EXPECT_FLOAT_EQ(layer->curPlayTime, beat.beatOffsetTime);
    EXPECT_EQ(pauses, 0) << "a stopped sheet only moves its judge line";
    layer->Play();
    world.frames(3);
    layer->onScrollClick(*list, tap);
    EXPECT_EQ(layer->isRun, 0);
    EXPECT_EQ(pauses, 1);
    // A drag of the list ends with a release too: no tap.
    PointerEvent drag = tap;
    // Press and release now lie 200 apart, which is what tells a drag from a tap; the release
    // point is unchanged.
    drag.pressPosition = tap.position + glm::vec2{0, 200};
    layer->onScrollClick(*list, drag);
    EXPECT_EQ(pauses, 1);
    // Left of every beat: nothing.
    const int before = layer->curBeatIndex;
    PointerEvent edge = tap;
    // The height still hits the second line, but x 2 comes before its first beat, so no beat is
    // found and the judge line stays.
    edge.position = {view.x + 2, tap.position.y};
    edge.pressPosition = edge.position;
    layer->onScrollClick(*list, edge);
    EXPECT_EQ(layer->curBeatIndex, before);
}

TEST_F(SheetTest, ADragAcrossAWideRowScrollsTheRowAlone) {
    load(1000);
    Node* row = layer->cellOfRow(0);
    ASSERT_TRUE(row);
    CCStaveCell& cell = *row->get<CCStaveCell>();
    // The width is set by hand to twice the 750 view, which makes this a wide row whatever the
    // layout gave it.
    cell.lineRender.lineWidth = 1500;
    cell.setScrollMode(true);
    ASSERT_TRUE(cell.ownScroll());
    EXPECT_EQ(cell.contentNode->parent(), cell.scrollContent.get()) << "the drawn layers ride the row's own content";
    PointerEvent e;
    e.delta = {0, 12};
    cell.onBeginDrag(e);
    cell.onDrag(e);
    EXPECT_FALSE(cell.thisScrollRect->enabled()) << "up and down moves the list";
    e.delta = {12, 1};
    // The direction is judged again during the drag: the same gesture that began up and down turns
    // sideways, and the row's own scroll comes back on.
    cell.onDrag(e);
    EXPECT_TRUE(cell.thisScrollRect->enabled());
    cell.onEndDrag(e);
    world.seconds(0.3f);
    cell.recycelCell();
    EXPECT_EQ(cell.contentNode->parent(), row) << "back in the pool, the layers are the row's again";
    EXPECT_EQ(cell.contentNode->childCount(), 0u);
    EXPECT_GT(cell.stringContentNode->childCount(), 0u) << "the string lines survive recycling";
}

} // namespace
} // namespace pellomar
