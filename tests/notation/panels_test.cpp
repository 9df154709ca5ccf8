/*
 * Builds small scene trees by hand and checks what the reverb panel, the track panel and the
 * showcase do with them. The widgets are looked up by child name, so the node names created here
 * are part of what is tested. In the TrackPanel tests, open() hands track data to the panel and
 * has it fill one row per track; the clicks then go to the panel directly, and callbacks land in
 * the plays and shows lists. The last test runs the showcase on a real score file and reads the
 * drawn staves back from the layer.
 */
#include "engines/score/qvt_parse.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/panels/mn_panels.h"
#include "notation/showcase/notation_showcase.h"
#include "platform/render/shapes.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"
#include "tune_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace pellomar {
namespace {

Text& label(Node& parent, const std::string& name) {
    Node& n = parent.addChild(name);
    n.add<RectTransform>();
    return n.add<Text>();
}

// A missing node and a node without a Text both give "?", so a wrong path shows up as a failed
// comparison instead of a null dereference.
std::string textAt(Node& root, const std::string& path) {
    Node* n = root.find(path);
    return n && n->get<Text>() ? n->get<Text>()->text() : "?";
}

TEST(MNReverbPanel, SetsItsSlidersUpSilentlyAndAppliesAllSeven) {
    testing::TestWorld world;
    Node& root = world.scene().addRoot("reverb");
    root.add<RectTransform>();
    Node& sliders = root.addChild("Content").addChild("SliderPanel");
    // Node names count from 1 but lastApplied() counts from 0: Slider7 is lastApplied()[6].
    for (int k = 1; k <= 7; ++k) {
        Node& s = sliders.addChild("Slider" + std::to_string(k));
        s.add<RectTransform>();
        s.add<Slider>();
        label(s, "Text");
        label(s, "ValueText");
    }
    // The sliders and labels have to exist before the panel is added, because their texts are
    // expected straight afterwards, with no frame run in between.
    auto& panel = root.add<MNReverbPanel>();
    EXPECT_EQ(textAt(root, "Content/SliderPanel/Slider1/Text"), "DryWetMix");
    EXPECT_EQ(textAt(root, "Content/SliderPanel/Slider3/ValueText"), "0.008");
    auto* seventh = sliders.find("Slider7")->get<Slider>();
    EXPECT_FLOAT_EQ(seventh->maxValue, 1000);
    EXPECT_FLOAT_EQ(seventh->value(), 1);

    // The label keeps the fraction, 12.7, while the applied value is cut to 12 rather than rounded
    // to 13.
    seventh->setValue(12.7f);
    EXPECT_EQ(textAt(root, "Content/SliderPanel/Slider7/ValueText"), "12.7");
    panel.apply();
    // Slider1 was not moved, so 0.5 is its starting value: apply() takes the untouched sliders
    // too.
    EXPECT_FLOAT_EQ(panel.lastApplied()[0], 0.5f);
    EXPECT_FLOAT_EQ(panel.lastApplied()[6], 12); // the reflections count is whole
}

struct TrackPanel : ::testing::Test {
    testing::TestWorld world;
    Node* root = nullptr;
    MNTrackPanel* panel = nullptr;
    // Each pair is (track index, new state), in call order. open() does not clear these lists, so
    // a test that opens twice still holds the calls of the first round.
    std::vector<std::pair<int, bool>> shows, plays;
    // Borrowed pointers to the rows of the latest open(); the position in the list is the track
    // index.
    std::vector<Node*> items;

    void SetUp() override {
        root = &world.scene().addRoot("tracks");
        root->add<RectTransform>();
        panel = &root->add<MNTrackPanel>();
    }
    // Takes one flag per track for its staff; sound starts switched on for every track. Data goes
    // in first, then the rows are built and filled from it.
    void open(std::vector<bool> shown) {
        std::vector<TrackSettings> tracks;
        for (size_t i = 0; i < shown.size(); ++i)
            tracks.push_back({0, "Piano", "Part " + std::to_string(i + 1), true, shown[i]});
        panel->showWithData(
            tracks, [this](int i, bool on) { plays.emplace_back(i, on); },
            [this](int i, bool on) { shows.emplace_back(i, on); });
        // Rows of an earlier open() stay under root with only this list forgetting them, so tests
        // reach rows by pointer, not by path.
        items.clear();
        for (size_t i = 0; i < shown.size(); ++i) {
            Node& item = root->addChild("item");
            label(item, "Text");
            for (const char* button : {"PlayButton", "ShowButton"}) {
                Node& b = item.addChild(button);
                label(b, "Text");
                b.addChild("face").add<RoundedBox>();
            }
            // Runs once the row has its labels and buttons, since this call writes their texts and
            // colours.
            panel->OnInitializeItem(item, static_cast<int>(i));
            items.push_back(&item);
        }
    }
};

TEST_F(TrackPanel, ShowsTracksAndTogglesTheirSound) {
    open({true, false});
    // The row was created as "item"; filling it renamed it to its track index.
    EXPECT_EQ(items[1]->name(), "1");
    EXPECT_EQ(textAt(*items[1], "Text"), "Piano - Part 2");
    EXPECT_EQ(textAt(*items[1], "ShowButton/Text"), "非显示");
    // The callback gets the state after the click: sound was on, so track 1 reports false. Row 0
    // must keep its text.
    panel->onPlayClick(*items[1]);
    EXPECT_EQ(plays, (std::vector<std::pair<int, bool>>{{1, false}}));
    EXPECT_EQ(textAt(*items[1], "PlayButton/Text"), "非播放");
    EXPECT_EQ(textAt(*items[0], "PlayButton/Text"), "播放");
    // A switch that is off looks off.
    const auto face = [](Node& item, const char* button) {
        // Needs rows made by open(), which have a "face" box under each button; the lookups are
        // not checked for null.
        return item.find(std::string(button) + "/face")->get<RoundedBox>()->color();
    };
    EXPECT_EQ(face(*items[0], "PlayButton"), palette::sky);
    EXPECT_NE(face(*items[1], "PlayButton"), palette::sky);
    // Track 1 is both muted and hidden, and the two buttons share one off colour. Their on colours
    // differ: sky for sound, berry for the staff.
    EXPECT_EQ(face(*items[1], "ShowButton"), face(*items[1], "PlayButton"));
    EXPECT_EQ(face(*items[0], "ShowButton"), palette::berry);
}

TEST_F(TrackPanel, KeepsOneOrTwoTracksShown) {
    open({true, true, false});
    panel->onShowClick(*items[2]); // a third: refused
    panel->onShowClick(*items[0]); // one of two off: fine
    panel->onShowClick(*items[2]); // and another on
    // A refused click makes no callback, so three clicks leave two entries. Track 2 gets in only
    // because track 0 went off before it.
    EXPECT_EQ(shows, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
    open({false, true});
    // Drops the two calls of the first half, so that an empty list proves the refusal.
    shows.clear();
    panel->onShowClick(*items[1]); // the last shown: refused
    EXPECT_TRUE(shows.empty());
    EXPECT_EQ(textAt(*items[1], "ShowButton/Text"), "显示");
}

// A script function that records what it was called with.
struct Recorder final : Invocable {
    // Not owned: the list must outlive the recorder. Here it is a member of the fixture.
    std::vector<std::pair<int, bool>>* calls;
    explicit Recorder(std::vector<std::pair<int, bool>>* c) : calls(c) {}
    // Can be const because it writes through the pointer and leaves the recorder itself unchanged.
    // It reads two arguments unchecked, the index and then the state.
    Value invoke(std::span<const Value> args) const override {
        calls->emplace_back(static_cast<int>(args[0].asInt()), args[1].asBool());
        return {};
    }
    std::string describe() const override { return "recorder"; }
};

TEST_F(TrackPanel, TakesTracksAndCallbacksFromAScript) {
    // The second entry leaves out "instrument" and "isShow"; a missing "isShow" must read as
    // false.
    ValueList tracks = {
        ValueEntries{
            {"instrument", 0}, {"instrumentName", "Piano"}, {"trackName", "Right"}, {"isPlay", true}, {"isShow", true}},
        ValueEntries{{"instrumentName", "Piano"}, {"trackName", "Left"}, {"isPlay", false}}};
    panel->showWithScriptData(tracks, Value(std::make_shared<Recorder>(&plays)),
                              Value(std::make_shared<Recorder>(&shows)));
    ASSERT_EQ(panel->_trackSettingsArr.size(), 2u);
    EXPECT_FALSE(panel->_trackSettingsArr[1].isShow);
    // These buttons have labels but no "face" box, so the panel also has to fill and toggle a row
    // without one.
    Node& item = root->addChild("item");
    label(item, "Text");
    label(item.addChild("PlayButton"), "Text");
    label(item.addChild("ShowButton"), "Text");
    panel->OnInitializeItem(item, 1);
    EXPECT_EQ(textAt(item, "Text"), "Piano - Left");
    EXPECT_EQ(textAt(item, "PlayButton/Text"), "非播放");
    panel->onPlayClick(item);
    // Allowed because only track 0 is shown so far; this makes two.
    panel->onShowClick(item);
    EXPECT_EQ(plays, (std::vector<std::pair<int, bool>>{{1, true}}));
    EXPECT_EQ(shows, (std::vector<std::pair<int, bool>>{{1, true}}));
}

// The showcase keeps each track's sound and staff; the staves drawn follow its switches, one or two at a time.
TEST(ShowcaseTracks, StavesFollowTheSwitchesAndSurviveANewLook) {
    // The process id keeps test processes running side by side from writing the same file.
    const auto file =
        std::filesystem::temp_directory_path() / ("showcase-tracks-" + std::to_string(::getpid()) + ".xml");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the showcase reads it.
    std::ofstream(file) << score::tuneToMusicXml("title: Hands\ntempo: 120\nstaves: 2\n1: | C5/4 D5/4 E5/4 F5/4 |\n"
                                                 "2: | C3/2 G3/2 |\n");
    testing::TestWorld world;
    Node& root = world.scene().addRoot("showcase");
    root.add<RectTransform>().setSizeDelta({1200, 400});
    Node& sheet = root.addChild("score");
    sheet.add<RectTransform>().setSizeDelta({1200, 400});
    auto& layer = sheet.add<MusicalNotationGameLayer>();
    auto& showcase = root.add<NotationShowcase>();
    // The layer and the path are set before the first frame runs; the tracks are looked at only
    // after two frames.
    showcase.layer = Ref<MusicalNotationGameLayer>(&layer);
    showcase.scorePath = file.string();
    world.frames(2);

    ASSERT_EQ(showcase.tracks.size(), 2u);
    EXPECT_EQ(showcase.tracks[0].instrumentName + " - " + showcase.tracks[0].trackName, "钢琴 Piano - 右手 Right");
    EXPECT_TRUE(showcase.tracks[0].isShow && showcase.tracks[1].isShow);
    showcase.setTrackShow(0, false);
    EXPECT_EQ(layer.shownTracks(), std::vector<int>{1});
    showcase.setTrackShow(1, false); // none drawn: refused
    EXPECT_EQ(layer.shownTracks(), std::vector<int>{1});
    EXPECT_TRUE(showcase.tracks[1].isShow);
    showcase.setTrackPlay(1, false);
    showcase.toggleGameMode(); // a new look of the same score keeps the choice
    EXPECT_EQ(layer.shownTracks(), std::vector<int>{1});
    EXPECT_FALSE(showcase.tracks[1].isPlay);
    // Track 0 was switched on last, yet the shown tracks come back in index order, {0, 1}.
    showcase.setTrackShow(0, true);
    EXPECT_EQ(layer.shownTracks(), (std::vector<int>{0, 1}));
    const Value table = showcase.trackTable();
    ASSERT_EQ(table.asList().size(), 2u);
    EXPECT_FALSE(table.asList()[1]["isPlay"].asBool());
    // The parsed score is released through a static call, not by the scene's teardown, so the test
    // has to ask for it.
    QVTParse::qvt_freeQvtInfor();
    std::filesystem::remove(file);
}

} // namespace
} // namespace pellomar
